// Text layouts shared by text, font and options: made once, found again by every node that
// shows the same text, and laid out as a layout of its own would be.
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/Localization.h"
#include "platform/view/Text.h"
#include "platform/view/TextLayouts.h"
#include "platform/view/TextMeasure.h"
#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"

using namespace platform::view;
using platform::core::Localization;
using platform::view::testing::Scene;

namespace {

class TextMeasureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::core::ManualMainQueue::installNew();
        TextMeasure::clearSharedLayouts();
    }
};

const char* kLong = "Gusts from the west, easing towards the evening";

View column() {
    return VStack({Text(kLong).frame(120), Text(kLong).frame(80).lineLimit(2).minimumScaleFactor(0.6),
                   Text(kLong).frame(120), Text(kLong).font(Font::caption()).frame(120)});
}

TEST_F(TextMeasureTest, NodesShowingTheSameTextShareItsLayouts) {
    Scene scene(column(), {300, 600});
    scene.runUntilIdle();
    EXPECT_EQ(TextMeasure::sharedLayoutCount(), 3u) << "the same text, font and options once";

    // Described anew (new nodes after a change of identity), nothing is laid out again.
    scene.graph().setRoot(column().id(2));
    scene.runUntilIdle();
    EXPECT_EQ(TextMeasure::sharedLayoutCount(), 3u);
}

TEST_F(TextMeasureTest, ASharedLayoutAnswersAsAFreshOne) {
    // One text at several widths shares one entry; each answers as the text laid out alone.
    auto texts = [] {
        return std::vector<View>{Text(kLong).frame(120), Text(kLong).frame(80), Text(kLong).frame(200),
                                 Text(kLong).frame(260).lineLimit(1).minimumScaleFactor(0.5),
                                 Text(kLong).frame(220).lineLimit(1).minimumScaleFactor(0.5)};
    };
    std::vector<std::pair<Size, TextLayoutInfo>> alone;
    for (std::size_t i = 0; i < texts().size(); ++i) {
        TextMeasure::clearSharedLayouts();
        Scene scene(VStack({texts()[i]}), {300, 600});
        scene.runUntilIdle();
        const Node* text = scene.find("Text");
        alone.emplace_back(text->frame().size, *textLayoutOf(*text));
    }
    TextMeasure::clearSharedLayouts();
    Scene together(VStack(texts()), {300, 600});
    together.runUntilIdle();
    EXPECT_EQ(TextMeasure::sharedLayoutCount(), 2u);
    std::size_t i = 0;
    for (const Node* text : together.findAll("Text")) {
        const auto info = *textLayoutOf(*text);
        EXPECT_EQ(text->frame().size, alone[i].first) << i;
        EXPECT_EQ(info.lineCount, alone[i].second.lineCount) << i;
        EXPECT_DOUBLE_EQ(info.scale, alone[i].second.scale) << i;
        EXPECT_EQ(info.truncated, alone[i].second.truncated) << i;
        ++i;
    }
    EXPECT_EQ(i, alone.size());
    EXPECT_LT(alone[4].second.scale, alone[3].second.scale) << "narrower, smaller";
}

