#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Locale.h"
#include "platform/view/Text.h"
#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"

using namespace platform::view;
using platform::view::testing::Scene;

namespace {

class TextTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::core::ManualMainQueue::installNew(); }

    TextLayoutInfo layoutOf(View view, Size size = {300, 300},
                            DynamicTypeSize category = DynamicTypeSize::large) {
        Scene scene(std::move(view), size);
        scene.setEnvironment([category](EnvironmentValues& e) { e.dynamicTypeSize = category; });
        scene.runUntilIdle();
        const Node* text = scene.find("Text");
        frame = text->frame();
        return *textLayoutOf(*text);
    }
    Rect frame;
};

const char* kLong = "The quick brown fox jumps over the lazy dog";

TEST_F(TextTest, WrapsAtTheProposedWidth) {
    auto oneLine = layoutOf(Text(kLong).fixedSize());
    const double lineHeight = frame.height();
    EXPECT_EQ(oneLine.lineCount, 1);
    EXPECT_GT(frame.width(), 120);

    auto wrapped = layoutOf(Text(kLong).frame(120, {}));
    EXPECT_GE(wrapped.lineCount, 3);
    EXPECT_LE(frame.width(), 120);
    EXPECT_NEAR(frame.height(), lineHeight * wrapped.lineCount, 2);
    EXPECT_FALSE(wrapped.truncated);
}

// The words of each line, their spaces dropped.
std::vector<std::string> wordsOf(const std::vector<std::string>& lines) {
    std::vector<std::string> words;
    for (const std::string& line : lines) {
        std::string word;
        for (char c : line + " ") {
            if (c != ' ') {
                word += c;
            } else if (!word.empty()) {
                words.push_back(word);
                word.clear();
            }
        }
    }
    return words;
}

