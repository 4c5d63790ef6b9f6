#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/view/Pixels.h"
#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"

namespace view = platform::view;

namespace {

enum class Unit { celsius, fahrenheit, kelvin };

struct Settings {
    std::shared_ptr<std::vector<std::string>> opened;
    struct State : view::ViewState {
        view::State<bool> alerts{this, false};
        view::State<Unit> unit{this, Unit::celsius};
        view::State<int> speed{this, 1};
        view::State<std::string> theme{this, "light"};
        view::State<double> size{this, 1};
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        auto opened = this->opened;
        return VStack({
                          Toggle(state.alerts.binding(), Label(std::string("Alerts"), "bell.badge")),
                          Picker(Text(std::string("Unit")), state.unit.binding(),
                                 {Text(std::string("°C")).tag(Unit::celsius),
                                  Text(std::string("°F")).tag(Unit::fahrenheit),
                                  Text(std::string("K")).tag(Unit::kelvin)})
                              .pickerStyle(PickerStyle::segmented),
                          Picker(Text(std::string("Speed")), state.speed.binding(),
                                 {Text(std::string("km/h")).tag(1), Text(std::string("m/s")).tag(2)})
                              .pickerStyle(PickerStyle::inline_),
                          Picker(Text(std::string("Theme")), state.theme.binding(),
                                 {Text(std::string("Light")).tag(std::string("light")),
                                  Text(std::string("Dark")).tag(std::string("dark"))}),
                          Slider(state.size.binding(), 1, 5, 1).padding(Edge::horizontal, 20),
                          ProgressView(),
                          Link("privacy_policy", "https://example.org/privacy"),
                          Spacer(),
                      })
            .environment([opened](EnvironmentValues& e) {
                e.setObject(std::make_shared<OpenURLAction>(
                    OpenURLAction{[opened](const std::string& url) { opened->push_back(url); }}));
            });
    }
};

}  // namespace

TEST(ControlsTest, ControlsWriteTheirBindings) {
    platform::core::ManualMainQueue::installNew();
    auto opened = std::make_shared<std::vector<std::string>>();
    view::testing::Scene scene(Settings{opened}, {390, 800});
    scene.runUntilIdle();
    auto& state = scene.state<Settings>();

    scene.tap(scene.findIdentifier("toggle"));
    EXPECT_TRUE(*state.alerts);
    scene.tap(scene.findIdentifier("toggle"));
    EXPECT_FALSE(*state.alerts);

    // Segments sit side by side in equal widths.
    const auto c = scene.frameOf(scene.findText("°C")), k = scene.frameOf(scene.findText("K"));
    EXPECT_NEAR(c.midY(), k.midY(), 0.5);
    EXPECT_GT(k.minX(), c.maxX());
    scene.tap(scene.findText("K"));
    EXPECT_EQ(*state.unit, Unit::kelvin);

    scene.tap(scene.findText("m/s"));
    EXPECT_EQ(*state.speed, 2);

    // The menu picker shows the choice; its options open over the window.
    ASSERT_TRUE(scene.findText("Light"));
    EXPECT_FALSE(scene.findText("Dark"));
    scene.tap(scene.findText("Light"));
    ASSERT_TRUE(scene.findText("Dark"));
    scene.tap(scene.findText("Dark"));
    EXPECT_EQ(*state.theme, "dark");
    EXPECT_FALSE(scene.findIdentifier(view::presentation::kDialogIdentifier));

    // The slider snaps to its steps: 1 ... 5.
    const auto slider = scene.frameOf(scene.findIdentifier("slider"));
    scene.tapAt({slider.minX() + 14 + (slider.width() - 28) * 0.55, slider.midY()});
    EXPECT_DOUBLE_EQ(*state.size, 3);
    scene.dragAt({slider.minX() + 14 + (slider.width() - 28) * 0.5, slider.midY()},
                 {slider.maxX() + 40, slider.midY()});
    EXPECT_DOUBLE_EQ(*state.size, 5);

    EXPECT_TRUE(scene.findIdentifier("progress"));
    scene.tap(scene.findText("privacy_policy"));
    EXPECT_EQ(*opened, std::vector<std::string>{"https://example.org/privacy"});
}

TEST(ControlsTest, ALabelShowsWhatItsStyleAsksFor) {
    using namespace platform::view;
    struct Case {
        LabelStyle style;
        bool title, icon;
    };
    for (const Case& c : std::vector<Case>{{LabelStyle::automatic, true, true},
                                           {LabelStyle::titleAndIcon, true, true},
                                           {LabelStyle::iconOnly, false, true},
                                           {LabelStyle::titleOnly, true, false}}) {
        platform::core::ManualMainQueue::installNew();
        view::testing::Scene scene(Label(std::string("Places"), "location.fill").labelStyle(c.style),
                                   {200, 60});
        scene.runUntilIdle();
        EXPECT_EQ(scene.findText("Places") != nullptr, c.title);
        EXPECT_EQ(!scene.findAll("Image").empty(), c.icon) << scene.dump();
    }
}

namespace {

// A spinner at the top of a long list, with a link to another page below it.
struct LoadingPage {
    view::View body() const {
        using namespace platform::view;
        std::vector<int> rows;
        for (int i = 0; i < 30; ++i) rows.push_back(i);
        return ScrollView(
            VStack(alignment::leading, 0,
                   {ProgressView().frame(300, 60),
                    NavigationLink(Text(std::string("detail")), Text(std::string("open")).frame(300, 60)),
                    ForEach(rows, [](int i) { return Text("row " + std::to_string(i)).frame(300, 60); })}));
    }
};

}  // namespace

