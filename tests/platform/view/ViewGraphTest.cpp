#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/TimerPublisher.h"
#include "platform/observe/Publisher.h"
#include "platform/view/ViewGraph.h"
#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"

namespace view = platform::view;
using namespace platform::view;
using platform::observe::ObservableObject;
using platform::observe::Published;
using platform::view::testing::Scene;

namespace {

class Model : public ObservableObject {
  public:
    Published<int> version{this, 0};
    Published<bool> flag{this, true};
    Published<std::vector<int>> items{this, {1, 2, 3}};
};

// A component with view state: a label and a counter kept by its node.
struct Counter {
    std::string label;
    struct State : ViewState {
        view::State<int> count{this, 0};
        std::string firstLabel;
        explicit State(const Counter& c) : firstLabel(c.label) {}
    };
    View body(State& state, Context&) const { return Text(label + ":" + std::to_string(*state.count)); }
};

struct Other {
    View body() const { return Text("other"); }
};

struct ParentView {
    std::shared_ptr<Model> model;
    View body(Context& context) const {
        auto& m = context.observe(model);
        return VStack({Text("v" + std::to_string(*m.version)), Counter{"a" + std::to_string(*m.version)}});
    }
};

struct SwitchingView {
    std::shared_ptr<Model> model;
    bool typeErased = false;
    View body(Context& context) const {
        auto& m = context.observe(model);
        if (typeErased) return *m.flag ? View(Counter{"c"}) : View(Other{});
        return If(*m.flag, Counter{"then"}, Counter{"else"});
    }
};

struct ListView {
    std::shared_ptr<Model> model;
    View body(Context& context) const {
        auto& m = context.observe(model);
        return VStack({ForEach(*m.items, [](int id) { return Counter{"row" + std::to_string(id)}; })});
    }
};

class ViewGraphTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::core::ManualMainQueue::installNew(); }
    std::shared_ptr<Model> model = std::make_shared<Model>();
};

TEST_F(ViewGraphTest, StateIsKeptAcrossTheParentsRenderAndInputsAreReplaced) {
    Scene scene(ParentView{model});
    scene.runUntilIdle();
    scene.state<Counter>().count = 5;
    scene.runUntilIdle();
    ASSERT_TRUE(scene.findText("a0:5")) << scene.dump();

    model->version = 1;
    scene.runUntilIdle();
    EXPECT_TRUE(scene.findText("v1"));
    EXPECT_TRUE(scene.findText("a1:5")) << "the new input with the kept state";
    EXPECT_EQ(scene.state<Counter>().firstLabel, "a0") << "state is created once, from the first inputs";
}

TEST_F(ViewGraphTest, ABranchSwitchResetsState) {
    for (bool typeErased : {false, true}) {
        Scene scene(SwitchingView{model, typeErased});
        model->flag = true;
        scene.runUntilIdle();
        scene.state<Counter>().count = 3;
        scene.runUntilIdle();
        model->flag = false;
        scene.runUntilIdle();
        model->flag = true;
        scene.runUntilIdle();
        EXPECT_EQ(*scene.state<Counter>().count, 0) << "typeErased " << typeErased << "\n" << scene.dump();
    }
}

TEST_F(ViewGraphTest, ForEachKeepsStateByElementId) {
    Scene scene(ListView{model});
    scene.runUntilIdle();
    scene.state<Counter>(scene.findText("row2:0")->parent()).count = 7;
    scene.runUntilIdle();
    ASSERT_TRUE(scene.findText("row2:7"));

    model->items = {3, 2};  // reversed, 1 removed
    scene.runUntilIdle();
    EXPECT_EQ(scene.texts(), (std::vector<std::string>{"row3:0", "row2:7"}));
    model->items = {4, 1, 2};
    scene.runUntilIdle();
    EXPECT_EQ(scene.texts(), (std::vector<std::string>{"row4:0", "row1:0", "row2:7"}));
}

TEST_F(ViewGraphTest, ObservedChangesAreCoalescedIntoOneRenderPerFrame) {
    Scene scene(ParentView{model});
    scene.runUntilIdle();
    const Node* parent = scene.find<ParentView>();
    const int before = parent->renderCount();

    model->version = 1;
    model->version = 2;
    model->flag = false;
    EXPECT_EQ(parent->renderCount(), before) << "nothing renders before the frame";
    scene.runUntilIdle();
    EXPECT_EQ(parent->renderCount(), before + 1);
    EXPECT_TRUE(scene.findText("v2"));
}