TEST_F(TextMeasureTest, ATextMeasuredAgainAfterAChangeAnswersAsAFreshOne) {
    // One text node, laid out, then described again with one thing its lines depend on
    // changed: it answers as the changed text laid out in a scene of its own, never with a
    // size or lines kept from before. (An italic takes the upright's advances in both
    // families: it changes no size to look at.)
    struct Look {
        const char* key = "Back";  // a platform word: its text follows the language
        Font font = Font::body();
        DynamicTypeSize step = DynamicTypeSize::large;
        double width = 60;
        std::optional<int> lines;
        const char* language = "en";
    };
    auto describe = [](const Look& look) {
        View text = Text(look.key).font(look.font).dynamicTypeSize(look.step);
        if (look.lines) text = text.lineLimit(*look.lines);
        return VStack({text.frame(look.width)});
    };
    auto changed = [](Look look, auto edit) {
        edit(look);
        return look;
    };
    const Look word;
    const Look digits = changed(word, [](Look& l) { l.key = "1111 mBar"; });
    const Look sentence = changed(word, [](Look& l) {
        l.key = kLong;
        l.width = 120;
    });
    struct Change {
        const char* what;
        Look from, to;
    };
    const Change changes[] = {
        {"text", word, sentence},
        {"language", word, changed(word, [](Look& l) { l.language = "de"; })},
        {"size", word, changed(word, [](Look& l) { l.font = Font::system(23); })},
        {"weight", word, changed(word, [](Look& l) { l.font = Font::body().withWeight(FontWeight::black); })},
        {"features", digits, changed(digits, [](Look& l) { l.font = l.font.monospacedDigit(); })},
        {"family", word, changed(word, [](Look& l) { l.font.design = FontDesign::monospaced; })},
        {"text step", word, changed(word, [](Look& l) { l.step = DynamicTypeSize::accessibility3; })},
        {"width", sentence, changed(sentence, [](Look& l) { l.width = 80; })},
        {"line limit", sentence, changed(sentence, [](Look& l) { l.lines = 2; })},
    };
    using Answer = std::tuple<Size, std::vector<std::string>>;
    auto answer = [](const Scene& scene) {
        const Node* text = scene.find("Text");
        return Answer{text->frame().size, textLayoutOf(*text)->lines};
    };
    for (const Change& change : changes) {
        Localization::shared().setLanguage(change.from.language);
        TextMeasure::clearSharedLayouts();
        Scene scene(describe(change.from), {300, 600});
        scene.runUntilIdle();
        const Answer before = answer(scene);
        Localization::shared().setLanguage(change.to.language);
        scene.graph().setRoot(describe(change.to));
        scene.runUntilIdle();
        const Answer after = answer(scene);

        TextMeasure::clearSharedLayouts();
        Scene fresh(describe(change.to), {300, 600});
        fresh.runUntilIdle();
        EXPECT_EQ(after, answer(fresh)) << change.what;
        EXPECT_NE(after, before) << change.what << ": the change shows";
    }
    Localization::shared().setLanguage("");
}

TEST_F(TextMeasureTest, TheScaleSearchChoosesWhatLayingOutEveryStepChooses) {
    // Texts that shrink to fit, in one line or more, with and without a height (none at all,
    // as a stack asks for the shortest a text gets), at widths from far too narrow to wide
    // enough: the search that skips the steps the unscaled lines decide chooses the very size,
    // scale and lines of the one that lays out every step.
    struct Case {
        const char* text;
        Font font;
        std::optional<int> lines;
    };
    const Case cases[] = {
        {"Thermometer", Font::footnote(), 1},
        {"Perceived 18°C", Font::title3(), 1},
        {kLong, Font::footnote(), 2},
        {kLong, Font::body(), std::nullopt},
        {"Sunrise\nSunset", Font::caption(), 2},
        {"Luftqualitätsindex (AQI)", Font::headline(), 1},
        {"", Font::footnote(), std::nullopt},
    };
    using Choice = std::tuple<Size, double, int, bool>;
    auto choose = [](const Case& c, const ProposedSize& proposal, bool shortcut) {
        TextMeasure::setScaleShortcut(shortcut);
        EnvironmentValues env;
        env.font = c.font;
        env.bold = true;
        env.lineLimit = c.lines;
        env.minimumScaleFactor = 0.5;
        TextMeasure measure;
        const Size size = measure.fit(c.text, env, proposal);
        return Choice{size, measure.scale(), measure.lineCount(), measure.isTruncated()};
    };
    int shrunk = 0;
    for (const Case& c : cases)
        for (double width = 12; width < 260; width += 7.3)
            for (std::optional<double> height : {std::optional<double>(), std::optional<double>(0.0),
                                                 std::optional<double>(14.0), std::optional<double>(30.0)}) {
                const ProposedSize proposal{width, height};
                const Choice stepByStep = choose(c, proposal, false);
                EXPECT_EQ(choose(c, proposal, true), stepByStep) << c.text << " at " << width;
                if (std::get<1>(stepByStep) < 1) ++shrunk;
            }
    TextMeasure::setScaleShortcut(true);
    EXPECT_GT(shrunk, 100) << "most cases search a scale";
}

