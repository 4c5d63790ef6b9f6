// The weather tab with every card at the app's own text-size steps, in every language and on
// either clock: each card lays its texts out inside its own frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dashboard/WeatherView.h"
#include "platform/core/Clock.h"
#include "platform/core/Localization.h"
#include "platform/view/Text.h"
#include "platform/view/TextMeasure.h"
#include "platform/view/testing/Scene.h"
#include "state/LayoutSettings.h"
#include "storage/LocalDatabase.h"
#include "tests/dashboard/FixedWeather.h"
#include "tests/dashboard/WeatherScreenTestSupport.h"
#include "tests/location/LocationTestSupport.h"
#include "tests/units/UnitsTestSupport.h"
#include "units/UnitCategory.h"
#include "units/UserUnitsTable.h"

using namespace dashboard_testing;
namespace view = platform::view;

namespace {

// A byte that belongs to a word or a number (a time's digits and colon included).
bool inWord(unsigned char c) {
    return c >= 0x80 || std::isalnum(c) || c == ':' || c == '.' || c == ',' || c == '%' || c == '(';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Where a text broke: line `lines[index]` and the one after it, and whether a space or a line
// break of the text stood between them.
struct LineBreak {
    const std::string& line;
    const std::string& next;
    bool atSpace;
};

// The first break of `lines` (of `text`, as it broke) that `wrong` names, as "line / next".
std::optional<std::string> firstBreak(const std::string& text, const std::vector<std::string>& lines,
                                      const std::function<bool(const LineBreak&)>& wrong) {
    std::size_t at = 0;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        at = text.find(lines[i], at);
        if (at == std::string::npos || lines[i].empty()) return std::nullopt;  // a cut line
        at += lines[i].size();
        const bool atSpace = at >= text.size() || text[at] == '\n' || text[at] == ' ';
        if (wrong({lines[i], lines[i + 1], atSpace})) return lines[i] + " / " + lines[i + 1];
    }
    return std::nullopt;
}

// A line that ends inside a word: it ends with a letter or digit and the next line goes on with
// one, with no space or line break between.
bool insideAWord(const LineBreak& b) {
    return !b.atSpace && !b.next.empty() && inWord(static_cast<unsigned char>(b.line.back())) &&
           inWord(static_cast<unsigned char>(b.next.front()));
}

// A line that ends with a number whose unit, or a time whose day period, the next line begins
// with: "10" / "km", "08:58" / "PM".
bool numberApartFromItsUnit(const LineBreak& b) {
    const std::string line = b.line.substr(0, b.line.find_last_not_of(" \n") + 1);
    const std::size_t first = b.next.find_first_not_of(' ');
    if (line.empty() || first == std::string::npos || !isDigit(line.back())) return false;
    const unsigned char c = static_cast<unsigned char>(b.next[first]);
    return !isDigit(char(c)) && (c >= 0x80 || std::isalpha(c) || c == '%');
}

// The text nodes under `node`, but for those in a scroll view (which clips them to its frame).
void textsUnder(const view::Node& node, std::vector<const view::Node*>& out) {
    if (node.element().typeName() == "Text") out.push_back(&node);
    if (node.element().typeName() == "ScrollView") return;
    for (const auto& child : node.children()) textsUnder(*child, out);
}

// Where a text draws, as drawn: its frame and its lines' box, moved by the effects above it.
view::Rect drawnRectOf(const view::Node& text) {
    const auto own = text.element().ownDrawingBounds(text);
    const view::Rect drawn = own ? own->insetBy(4, 4) : text.frame();
    const view::Rect visual = text.visualFrame();
    return {{drawn.minX() + visual.minX() - text.frame().minX(),
             drawn.minY() + visual.minY() - text.frame().minY()},
            drawn.size};
}

// Where a card draws: the union of the frames, as drawn, of every node under it, but for what
// a scroll view, a clip or a mask keeps inside their own frames.
void drawnExtentOf(const view::Node& node, std::optional<view::Rect>& extent) {
    const view::Rect drawn = node.visualFrame();
    if (drawn.width() > 0 && drawn.height() > 0) extent = extent ? extent->united(drawn) : drawn;
    const std::string type = node.element().typeName();
    if (type == "ScrollView" || type == "Clip" || type == "Mask") return;
    for (const auto& child : node.children()) drawnExtentOf(*child, extent);
}
// The outermost node under `node` that draws outside `frame`, by type and frame as drawn.
std::string firstOutside(const view::Node& node, const view::Rect& frame);

view::Rect drawnExtentOf(const view::Node& card) {
    std::optional<view::Rect> extent;
    drawnExtentOf(card, extent);
    return extent.value_or(card.visualFrame());
}

std::string str(const view::Rect& r) {
    char out[96];
    std::snprintf(out, sizeof out, "[%.1f, %.1f, %.1f x %.1f]", r.minX(), r.minY(), r.width(), r.height());
    return out;
}

// The view a card shows: the first node under it that is not one of the card's own wrappers.
std::string kindOf(const view::Node& card) {
    const view::Node* node = &card;
    while (!node->children().empty()) {
        node = node->children().front().get();
        const std::string type = node->element().typeName();
        if (type != "Environment" && type != "VStack" && type != "Frame") return type;
    }
    return card.element().typeName();
}

std::string firstOutside(const view::Node& node, const view::Rect& frame) {
    const view::Rect drawn = node.visualFrame();
    const bool out = drawn.width() > 0 && drawn.height() > 0 &&
                     (drawn.minX() < frame.minX() - 1 || drawn.maxX() > frame.maxX() + 1 ||
                      drawn.minY() < frame.minY() - 1 || drawn.maxY() > frame.maxY() + 1);
    if (out) return node.element().typeName() + " " + str(drawn);
    const std::string type = node.element().typeName();
    if (type == "ScrollView" || type == "Clip" || type == "Mask") return {};
    for (const auto& child : node.children())
        if (auto found = firstOutside(*child, frame); !found.empty()) return found;
    return {};
}

bool overlap(const view::Rect& a, const view::Rect& b) {
    return a.minX() < b.maxX() - 0.5 && b.minX() < a.maxX() - 0.5 && a.minY() < b.maxY() - 0.5 &&
           b.minY() < a.maxY() - 0.5;
}
bool inside(const view::Rect& inner, const view::Rect& outer) {
    return inner.minX() >= outer.minX() - 1 && inner.maxX() <= outer.maxX() + 1 &&
           inner.minY() >= outer.minY() - 1 && inner.maxY() <= outer.maxY() + 1;
}

// The length along one axis that the views around `text`, up to `card`, leave empty: the
// spacers of the stacks along that axis beyond their least length, and what any other view
// (a column across a row, a frame, a layered stack) has beside the child that holds the text.
// Room the views around could have given a text that shrank. A padding's margins are no room,
// and a frame bounds what its content is offered: the walk ends there (the sun's times keep to
// the room its arc leaves them).
double emptyAround(const view::Node& text, const view::Node& card, bool vertical) {
    auto length = [vertical](const view::Node& n) {
        return vertical ? n.frame().height() : n.frame().width();
    };
    const char* along = vertical ? "VStack" : "HStack";
    double empty = 0;
    const view::Node* child = &text;
    for (const view::Node* node = text.parent(); node && child != &card;
         child = node, node = node->parent()) {
        const std::string type = node->element().typeName();
        if (type == along) {
            for (const auto& c : node->children())
                if (auto least = c->element().spacerMinLength()) empty += std::max(0.0, length(*c) - *least);
        } else if (type != "Padding") {
            empty += std::max(0.0, length(*node) - length(*child));
        }
        if (type == "Frame") break;
    }
    return empty;
}

// Where a text that shrank would have fitted at its style's size in the room its stacks give
// around it, what it would have taken there; nothing where it had no room for that size.
std::optional<view::Size> roomForFullSize(const view::Node& text, const view::Node& card,
                                          const std::string& content) {
    const double across = emptyAround(text, card, false), down = emptyAround(text, card, true);
    // Allowed to shrink a hair, the text tells where its full size would break inside a word,
    // which it never does: it shrinks there.
    view::EnvironmentValues full = text.environment();
    full.minimumScaleFactor = 0.99;
    view::TextMeasure measure;
    const view::Size size = measure.fit(content, full, {text.frame().width() + across, std::nullopt});
    if (measure.scale() < 1 || measure.isTruncated() || size.width > text.frame().width() + across + 0.01 ||
        size.height > text.frame().height() + down + 0.01)
        return std::nullopt;
    return size;
}

class WeatherViewTextSizeTest : public WeatherScreenTest, public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        WeatherScreenTest::SetUp();
        sensors.position->setStatus(4);
    }
    void TearDown() override {
        scene.reset();
        platform::core::Localization::shared().setLanguage("");
        WeatherScreenTest::TearDown();
    }

    // Mounts the tab without a backend of its own and shows the fixture's loaded screen in it.
    // The system's text size is `systemSize`.
    void showLoadedScreen(view::DynamicTypeSize systemSize) {
        const std::string backend = platform::core::Settings::value("BACKEND_BASE_URL");
        platform::core::Settings::set("BACKEND_BASE_URL", "http://127.0.0.1:1/");
        scene = std::make_unique<view::testing::Scene>(
            view::NavigationView(WeatherView{}).environmentObject(store).environmentObject(settings),
            view::Size{393, 14000});
        scene->setEnvironment([systemSize](view::EnvironmentValues& e) { e.dynamicTypeSize = systemSize; });
        scene->runUntilIdle();
        auto& shown = *scene->state<WeatherView>().screen;
        drainUntil(*queue, [&] { return shown.userComponentsLoaded.get() == -3; });
        platform::core::Settings::set("BACKEND_BASE_URL", backend);
        shown.localLocation = screen->localLocation.get();
        shown.location = screen->location.get();
        shown.totalLocation = screen->totalLocation.get();
        shown.userComponentsVM->userComponentsLocalDB = screen->userComponentsVM->userComponentsLocalDB.get();
        shown.placeWeather = screen->placeWeather.get();
        shown.isWeatherLoaded = true;
        shown.allWeatherDataLoaded = screen->allWeatherDataLoaded.get();
        shown.userComponentsLoaded = 1;
        scene->runUntilIdle();
    }

    // The weather the services answer with from now until the next reset: `weather`, whatever
    // the hour, with the app's clock at its moment.
    void answerWith(const FixedWeather& weather) {
        platform::core::Clock::pin(platform::core::Date{FixedWeather::kNow});
        for (const auto& [path, body] :
             {std::pair<std::string, std::string>{"/forecast", weather.forecastReply()},
              {kAstroPath, weather.astroReply()},
              {"/v1/current.json", weather.airQualityReply()}}) {
            testing_support::DevserverFault reply;
            reply.path = path;
            reply.body = body;
            ASSERT_TRUE(devserver().setFault(reply)) << path;
        }
    }

    location_testing::FakeSensors sensors;
    std::unique_ptr<view::testing::Scene> scene;
};