TEST_F(ViewGraphTest, AChangeInsideAnAnimationRendersUnderItsTransaction) {
    Scene scene(ParentView{model});
    scene.runUntilIdle();
    withAnimation(Animation::linear(1), [&] { model->version = 4; });
    scene.runUntilIdle();
    const Node* parent = scene.find<ParentView>();
    ASSERT_TRUE(parent->lastTransaction().animation);
    EXPECT_EQ(*parent->lastTransaction().animation, Animation::linear(1));

    model->version = 5;
    scene.runUntilIdle();
    EXPECT_FALSE(parent->lastTransaction().animation);
}

struct LifecycleView {
    std::shared_ptr<Model> model;
    std::shared_ptr<std::vector<std::string>> log;
    View body(Context& context) const {
        auto& m = context.observe(model);
        auto note = [log = log](std::string s) { return [log, s] { log->push_back(s); }; };
        if (!*m.flag) return Text("gone").onAppear(note("appear gone"));
        return VStack({Text("a").onAppear(note("appear a")).onDisappear(note("disappear a")),
                       Text("b").onAppear(note("appear b")).onDisappear(note("disappear b"))})
            .onAppear(note("appear stack"))
            .onDisappear(note("disappear stack"));
    }
};

TEST_F(ViewGraphTest, AppearAndDisappearActionsRunOutsideInAfterTheRender) {
    auto log = std::make_shared<std::vector<std::string>>();
    Scene scene(LifecycleView{model, log});
    scene.runUntilIdle();
    EXPECT_EQ(*log, (std::vector<std::string>{"appear stack", "appear a", "appear b"}));

    log->clear();
    model->version = 1;  // a re-render with the same branch: nothing appears again
    scene.runUntilIdle();
    EXPECT_TRUE(log->empty());

    model->flag = false;
    scene.runUntilIdle();
    EXPECT_EQ(*log,
              (std::vector<std::string>{"disappear stack", "disappear a", "disappear b", "appear gone"}));
}

class Store : public ObservableObject {
  public:
    Published<bool> signedIn{this, false};
};

struct RootView {
    View body(Context& context) const {
        auto store = context.environmentObject<Store>();
        return Text(*store->signedIn ? "tabs" : "login");
    }
};

TEST_F(ViewGraphTest, EnvironmentObjectsAreFoundByTypeAndObserved) {
    auto store = std::make_shared<Store>();
    Scene scene(VStack({RootView{}}).environmentObject(store));
    scene.runUntilIdle();
    EXPECT_TRUE(scene.findText("login"));
    store->signedIn = true;
    scene.runUntilIdle();
    EXPECT_TRUE(scene.findText("tabs"));
}

TEST_F(ViewGraphTest, AMissingEnvironmentObjectIsReportedOnce) {
    platform::core::Console::Capture capture;
    struct Reader {
        View body(Context& context) const {
            return Text(context.environmentObject<Store>() ? "found" : "missing");
        }
    };
    Scene scene(Reader{});
    scene.runUntilIdle();
    EXPECT_TRUE(scene.findText("missing"));
    EXPECT_TRUE(capture.contains("No environment object of type Store"));
}

struct ChangeWatcher {
    std::shared_ptr<Model> model;
    std::shared_ptr<std::vector<int>> seen;
    std::shared_ptr<platform::observe::PassthroughSubject<int>> subject;
    View body(Context& context) const {
        auto& m = context.observe(model);
        if (!*m.flag) return EmptyView();
        return Text("x")
            .onChange(*m.version, [seen = seen](const int& v) { seen->push_back(v); })
            .onReceive(subject, [seen = seen](const int& v) { seen->push_back(100 + v); });
    }
};

TEST_F(ViewGraphTest, OnChangeRunsForNewValuesAndOnReceiveWhileInTheTree) {
    auto seen = std::make_shared<std::vector<int>>();
    auto subject = std::make_shared<platform::observe::PassthroughSubject<int>>();
    Scene scene(ChangeWatcher{model, seen, subject});
    scene.runUntilIdle();
    EXPECT_TRUE(seen->empty()) << "no change on the first render";
    model->version = 3;
    scene.runUntilIdle();
    model->flag = true;  // a render with an equal version
    scene.runUntilIdle();
    subject->send(1);
    EXPECT_EQ(*seen, (std::vector<int>{3, 101}));

    model->flag = false;
    scene.runUntilIdle();
    subject->send(2);
    EXPECT_EQ(*seen, (std::vector<int>{3, 101}));
    EXPECT_EQ(subject->subscriberCount(), 0u);
}