TEST_F(TextMeasureTest, AShrinkingTextTakesNoMoreThanTheHeightItIsOffered) {
    // Offered a height it can shrink into, a text takes no more than that height, also once its
    // size is rounded up to the half point: a stack of such texts (a card's lines) then keeps
    // inside the room it shares out, and a frame around it is not asked again at a larger size.
    // It shrinks only where its lines need more height than it has, not where only their size
    // rounded up to the half point does.
    struct Case {
        const char* text;
        Font font;
        std::optional<int> lines;
        double width;
    };
    const Case cases[] = {
        {"08:08-08:22", Font::footnote(), std::nullopt, 113.5},
        {"Dauer 14\xC2\xA0Min.", Font::footnote(), std::nullopt, 113.5},
        {"11 Std. 10\xC2\xA0Min.", Font::title2(), std::nullopt, 176.5},
        {"Perceived 18°C", Font::title3(), 1, 90},
        {"Blaue Stunde in", Font::subheadline(), std::nullopt, 70},
    };
    int shrunk = 0, between = 0;
    for (const Case& c : cases) {
        EnvironmentValues env;
        env.font = c.font;
        env.bold = true;
        env.lineLimit = c.lines;
        env.minimumScaleFactor = 0.5;
        const double least = TextMeasure().fit(c.text, env, {c.width, 0.0}).height;
        // Laid out for its width alone: its size there, and the height its lines take before
        // that is rounded up to the half point.
        TextMeasure full;
        const double ideal = full.fit(c.text, env, {c.width, std::nullopt}).height;
        const double lines = full.drawnRect({{0, 0}, {c.width, ideal}}).height();
        for (double height = least; height <= ideal + 1; height += 0.25) {
            TextMeasure measure;
            const Size size = measure.fit(c.text, env, {c.width, height});
            EXPECT_LE(size.height, height)
                << c.text << " offered " << height << " at scale " << measure.scale();
            EXPECT_FALSE(measure.isTruncated()) << c.text << " offered " << height;
            if (measure.scale() < 1) ++shrunk;
            // Where its lines fit as they are, it keeps them.
            if (height >= lines) {
                EXPECT_EQ(measure.scale(), full.scale()) << c.text << " offered " << height;
            }
        }
        // Between its lines' height and that rounded up, it keeps its lines and takes the height.
        if (lines < ideal - 0.01) {
            TextMeasure measure;
            const Size size = measure.fit(c.text, env, {c.width, (lines + ideal) / 2});
            EXPECT_EQ(measure.scale(), full.scale()) << c.text;
            EXPECT_EQ(size.height, (lines + ideal) / 2) << c.text;
            ++between;
        }
    }
    EXPECT_GT(between, 0) << "some texts' lines are not whole half points";
}

// The logical size of `text` laid out alone at `size`, in a context and font map of its own with
// the text context's settings: what Pango answers without any of the text layouts' sharing.
Size directSize(const char* text, const char* family, PangoWeight weight, double size, double width = -1) {
    static PangoContext* context = [] {
        PangoContext* c = pango_font_map_create_context(pango_cairo_font_map_new());
        pango_cairo_context_set_resolution(c, 72);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(c, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(c, FALSE);
        return c;
    }();
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_text(layout, text, -1);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    if (width >= 0) pango_layout_set_width(layout, int(width * PANGO_SCALE));
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, family);
    pango_font_description_set_weight(desc, weight);
    pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    int w = 0, h = 0;
    pango_layout_get_size(layout, &w, &h);
    g_object_unref(layout);
    return {double(w) / PANGO_SCALE, double(h) / PANGO_SCALE};
}

TEST_F(TextMeasureTest, SizesAgreeWithPangoAtEverySizeWeightAndFamily) {
    // The same texts in several families, weights and sizes, measured in turn so that each
    // finds fonts and layouts the others left: each answers what Pango answers for it alone,
    // rounded up to half a point (never smaller), and no weight or family stands in for another.
    struct Style {
        FontDesign design;
        FontWeight weight;
        const char* family;
        PangoWeight pangoWeight;
    };
    const Style styles[] = {
        {FontDesign::standard, FontWeight::regular, "Inter", PANGO_WEIGHT_NORMAL},
        {FontDesign::standard, FontWeight::bold, "Inter", PANGO_WEIGHT_BOLD},
        {FontDesign::rounded, FontWeight::semibold, "Inter", PANGO_WEIGHT_SEMIBOLD},
        {FontDesign::monospaced, FontWeight::regular, "DejaVu Sans Mono", PANGO_WEIGHT_NORMAL},
        {FontDesign::serif, FontWeight::bold, "DejaVu Serif", PANGO_WEIGHT_BOLD}};
    const char* texts[] = {"Pressure", "1017 mBar", "Luftqualitätsindex (AQI)"};
    auto halfUp = [](double v) { return std::ceil(v * 2) / 2; };
    for (const double size : {11.0, 13.0, 17.0, 20.0, 34.0})
        for (const char* text : texts) {
            std::vector<double> widths;
            for (const Style& style : styles) {
                EnvironmentValues env;
                env.font = Font::system(size, style.weight, style.design);
                TextMeasure measure;
                const Size measured = measure.fit(text, env, {std::nullopt, std::nullopt});
                const Size direct = directSize(text, style.family, style.pangoWeight, size);
                EXPECT_EQ(measured.width, halfUp(direct.width)) << text << " " << style.family << " " << size;
                EXPECT_EQ(measured.height, halfUp(direct.height))
                    << text << " " << style.family << " " << size;
                widths.push_back(measured.width);
            }
            EXPECT_LT(widths[0], widths[1]) << text << ": bold is wider than regular";
            EXPECT_NE(widths[0], widths[3]) << text << ": the monospaced family is its own";
        }
}