// The user's units: each clock with the units whose texts are its longest (the metric ones with
// the 24-hour clock, the others with the 12-hour clock), as a fetch of them leaves the table.
struct Units {
    const char* name;
    std::vector<std::pair<std::int64_t, std::int64_t>> choices;  // category, option
};
const Units kUnits[] = {
    {"the 24-hour clock and metric units",
     {{1, UnitOption::celsius},
      {2, UnitOption::millibar},
      {3, UnitOption::kilometres},
      {4, UnitOption::kmh},
      {5, UnitOption::hours24},
      {6, UnitOption::millimetres}}},
    {"the 12-hour clock and imperial units",
     {{1, UnitOption::fahrenheit},
      {2, UnitOption::inchesOfMercury},
      {3, UnitOption::miles},
      {4, UnitOption::mph},
      {5, UnitOption::hours12},
      {6, UnitOption::inches}}},
};

void storeUnits(const Units& units) {
    auto db = LocalDatabase::open();
    ASSERT_TRUE(db) << db.error().description();
    std::vector<UserUnitsViewLocalDB> rows;
    for (const auto& [category, option] : units.choices)
        rows.push_back(units_testing::unitRow(category * 10, category, option));
    UserUnitsTable::rewrite(*db, rows);
}

}  // namespace

// The text sizes a user can choose: the app's own seven steps, and the system's size, at its
// smallest, its default and its largest standard size, and at an accessibility size, which the
// cards clamp to the largest standard one.
struct TextSize {
    std::string name;
    bool system;
    float step;
    view::DynamicTypeSize systemSize;
};
std::vector<TextSize> textSizes() {
    std::vector<TextSize> sizes;
    for (int step = 0; step <= 6; ++step)
        sizes.push_back({"step " + std::to_string(step), false, float(step), view::DynamicTypeSize::large});
    for (const auto& [name, size] : {std::pair{"the system's smallest size", view::DynamicTypeSize::xSmall},
                                     {"the system's default size", view::DynamicTypeSize::large},
                                     {"the system's largest size", view::DynamicTypeSize::xxxLarge},
                                     {"an accessibility size", view::DynamicTypeSize::accessibility3}})
        sizes.push_back({name, true, 0, size});
    return sizes;
}