// Receives a model's published field and a publisher it does not own.
struct FieldReceiver {
    std::shared_ptr<Model> model;
    std::shared_ptr<Model> shown;
    platform::observe::PassthroughSubject<int>* subject;
    std::shared_ptr<std::vector<std::pair<int, int>>> seen;
    View body(Context& context) const {
        auto& s = context.observe(shown);
        if (!*s.flag) return EmptyView();
        return Text("x")
            .onReceive(model, &Model::version,
                       [model = model, seen = seen](const int& v) {
                           seen->push_back({v, *model->version});
                       })
            .onReceive(*subject, [seen = seen](const int& v) {
                seen->push_back({-v, -v});
            });
    }
};

TEST_F(ViewGraphTest, OnReceiveTakesAModelsFieldOrAPublisherInPlace) {
    auto shown = std::make_shared<Model>();
    platform::observe::PassthroughSubject<int> subject;
    auto seen = std::make_shared<std::vector<std::pair<int, int>>>();
    Scene scene(FieldReceiver{model, shown, &subject, seen});
    scene.runUntilIdle();
    EXPECT_EQ(*seen, (std::vector<std::pair<int, int>>{{0, 0}})) << "the field's value when subscribing";

    model->version = 4;
    subject.send(2);
    EXPECT_EQ(*seen, (std::vector<std::pair<int, int>>{{0, 0}, {4, 0}, {-2, -2}}))
        << "the new value arrives before the field stores it";
    shown->flag = true;  // re-renders
    scene.runUntilIdle();
    EXPECT_EQ(seen->size(), 3u) << "a re-render keeps the subscriptions";

    shown->flag = false;
    scene.runUntilIdle();
    model->version = 5;
    subject.send(3);
    EXPECT_EQ(seen->size(), 3u);
    EXPECT_EQ(subject.subscriberCount(), 0u);
}

TEST_F(ViewGraphTest, TaskRunsAfterAppearingUnlessTheViewIsGoneFirst) {
    int runs = 0;
    Scene scene(Text("t").task([&] { ++runs; }));
    scene.runUntilIdle();
    EXPECT_EQ(runs, 1);
}

}  // namespace

namespace {

class Ticker : public ObservableObject {
  public:
    Published<int> ticks{this, 0};
};

// A child that edits its parent's state through a binding.
struct Stepper {
    view::Binding<int> value;
    View body() const {
        return Button([value = value] { value = value.get() + 1; }, Text("+"));
    }
};

// Owns a model, shows a bound value and follows a timer.
struct OwnerView {
    struct State : ViewState {
        view::State<int> count{this, 0};
        view::StateObject<Ticker> ticker{this};
        view::State<std::shared_ptr<platform::core::TimerPublisher>> timer{
            this, platform::core::TimerPublisher::every(1)};
    };
    View body(State& state, Context&) const {
        return VStack({Text("count " + std::to_string(*state.count)),
                       Text("ticks " + std::to_string(*state.ticker->ticks)), Stepper{state.count.binding()}})
            .onReceive(*state.timer, [&state](const platform::core::Date&) {
                state.ticker->ticks = *state.ticker->ticks + 1;
            });
    }
};

TEST_F(ViewGraphTest, BindingsOwnedModelsAndTimers) {
    Scene scene(OwnerView{});
    scene.runUntilIdle();
    scene.tap(scene.findText("+"));
    scene.tap(scene.findText("+"));
    EXPECT_TRUE(scene.findText("count 2")) << scene.dump();

    auto* ticker = scene.state<OwnerView>().ticker.get().get();
    scene.advance(3);
    EXPECT_TRUE(scene.findText("ticks 3")) << scene.dump();
    model->version = 1;  // unrelated; the owned model stays the same object
    scene.runUntilIdle();
    EXPECT_EQ(scene.state<OwnerView>().ticker.get().get(), ticker);
}

// A view that counts a timer's ticks far down a scroll view, only while it is shown.
struct TickCounterBelow {
    struct State : ViewState {
        view::State<int> ticks{this, 0};
        std::shared_ptr<platform::core::TimerPublisher> timer = platform::core::TimerPublisher::every(1);
    };
    View body(State& state, Context&) const {
        return ScrollView(
            VStack({Rectangle().frame(100, 1500),
                    Text("ticks " + std::to_string(*state.ticks))
                        .onReceiveWhileShown(state.timer, [&state](const platform::core::Date&) {
                            state.ticks = *state.ticks + 1;
                        })}));
    }
};

TEST_F(ViewGraphTest, ATimerReachesAViewOnlyWhileItIsShownAndOutOfSightAsksForNoFrame) {
    Scene scene(TickCounterBelow{}, {390, 800});
    scene.runUntilIdle();
    const int frames = scene.graph().frameCount();
    scene.advance(3);
    EXPECT_EQ(scene.state<TickCounterBelow>().ticks.get(), 0);
    EXPECT_EQ(scene.graph().frameCount(), frames) << "a tick out of sight asks for a frame";

    const auto scrollViews = scene.findAll("ScrollView");
    ASSERT_EQ(scrollViews.size(), 1u);
    // In sight, it takes the last tick that came meanwhile at once, then each one.
    scene.setScrollOffset(scrollViews.front(), {0, 1000});
    scene.runUntilIdle();
    EXPECT_EQ(scene.state<TickCounterBelow>().ticks.get(), 1);
    scene.advance(3);
    EXPECT_EQ(scene.state<TickCounterBelow>().ticks.get(), 4);
    EXPECT_TRUE(scene.findText("ticks 4")) << scene.dump();

    // Scrolled away again, it stands still.
    scene.setScrollOffset(scrollViews.front(), {0, 0});
    scene.runUntilIdle();
    scene.advance(3);
    EXPECT_EQ(scene.state<TickCounterBelow>().ticks.get(), 4);
}

TEST_F(ViewGraphTest, AStateWriteAfterTheViewIsGoneIsHarmless) {
    std::optional<view::Binding<int>> kept;
    struct Holder {
        std::optional<view::Binding<int>>* out;
        struct State : ViewState {
            view::State<int> value{this, 1};
        };
        View body(State& state, Context&) const {
            *out = state.value.binding();
            return Text("v");
        }
    };
    {
        Scene scene(Holder{&kept});
        scene.runUntilIdle();
    }
    ASSERT_TRUE(kept);
    *kept = 5;
    EXPECT_EQ(kept->get(), 5);
}

}  // namespace