TEST_F(TextTest, LinesBreakBetweenWordsAndKeepAUnitWhole) {
    struct Case {
        std::string text;
        std::vector<std::string> words;  // what the lines hold, wherever they break
    };
    const Case cases[] = {
        {"Kilometres per hour (km/h)", {"Kilometres", "per", "hour", "(km/h)"}},
        {"Pressure (mmHg) and wind 110 km/h", {"Pressure", "(mmHg)", "and", "wind", "110", "km/h"}},
        {"Current position", {"Current", "position"}},
        {"Ende des Sonnenaufgangs", {"Ende", "des", "Sonnenaufgangs"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // From the widest word up to one line, every width breaks between words only.
        double widest = 0;
        for (const std::string& word : c.words) {
            layoutOf(Text(word).fixedSize());
            widest = std::max(widest, frame.width());
        }
        layoutOf(Text(c.text).fixedSize());
        const double whole = frame.width();
        for (double width = std::ceil(widest); width <= whole + 4; width += 3) {
            const auto info = layoutOf(Text(c.text).frame(width, {}));
            EXPECT_EQ(wordsOf(info.lines), c.words) << "at " << width;
            EXPECT_LE(frame.width(), width);
        }
    }
}

TEST_F(TextTest, ATimeKeepsItsDayPeriodOnItsLine) {
    struct Case {
        const char* locale;
        std::string text;
        std::vector<std::string> times;  // each on one line, wherever the lines break
    };
    // Spanish writes "a. m." with a no-break space inside.
    const Case cases[] = {
        {"es", "07:41 a.\u00A0m.-08:52 a.\u00A0m.", {"07:41 a.\u00A0m.", "08:52 a.\u00A0m."}},
        {"es",
         "Amanecer 07:41 a.\u00A0m. y ocaso 06:10 p.\u00A0m.",
         {"07:41 a.\u00A0m.", "06:10 p.\u00A0m."}},
        {"en", "Sunrise 07:41 AM, sunset 06:10:05 PM, 12 AM", {"07:41 AM", "06:10:05 PM", "12 AM"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        platform::core::Locale::setCurrent(platform::core::Locale(c.locale));
        double widest = 0;
        for (const std::string& time : c.times) {
            layoutOf(Text(time).fixedSize());
            widest = std::max(widest, frame.width());
        }
        layoutOf(Text(c.text).fixedSize());
        const double whole = frame.width();
        for (double width = std::ceil(widest); width <= whole + 4; width += 2) {
            const auto info = layoutOf(Text(c.text).frame(width, {}));
            for (const std::string& time : c.times) {
                bool onOneLine = false;
                for (const std::string& line : info.lines) onOneLine |= line.find(time) != std::string::npos;
                EXPECT_TRUE(onOneLine)
                    << time << " at " << width << ", lines: " << ::testing::PrintToString(info.lines);
            }
        }
    }
    platform::core::Locale::setCurrent(std::nullopt);
}

TEST_F(TextTest, OnlyAWordLongerThanItsLineBreaksInside) {
    const auto info = layoutOf(Text(std::string("Castelnuovo")).frame(40, {}));
    ASSERT_GE(info.lines.size(), 2u);
    std::string joined;
    for (const auto& line : info.lines) joined += line;
    EXPECT_EQ(joined, "Castelnuovo");
}

TEST_F(TextTest, AShrinkingTextShrinksBeforeItBreaksAWord) {
    struct Case {
        const char* text;
        const char* widest;              // the word that sets the width: a little narrower than it
        std::vector<std::string> words;  // one line each
    };
    const Case cases[] = {
        {"Sonnenuntergang", "Sonnenuntergang", {"Sonnenuntergang"}},
        {"Nautische Abenddämmerung", "Abenddämmerung", {"Nautische", "Abenddämmerung"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        layoutOf(Text(std::string(c.widest)).fixedSize());
        const double width = std::floor(frame.width() * 0.85);
        const auto info =
            layoutOf(Text(std::string(c.text)).lineLimit(2).minimumScaleFactor(0.5).frame(width, {}));
        EXPECT_LT(info.scale, 1);
        EXPECT_GT(info.scale, 0.8);
        std::vector<std::vector<std::string>> lines;
        for (const auto& line : info.lines) lines.push_back(wordsOf({line}));
        std::vector<std::vector<std::string>> expected;
        for (const auto& word : c.words) expected.push_back({word});
        EXPECT_EQ(lines, expected);
        EXPECT_FALSE(info.truncated);
    }
}

TEST_F(TextTest, LineLimitAndHeightTruncate) {
    auto limited = layoutOf(Text(kLong).lineLimit(1).frame(120, {}));
    EXPECT_EQ(limited.lineCount, 1);
    EXPECT_TRUE(limited.truncated);

    auto shortFrame = layoutOf(Text(kLong).frame(120, 30));
    EXPECT_LE(shortFrame.lineCount, 1) << "a 30-point height keeps one line of body text";
    EXPECT_TRUE(shortFrame.truncated);
}

// A line limit counts the lines of the whole text, whether they wrap or follow line breaks.
TEST_F(TextTest, ALineLimitCountsTheLinesOfTheWholeText) {
    const std::string breaks = "One\nTwo\nThree\nFour\nFive\nSix\nSeven\nEight\nNine\nTen";
    const std::string wrapping = "One two three four five six seven eight nine ten eleven twelve";
    const std::string twoShort = "One\nTwo";
    struct Case {
        std::string text;
        int limit;
        std::optional<double> width;  // nothing: the text's ideal width
        int lines;
        bool truncated;
    };
    const Case cases[] = {
        {breaks, 1, 200, 1, true},    {breaks, 2, 200, 2, true},
        {breaks, 4, 200, 4, true},    {breaks, 4, {}, 4, true},
        {breaks, 2, 20, 2, true},     {breaks, 0, 200, 10, false},
        {wrapping, 1, 120, 1, true},  {wrapping, 2, 120, 2, true},
        {wrapping, 4, 120, 4, true},  {wrapping + "\n" + wrapping, 4, 120, 4, true},
        {twoShort, 4, 200, 2, false}, {twoShort, 2, {}, 2, false},
        {twoShort, 1, {}, 1, true},
    };
    layoutOf(Text(std::string("One")).fixedSize());
    const double lineHeight = frame.height();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " limit " + std::to_string(c.limit));
        View text = Text(c.text);
        if (c.limit) text = text.lineLimit(c.limit);
        const auto info = layoutOf(c.width ? text.frame(*c.width, {}) : text.fixedSize());
        EXPECT_EQ(info.lineCount, c.lines);
        EXPECT_EQ(int(info.lines.size()), c.lines);
        EXPECT_EQ(info.truncated, c.truncated);
        EXPECT_NEAR(frame.height(), lineHeight * c.lines, 0.5 * c.lines);
    }
    // The last line shown ends in an ellipsis where more lines follow.
    const auto cut = layoutOf(Text(breaks).lineLimit(4).frame(200, {}));
    EXPECT_EQ(cut.lines, (std::vector<std::string>{"One", "Two", "Three", "Four\u2026"}));
}

TEST_F(TextTest, MinimumScaleFactorShrinksBeforeTruncating) {
    // Fits when shrunk to about 60 % (a verbatim text, so that no string table changes it).
    auto shrunk = layoutOf(
        Text(std::string("components_thermometer")).lineLimit(1).minimumScaleFactor(0.5).frame(120, {}));
    EXPECT_LT(shrunk.scale, 1);
    EXPECT_GE(shrunk.scale, 0.5);
    EXPECT_FALSE(shrunk.truncated);
    EXPECT_NEAR(shrunk.fontSize, 17 * shrunk.scale, 0.01);

    // Does not fit even at half size: shrinks to the limit, then truncates.
    auto limit = layoutOf(Text(kLong).lineLimit(1).minimumScaleFactor(0.5).frame(60, {}));
    EXPECT_DOUBLE_EQ(limit.scale, 0.5);
    EXPECT_TRUE(limit.truncated);

    auto fits = layoutOf(Text("Hi").lineLimit(1).minimumScaleFactor(0.5).frame(120, {}));
    EXPECT_DOUBLE_EQ(fits.scale, 1);
}

// A text that may shrink shrinks into a height smaller than its one line, down to its minimum
// scale; a stack of such lines in a short frame stays inside it.
TEST_F(TextTest, AShrinkingTextShrinksIntoAHeightSmallerThanItsLine) {
    layoutOf(Text(std::string("Lasts 71 min")).font(Font::system(23)).fixedSize());
    const double line = frame.height();
    const auto shrunk = layoutOf(Text(std::string("Lasts 71 min"))
                                     .font(Font::system(23))
                                     .minimumScaleFactor(0.5)
                                     .frame(200, line * 0.7));
    EXPECT_LT(shrunk.scale, 0.75);
    EXPECT_GE(shrunk.scale, 0.5);
    EXPECT_LE(frame.height(), line * 0.7 + 0.5);
    EXPECT_FALSE(shrunk.truncated);

    auto lineOf = [](const char* words) {
        return HStack({Text(std::string(words)).font(Font::system(23)).minimumScaleFactor(0.5)});
    };
    // A card's reading: a heading, and two windows of a time and a length beside their markers.
    auto window = [&] {
        return HStack({Circle().frame(28, 28), VStack({lineOf("07:29-07:41"), lineOf("Lasts 71 min")})});
    };
    Scene scene(
        VStack({lineOf("Morning"), Spacer(), VStack({lineOf("Blue hour"), window(), window()}).padding(8)})
            .frame(180, line * 6.8),
        {300, 300});
    scene.runUntilIdle();
    const Node* stack = scene.find("VStack");
    EXPECT_LE(stack->frame().height(), line * 6.8 + 0.5) << scene.dump();
}

TEST_F(TextTest, TextStylesFollowTheContentSizeCategoryWithinClamps) {
    struct Case {
        Font font;
        DynamicTypeSize category;
        std::optional<DynamicTypeSizeRange> clamp;
        double expected;
    };
    const Case cases[] = {
        {Font::body(), DynamicTypeSize::large, std::nullopt, 17},
        {Font::body(), DynamicTypeSize::xSmall, std::nullopt, 14},
        {Font::footnote(), DynamicTypeSize::xxxLarge, std::nullopt, 19},
        {Font::largeTitle(), DynamicTypeSize::accessibility5, std::nullopt, 60},
        {Font::body(), DynamicTypeSize::accessibility3, DynamicTypeSize::xSmall | DynamicTypeSize::xxxLarge,
         23},
        {Font::title3(), DynamicTypeSize::xSmall, DynamicTypeSize::large | DynamicTypeSize::xxxLarge, 20},
        {Font::system(12), DynamicTypeSize::accessibility5, std::nullopt, 12},
    };
    for (const auto& c : cases) {
        View text = Text("Aa").font(c.font);
        if (c.clamp) text = text.dynamicTypeSize(*c.clamp);
        EXPECT_DOUBLE_EQ(layoutOf(text, {300, 300}, c.category).fontSize, c.expected)
            << "category " << int(c.category);
    }
}

TEST_F(TextTest, PointSizesOfTheTextStyles) {
    EXPECT_EQ(Font::pointSize(TextStyle::body, DynamicTypeSize::large), 17);
    EXPECT_EQ(Font::pointSize(TextStyle::largeTitle, DynamicTypeSize::xxxLarge), 40);
    EXPECT_EQ(Font::pointSize(TextStyle::caption2, DynamicTypeSize::xSmall), 11);
    for (int c = 0; c <= int(DynamicTypeSize::accessibility5); ++c)
        EXPECT_EQ(Font::pointSize(TextStyle::headline, DynamicTypeSize(c)),
                  Font::pointSize(TextStyle::body, DynamicTypeSize(c)));
    EXPECT_EQ(Font::headline().resolvedWeight(), FontWeight::semibold);
}

TEST_F(TextTest, LiteralsAreKeysAndStringsAreVerbatim) {
    Scene scene(
        VStack({Text("weather_key"), Text(std::string("12°C")),
                Text("%@ %.0f°C", {std::string("Feels like"), 8.2}), Text("%lld%%", {std::int64_t(45)})}));
    scene.runUntilIdle();
    EXPECT_EQ(scene.texts(), (std::vector<std::string>{"weather_key", "12°C", "Feels like 8°C", "45%"}));
}

TEST(TextFormatTest, FillsPrintfStyleFormats) {
    EXPECT_EQ(formatText("%1$@ and %2$@", {std::string("a"), std::string("b")}), "a and b");
    EXPECT_EQ(formatText("%2$@ %1$@", {std::string("a"), std::string("b")}), "b a");
    EXPECT_EQ(formatText("%d km/h", {std::int64_t(12)}), "12 km/h");
    EXPECT_EQ(formatText("%.1f", {2.25}), "2.2");
    EXPECT_EQ(formatText("%@ missing", {}), " missing");
    EXPECT_EQ(formatText("100%", {}), "100%");  // an unfinished specifier is copied as given
}

TEST(TextFontTest, AFontWeightHoldsWhicheverSideTheFontIsChosenOn) {
    platform::core::ManualMainQueue::installNew();
    Scene scene(VStack({Text(std::string("outer")).font(Font::title()).fontWeight(FontWeight::bold),
                        Text(std::string("inner")).fontWeight(FontWeight::medium).font(Font::headline()),
                        Text(std::string("plain")).font(Font::title())}),
                {300, 300});
    scene.runUntilIdle();
    EXPECT_EQ(scene.findText("outer")->environment().resolvedFont().weight, FontWeight::bold);
    EXPECT_EQ(scene.findText("inner")->environment().resolvedFont().weight, FontWeight::medium);
    EXPECT_NE(scene.findText("plain")->environment().resolvedFont().weight, FontWeight::bold);
}

}  // namespace

namespace {
// A text whose words change after it was fitted to a narrow width.
struct Renamed {
    struct State : ViewState {
        platform::view::State<std::string> name{this, "Castelnuovo"};
        platform::view::State<double> width{this, 20};
    };
    View body(State& state, Context&) const { return Text(*state.name).lineLimit(1).frame(*state.width, {}); }
};
}  // namespace

TEST_F(TextTest, NewWordsAreMeasuredWithoutTheWidthTheOldOnesWereFittedTo) {
    Scene scene(Renamed{}, {300, 100});
    scene.runUntilIdle();
    EXPECT_TRUE(textLayoutOf(*scene.find("Text"))->truncated);
    scene.state<Renamed>().name = "Rome";
    scene.state<Renamed>().width = 200;
    scene.runUntilIdle();
    const Node* text = scene.find("Text");
    EXPECT_FALSE(textLayoutOf(*text)->truncated);
    EXPECT_GT(text->frame().width(), 30);
}