TEST_F(TextMeasureTest, AShrunkTextIsNeverNarrowerThanPangoLaysItOutAtItsSize) {
    // A text that shrinks to its width is measured where the search's shortcut decided its
    // scale from the unscaled lines: laid out afresh at the size it chose, it fits in the size
    // it was given (nothing cut) and in the proposed width.
    const char* texts[] = {"Temperature", "Detailed observations", "Luftqualitätsindex (AQI)"};
    int shrunk = 0;
    for (const char* text : texts)
        for (double width = 40; width < 200; width += 6.1) {
            EnvironmentValues env;
            env.font = Font::system(13, FontWeight::bold);
            env.lineLimit = 1;
            env.minimumScaleFactor = 0.5;
            TextMeasure measure;
            const Size measured = measure.fit(text, env, {width, std::nullopt});
            if (measure.isTruncated()) continue;
            const Size direct = directSize(text, "Inter", PANGO_WEIGHT_BOLD, measure.fontSize());
            EXPECT_GE(measured.width, direct.width) << text << " at " << width;
            EXPECT_GE(measured.height, direct.height) << text << " at " << width;
            EXPECT_LE(direct.width, width + 0.01) << text << " at " << width;
            if (measure.scale() < 1) ++shrunk;
        }
    EXPECT_GT(shrunk, 20) << "most widths shrink the text";
}

// The font the first run of `text` is shaped with, laid out at `size` in the text context.
PangoFont* shapingFont(const char* text, PangoWeight weight, double size) {
    PangoLayout* layout = pango_layout_new(textContext());
    pango_layout_set_text(layout, text, -1);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, "Inter");
    pango_font_description_set_weight(desc, weight);
    pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    const auto* run =
        static_cast<const PangoLayoutRun*>(pango_layout_get_line_readonly(layout, 0)->runs->data);
    PangoFont* font = PANGO_FONT(g_object_ref(run->item->analysis.font));
    g_object_unref(layout);
    return font;
}

TEST_F(TextMeasureTest, PangoFindsTheFontItShapedWithWhereverItLooksItUp) {
    // Pango looks a font up again for a line's height and for the metrics of the font (in a
    // context of its own, made from the font's map): each lookup finds the font the text was
    // shaped with, so a size is resolved by fontconfig once, not once per lookup.
    for (const double size : {11.0, 13.0, 17.0, 34.0})
        for (const PangoWeight weight : {PANGO_WEIGHT_NORMAL, PANGO_WEIGHT_BOLD}) {
            PangoFont* font = shapingFont("Pressure", weight, size);
            PangoFontDescription* desc = pango_font_describe_with_absolute_size(font);
            PangoFont* again = pango_context_load_font(textContext(), desc);
            EXPECT_EQ(again, font) << size << " in the text context";

            // As Pango measures a font's metrics: a new context of the font's map, in the
            // text's language, with the options of the font.
            PangoContext* own = pango_font_map_create_context(pango_font_get_font_map(font));
            pango_context_set_language(own, pango_context_get_language(textContext()));
            cairo_font_options_t* options = cairo_font_options_create();
            cairo_scaled_font_get_font_options(pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font)),
                                               options);
            pango_cairo_context_set_font_options(own, options);
            cairo_font_options_destroy(options);
            PangoFont* metricsFont = pango_context_load_font(own, desc);
            EXPECT_EQ(metricsFont, font) << size << " for its metrics";

            for (PangoFont* f : {again, metricsFont, font})
                if (f) g_object_unref(f);
            g_object_unref(own);
            pango_font_description_free(desc);
        }
}

}  // namespace