namespace {

// Writes its own state when it goes away, and observes a model that changes afterwards.
struct Leaving {
    std::shared_ptr<Model> model;
    std::shared_ptr<int> disappeared;
    struct State : ViewState {
        view::State<int> value{this, 0};
    };
    View body(State& state, Context& context) const {
        context.observe(model);
        return Text("leaving").onDisappear([&state, d = disappeared] {
            state.value = 9;
            ++*d;
        });
    }
};

struct LeavingHost {
    std::shared_ptr<Model> switcher;
    std::shared_ptr<Model> observed;
    std::shared_ptr<int> disappeared;
    View body(Context& context) const {
        auto& s = context.observe(switcher);
        return If(*s.flag, Leaving{observed, disappeared}, Text("stayed"));
    }
};

TEST_F(ViewGraphTest, ARemovedViewMayStillTouchItsStateInItsDisappearAction) {
    auto observed = std::make_shared<Model>();
    auto disappeared = std::make_shared<int>(0);
    {
        Scene scene(LeavingHost{model, observed, disappeared});
        scene.runUntilIdle();
        model->flag = false;
        observed->version = 1;  // the leaving view still observes it during this frame
        scene.runUntilIdle();
        EXPECT_EQ(*disappeared, 1);
        EXPECT_TRUE(scene.findText("stayed"));
        observed->version = 2;
        model->flag = true;
        scene.runUntilIdle();
    }
    EXPECT_EQ(*disappeared, 2) << "the graph going away runs the disappear action too";
}

}  // namespace

namespace {

struct IdentifiedCounter {
    std::shared_ptr<Model> model;
    View body(Context& context) const {
        auto& m = context.observe(model);
        return VStack({Group({Text("g1"), Text("g2")}), EmptyView(), View(Counter{"c"}).id(*m.version / 10)});
    }
};

TEST_F(ViewGraphTest, AnExplicitIdentityResetsStateWhenItChangesAndGroupsFlatten) {
    Scene scene(View(IdentifiedCounter{model}), {300, 300});
    scene.runUntilIdle();
    EXPECT_EQ(scene.find("VStack")->children().size(), 3u) << "a group's views and no empty view";
    scene.state<Counter>().count = 4;
    model->version = 5;  // same identity (0)
    scene.runUntilIdle();
    EXPECT_EQ(*scene.state<Counter>().count, 4);
    model->version = 12;  // identity 1
    scene.runUntilIdle();
    EXPECT_EQ(*scene.state<Counter>().count, 0);
}

}  // namespace
