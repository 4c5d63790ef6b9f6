// A text made of runs: one paragraph whose lines break between words wherever the runs meet, its
// links underlined in their colour and answering a tap on their words alone.
#include <gtest/gtest.h>

#include "Pixels.h"
#include "platform/view/Text.h"
#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"

using namespace platform::view;
using platform::view::testing::Scene;

namespace {

class TextRunsTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::core::ManualMainQueue::installNew(); }

    // The sentence with its link, `width` points wide, left-aligned in white on black.
    View sentence(double width) {
        return Text({{"By continuing, you accept our "},
                     {"Terms and Conditions", Color::rgb(1, 0, 0), true, [this] { ++taps; }, "terms"},
                     {", and have read the rest."}})
            .font(Font::footnote())
            .foregroundColor(Color::white())
            .frame(width, {}, alignment::topLeading)
            .frame(300, 300, alignment::topLeading)
            .background(Color::black());
    }
    int taps = 0;
};

TEST_F(TextRunsTest, WrapsAsOneTextAndOnlyTheLinksWordsTakeTheTap) {
    const std::string whole = "By continuing, you accept our Terms and Conditions, and have read the rest.";
    bool splitLink = false;
    for (double width = 90; width <= 300; width += 15) {
        SCOPED_TRACE(width);
        taps = 0;
        Scene scene(sentence(width), {300, 300});
        scene.runUntilIdle();
        const auto texts = scene.findAll("Text");
        ASSERT_EQ(texts.size(), 1u) << scene.dump();  // one layout, not a piece per run
        const Node& text = *texts.front();
        const auto info = *textLayoutOf(text);

        // Lines break between words only: every line but the last ends in a space, none starts
        // with the comma after the link, and together they are the whole sentence.
        std::string joined;
        for (std::size_t i = 0; i < info.lines.size(); ++i) {
            const std::string& line = info.lines[i];
            ASSERT_FALSE(line.empty());
            if (i + 1 < info.lines.size()) {
                EXPECT_EQ(line.back(), ' ') << line;
            }
            EXPECT_NE(line.front(), ',') << line;
            joined += line;
        }
        EXPECT_EQ(joined, whole);

        // Each line of the link's words is a whole line of the text: the words beside them are
        // on its baseline.
        ASSERT_EQ(info.links.size(), 1u);
        const auto& rects = info.links.front();
        ASSERT_FALSE(rects.empty());
        const double lineHeight = text.frame().height() / info.lineCount;
        for (const Rect& r : rects) {
            EXPECT_NEAR(r.height(), lineHeight, 0.25);
            const double line = (r.minY() - text.frame().minY()) / lineHeight;
            EXPECT_NEAR(line, std::round(line), 0.05);
        }
        splitLink = splitLink || rects.size() > 1;

        // The link is a view of its own over the first line of its words.
        const Node* link = scene.findIdentifier("terms");
        ASSERT_NE(link, nullptr) << scene.dump();
        EXPECT_EQ(link->frame(), rects.front());
        EXPECT_TRUE(scene.findText("Terms and Conditions"));

        // A tap on each line of the link's words runs it; just beside them (the space before,
        // the comma after or past the line's end), above and below the text, nothing does.
        for (const Rect& r : rects) scene.tapAt(r.center());
        EXPECT_EQ(taps, int(rects.size()));
        for (const Rect& r : rects) {
            scene.tapAt({r.minX() - 2, r.midY()});
            scene.tapAt({r.maxX() + 2, r.midY()});
        }
        scene.tapAt({text.frame().minX() + 3, text.frame().minY() + lineHeight / 2});  // "By"
        scene.tapAt({text.frame().midX(), text.frame().maxY() + 4});
        EXPECT_EQ(taps, int(rects.size()));
    }
    EXPECT_TRUE(splitLink) << "no width broke the link's words over two lines";
}

// The share of the pixels of `area` that are reddish and that are whitish.
std::pair<double, double> redAndWhite(const Pixels& pixels, const Rect& area) {
    int red = 0, white = 0, total = 0;
    for (double y = area.minY(); y < area.maxY(); y += 0.5)
        for (double x = area.minX(); x < area.maxX(); x += 0.5) {
            const auto p = pixels.at(x, y);
            ++total;
            red += p.r > 120 && p.g < 60 && p.b < 60;
            white += p.r > 120 && p.g > 120 && p.b > 120;
        }
    return {double(red) / total, double(white) / total};
}

TEST_F(TextRunsTest, DrawsTheLinkInItsColourAndUnderlined) {
    Scene scene(sentence(300), {300, 300});
    scene.runUntilIdle();
    const auto info = *textLayoutOf(*scene.findAll("Text").front());
    const Rect link = info.links.front().front();
    ASSERT_GT(link.minX(), 40);  // after words on its line
    const Pixels pixels(scene.graph());
    // The link's words in red, the words before it in white.
    const auto [redInLink, whiteInLink] = redAndWhite(pixels, link);
    EXPECT_GT(redInLink, 0.05);
    EXPECT_LT(whiteInLink, 0.005);
    const auto [redBefore, whiteBefore] =
        redAndWhite(pixels, {{0, link.minY()}, {link.minX() - 4, link.height()}});
    EXPECT_GT(whiteBefore, 0.05);
    EXPECT_LT(redBefore, 0.005);
    // Underlined: a row of red right across the words, between the baseline and the line's foot,
    // and none under the words before.
    auto redRow = [&](double left, double right) {
        double best = 0;
        for (double y = link.midY(); y < link.maxY() + 2; y += 0.5)
            best = std::max(best, redAndWhite(pixels, {{left, y}, {right - left, 0.5}}).first);
        return best;
    };
    EXPECT_GT(redRow(link.minX() + 1, link.maxX() - 1), 0.9);
    EXPECT_LT(redRow(2, link.minX() - 4), 0.01);
}

}  // namespace