TEST(ControlsTest, TheSpinnerTurnsWhileOnScreenAndAsksForNoFramesOtherwise) {
    platform::core::ManualMainQueue::installNew();
    view::testing::Scene scene(view::NavigationView(LoadingPage{}), {300, 500});
    scene.runUntilIdle();
    const view::Rect spinner = scene.findIdentifier("progress")->visualFrame();
    auto drawn = [&] { return Pixels(scene.graph(), 2); };
    auto same = [](const Pixels& a, const Pixels& b) { return difference(a, b, 1).largest == 0; };
    const Pixels first = drawn();
    // Eight steps a second, one spoke each: a turn a second.
    const int frames = scene.graph().frameCount();
    scene.advance(0.125);
    EXPECT_GT(scene.graph().frameCount(), frames);
    const Pixels second = drawn();
    EXPECT_FALSE(same(first, second));
    EXPECT_GT(Pixels(scene.graph(), 2).coverage(spinner, {255, 255, 255, 255}), 0.05);
    scene.advance(0.875);
    EXPECT_TRUE(same(first, drawn()));

    // Covered by a pushed page, it asks for no frames; shown again, it turns again.
    scene.tap(scene.findText("open"));
    ASSERT_TRUE(scene.findText("detail"));
    int covered = scene.graph().frameCount();
    scene.advance(2);
    EXPECT_EQ(scene.graph().frameCount(), covered);
    ASSERT_TRUE(scene.goBack());
    covered = scene.graph().frameCount();
    scene.advance(0.25);
    EXPECT_GT(scene.graph().frameCount(), covered);

    // Scrolled out of sight, the same.
    const view::Node* list = scene.find("ScrollView");
    scene.setScrollOffset(list, {0, 400});
    const int away = scene.graph().frameCount();
    scene.advance(2);
    EXPECT_EQ(scene.graph().frameCount(), away);
    scene.setScrollOffset(list, {0, 0});
    const int back = scene.graph().frameCount();
    scene.advance(0.25);
    EXPECT_GT(scene.graph().frameCount(), back);
}

TEST(ControlsTest, ASliderInARowTakesTheLengthTheRowLeavesIt) {
    struct Row {
        double width;
        view::View body() const {
            using namespace platform::view;
            return HStack({Text(std::string("A")),
                           View(Slider(Binding<double>::constant(3), 0, 6, 1)).padding(),
                           Text(std::string("A")).font(Font::title2())})
                .frame(width, 60);
        }
    };
    platform::core::ManualMainQueue::installNew();
    for (double width : {393.0, 200.0, 90.0}) {
        SCOPED_TRACE(width);
        view::testing::Scene scene(Row{width}, {width, 100});
        scene.runUntilIdle();
        const auto* slider = scene.findIdentifier("slider");
        ASSERT_TRUE(slider);
        const auto texts = scene.findAll("Text");
        ASSERT_EQ(texts.size(), 2u);
        const double used =
            scene.frameOf(texts[0]).width() + scene.frameOf(texts[1]).width() + 2 * 8 + 2 * 16;
        // The row's room less the labels, the spacing and the padding; never under a useful length.
        EXPECT_NEAR(scene.frameOf(slider).width(), std::max(88.0, width - used), 1) << scene.dump();
        EXPECT_DOUBLE_EQ(scene.frameOf(slider).height(), 28);
    }
}

// The track up to the knob is drawn in the accent colour; a disabled slider is greyed, whatever
// its accent: grey, and dimmed against the white behind it.
TEST(ControlsTest, ASliderFillsInTheAccentColourAndIsGreyedWhileDisabled) {
    struct Case {
        const char* name;
        std::optional<view::Color> accent;
        bool disabled;
        bool blue, grey, dimmed;
    };
    const Case cases[] = {
        {"default", std::nullopt, false, true, false, false},
        {"red accent", view::Color::red(), false, false, false, false},
        {"grey accent", view::Color::gray(), false, false, true, false},
        {"disabled", std::nullopt, true, false, true, true},
        {"grey accent, disabled", view::Color::gray(), true, false, true, true},
    };
    platform::core::ManualMainQueue::installNew();
    const int fullGrey = 0x8E;  // the platform's grey, 8E8E93
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view::View slider =
            view::View(view::Slider(view::Binding<double>::constant(3), 0, 6, 1)).disabled(c.disabled);
        if (c.accent) slider = slider.accentColor(*c.accent);
        view::testing::Scene scene(
            view::ZStack({view::Rectangle().fill(view::Color::white()), slider.frame(200, 28)}), {200, 28});
        scene.runUntilIdle();
        const auto p = Pixels(scene.graph()).at(20, 14);  // on the track, left of the knob
        EXPECT_EQ(p.b > p.r + 60 && p.b > p.g + 30, c.blue) << p.r << " " << p.g << " " << p.b;
        if (c.accent && !c.disabled && !c.grey) {
            EXPECT_TRUE(near(p, 255, 59, 48, 40)) << p.r << " " << p.g << " " << p.b;
        }
        if (c.grey) {
            EXPECT_LE(std::abs(p.r - p.b), 12) << p.r << " " << p.g << " " << p.b;
            EXPECT_EQ(p.r > fullGrey + 20, c.dimmed) << p.r << " against the grey's " << fullGrey;
        }
    }
}
