// Components described again with the same inputs: the body is not run, and nothing that
// depends on it (state, environment, observed models, lifecycle actions) changes meaning.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"

using namespace platform::view;
using platform::observe::ObservableObject;
using platform::observe::Published;
using platform::view::testing::Scene;

namespace {

using Log = std::shared_ptr<std::vector<std::string>>;

class Panel : public ObservableObject {
  public:
    Published<int> version{this, 0};  // re-renders the parent only
    Published<int> value{this, 0};
    Published<bool> warm{this, false};
    Published<bool> shown{this, true};
};

// What the gauge observes itself.
class Sensor : public ObservableObject {
  public:
    Published<int> reading{this, 0};
};

// Compares its inputs (the log by identity): described again with equal ones, it keeps its
// subtree as it is.
struct Gauge {
    int value = 0;
    Log log;
    std::shared_ptr<Sensor> sensor;
    bool operator==(const Gauge&) const = default;

    struct State : ViewState {
        platform::view::State<int> taps{this, 0};
        explicit State(const Gauge&) {}
    };
    View body(State& state, Context& context) const {
        auto& sensed = context.observe(sensor);
        return Text(std::to_string(value) + "/" + std::to_string(*state.taps) + "/" +
                    std::to_string(*sensed.reading))
            .onAppear([log = log] { log->push_back("appear"); })
            .onDisappear([log = log] { log->push_back("disappear"); })
            .onChange(value, [log = log](const int& v) { log->push_back("change " + std::to_string(v)); });
    }
};

// The same without a comparison: its body runs whenever its parent's does.
struct Plain {
    int value = 0;
    View body() const { return Text("plain " + std::to_string(value)); }
};

struct PanelView {
    std::shared_ptr<Panel> panel;
    Log log;
    std::shared_ptr<Sensor> sensor;
    View body(Context& context) const {
        auto& p = context.observe(panel);
        if (!*p.shown) return Text("none");
        return VStack({Gauge{*p.value, log, sensor}, Plain{*p.value},
                       Text("version " + std::to_string(*p.version))})
            .foregroundColor(*p.warm ? Color::orange() : Color::white());
    }
};

class ComponentTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::core::ManualMainQueue::installNew(); }
    std::shared_ptr<Panel> panel = std::make_shared<Panel>();
    Log log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<Sensor> sensor = std::make_shared<Sensor>();
};

TEST_F(ComponentTest, EqualInputsSkipTheBodyAndOtherInputsRunIt) {
    Scene scene(PanelView{panel, log, sensor});
    scene.runUntilIdle();
    const Node* gauge = scene.find<Gauge>();
    const Node* plain = scene.find<Plain>();
    const int gaugeRenders = gauge->renderCount(), plainRenders = plain->renderCount();

    panel->version = 1;
    scene.runUntilIdle();
    EXPECT_TRUE(scene.findText("version 1"));
    EXPECT_EQ(gauge->renderCount(), gaugeRenders) << "equal inputs: the body is not run";
    EXPECT_EQ(plain->renderCount(), plainRenders + 1) << "no comparison: the body runs";

    panel->value = 7;
    scene.runUntilIdle();
    EXPECT_EQ(gauge->renderCount(), gaugeRenders + 1);
    EXPECT_TRUE(scene.findText("7/0/0"));
    EXPECT_TRUE(scene.findText("plain 7"));
}

TEST_F(ComponentTest, ANewEnvironmentRunsTheBodyOfEqualInputs) {
    Scene scene(PanelView{panel, log, sensor});
    scene.runUntilIdle();
    const Node* gauge = scene.find<Gauge>();
    const int renders = gauge->renderCount();

    panel->warm = true;
    scene.runUntilIdle();
    EXPECT_EQ(gauge->renderCount(), renders + 1);
    const auto orange = Color::orange().resolve(ColorScheme::light);
    EXPECT_EQ(scene.findText("0/0/0")->environment().foregroundColor(), orange);
}

TEST_F(ComponentTest, StateAndObservedModelsStillRenderASkippedComponent) {
    Scene scene(PanelView{panel, log, sensor});
    scene.runUntilIdle();
    panel->version = 1;  // the gauge is skipped
    scene.runUntilIdle();

    scene.state<Gauge>().taps = 2;
    scene.runUntilIdle();
    EXPECT_TRUE(scene.findText("0/2/0"));
    sensor->reading = 5;  // the gauge observes it; nothing above it renders
    scene.runUntilIdle();
    EXPECT_TRUE(scene.findText("0/2/5")) << scene.dump();
}

TEST_F(ComponentTest, AppearDisappearAndOnChangeKeepTheirMeaning) {
    Scene scene(PanelView{panel, log, sensor});
    scene.runUntilIdle();
    EXPECT_EQ(*log, (std::vector<std::string>{"appear"}));

    log->clear();
    panel->version = 1;
    scene.runUntilIdle();
    EXPECT_TRUE(log->empty()) << "a skipped body changes nothing";
    panel->value = 3;
    scene.runUntilIdle();
    panel->version = 2;
    scene.runUntilIdle();
    EXPECT_EQ(*log, (std::vector<std::string>{"change 3"})) << "once, for the new value";

    log->clear();
    panel->shown = false;
    scene.runUntilIdle();
    EXPECT_EQ(*log, (std::vector<std::string>{"disappear"}));
    panel->shown = true;
    scene.runUntilIdle();
    EXPECT_EQ(log->back(), "appear");
}

}  // namespace