// The devserver's default dashboard holds every card, with the weather of `FixedWeather` (the
// longest readings). At every step of the app's own text size and at the system's sizes, in
// each language, on either clock: every card draws inside its own frame (its grid cell), no two
// cards' drawings meet, every text draws inside its card, whole (a text that may shrink shrinks
// rather than being cut short), at its style's size wherever the stacks around it leave room
// for that size, no line ends inside a word or a time, and no number or time is parted from
// its unit or day period.
TEST_P(WeatherViewTextSizeTest, EveryCardLaysItsTextsOutInsideItsFrame) {
    const char* language = GetParam();
    platform::core::Localization::shared().setLanguage(language);
    answerWith(FixedWeather{});  // its longest condition text is the language's own
    ASSERT_TRUE(loadAll());      // the default dashboard, in this language
    for (const Units& units : kUnits) {
        storeUnits(units);
        for (const TextSize& size : textSizes()) {
            SCOPED_TRACE(std::string(language) + " at " + size.name + " with " + units.name);
            {
                LayoutSettings layout;
                layout.fontSystemTextSize = size.system;
                layout.fontSliderValue = size.step;
            }
            showLoadedScreen(size.systemSize);
            const auto cards = scene->findAll("ComponentsView");
            ASSERT_GE(cards.size(), 25u);
            std::vector<view::Rect> drawn;
            for (const view::Node* card : cards) drawn.push_back(drawnExtentOf(*card));
            for (std::size_t i = 0; i < cards.size(); ++i) {
                const view::Rect card = cards[i]->visualFrame();
                EXPECT_TRUE(inside(drawn[i], card))
                    << "card " << i << " (" << kindOf(*cards[i]) << ") draws at " << str(drawn[i])
                    << " outside its frame " << str(card) << ": " << firstOutside(*cards[i], card);
                for (std::size_t j = i + 1; j < cards.size(); ++j)
                    EXPECT_FALSE(overlap(drawn[i], drawn[j]))
                        << "card " << i << " " << str(drawn[i]) << " and card " << j << " " << str(drawn[j]);
                std::vector<const view::Node*> texts;
                textsUnder(*cards[i], texts);
                for (const view::Node* text : texts) {
                    const auto info = view::textLayoutOf(*text);
                    const std::string content = *text->element().textContent(*text);
                    if (content.empty()) continue;
                    EXPECT_TRUE(inside(drawnRectOf(*text), card))
                        << "\"" << content << "\" " << str(drawnRectOf(*text)) << " outside card " << i << " "
                        << str(card);
                    EXPECT_FALSE(info->truncated)
                        << "\"" << content << "\" is cut short at scale " << info->scale << " in card " << i;
                    if (info->scale < 0.99)
                        if (auto room = roomForFullSize(*text, *cards[i], content))
                            ADD_FAILURE()
                                << "\"" << content << "\" in card " << i << " (" << kindOf(*cards[i])
                                << ") is drawn at scale " << info->scale << " in " << str(text->frame())
                                << " though the views around it leave room "
                                << "for its full size, " << room->width << " x " << room->height
                                << " (empty around it " << emptyAround(*text, *cards[i], false) << " across, "
                                << emptyAround(*text, *cards[i], true) << " down)";
                    if (auto broken = firstBreak(content, info->lines, insideAWord))
                        ADD_FAILURE() << "\"" << content << "\" breaks inside a word: " << *broken;
                    if (auto parted = firstBreak(content, info->lines, numberApartFromItsUnit))
                        ADD_FAILURE() << "\"" << content << "\" parts a number from its unit: " << *parted;
                }
            }
            scene.reset();
            scene = nullptr;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, WeatherViewTextSizeTest,
                         ::testing::Values("en", "it", "es", "fr", "de"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });
