#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Console.h"
#include "platform/core/MainQueue.h"
#include "platform/observe/ObservableObject.h"
#include "platform/observe/Published.h"
#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"

namespace view = platform::view;
using namespace platform::view;
using platform::view::testing::Scene;

namespace {

struct Shown : platform::observe::ObservableObject {
    platform::observe::Published<bool> loader{this, true};
};

// Starts a load when it appears; the reply, a second later, writes through a weak handle.
struct Loader {
    struct State : ViewState {
        view::State<std::string> text{this, "loading"};
    };
    std::shared_ptr<WeakState<State>> handle;
    std::shared_ptr<std::vector<std::string>> replies;

    View body(State& state, Context& context) const {
        auto weak = context.weak(state);
        *handle = weak;
        return Text(*state.text).onAppear([weak, replies = replies] {
            platform::core::mainAsyncAfter(1, [weak, replies] {
                if (auto* s = weak.get()) {
                    s->text = "loaded";
                    replies->push_back("written");
                } else {
                    replies->push_back("dropped");
                }
            });
        });
    }
};

struct LoaderHost {
    std::shared_ptr<Shown> shown;
    std::shared_ptr<WeakState<Loader::State>> handle;
    std::shared_ptr<std::vector<std::string>> replies;
    View body(Context& context) const {
        auto& s = context.observe(shown);
        return If(*s.loader, Loader{handle, replies}, Text("elsewhere"));
    }
};

class WeakStateTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::core::ManualMainQueue::installNew(); }
    std::shared_ptr<Shown> shown = std::make_shared<Shown>();
    std::shared_ptr<WeakState<Loader::State>> handle = std::make_shared<WeakState<Loader::State>>();
    std::shared_ptr<std::vector<std::string>> replies = std::make_shared<std::vector<std::string>>();
};

TEST_F(WeakStateTest, AReplyWritesTheStateWhileTheViewLives) {
    Scene scene(LoaderHost{shown, handle, replies}, {200, 200});
    scene.runUntilIdle();
    ASSERT_TRUE(*handle);
    EXPECT_EQ(handle->get(), &scene.state<Loader>());

    scene.advance(1);
    EXPECT_EQ(*replies, (std::vector<std::string>{"written"}));
    EXPECT_TRUE(scene.findText("loaded")) << "the write re-rendered the view";
}

TEST_F(WeakStateTest, TheHandleEmptiesWhenTheViewGoesAndALateReplyWritesNothing) {
    Scene scene(LoaderHost{shown, handle, replies}, {200, 200});
    scene.runUntilIdle();
    const WeakState<Loader::State> first = *handle;
    scene.advance(0.5);

    shown->loader = false;
    scene.runUntilIdle();
    EXPECT_FALSE(first) << "the node is gone";
    EXPECT_EQ(first.get(), nullptr);

    shown->loader = true;  // a new loader, with its own state, before the first reply comes
    scene.advance(0.5);
    EXPECT_EQ(*replies, (std::vector<std::string>{"dropped"}));
    EXPECT_TRUE(scene.findText("loading")) << "the late reply did not reach the new view";
    scene.advance(1);
    EXPECT_EQ(*replies, (std::vector<std::string>{"dropped", "written"}));
}

// A view's static function makes its handle from the state alone: the same state as the
// context's handle while the node lives, empty once the node is gone; a state no node holds
// gives an empty handle.
struct StaticLoader {
    struct State : ViewState {
        view::State<int> value{this, 0};
    };
    std::shared_ptr<WeakState<State>> fromContext;
    std::shared_ptr<WeakState<State>> fromState;
    static WeakState<State> handleOf(State& state) { return WeakState<State>(state); }
    View body(State& state, Context& context) const {
        *fromContext = context.weak(state);
        *fromState = handleOf(state);
        return Text("static");
    }
};

struct StaticLoaderHost {
    std::shared_ptr<Shown> shown;
    std::shared_ptr<WeakState<StaticLoader::State>> fromContext, fromState;
    View body(Context& context) const {
        auto& s = context.observe(shown);
        return If(*s.loader, StaticLoader{fromContext, fromState}, Text("elsewhere"));
    }
};

TEST_F(WeakStateTest, AStaticFunctionsHandleFromTheStateFollowsTheNode) {
    auto fromContext = std::make_shared<WeakState<StaticLoader::State>>();
    auto fromState = std::make_shared<WeakState<StaticLoader::State>>();
    Scene scene(StaticLoaderHost{shown, fromContext, fromState}, {200, 200});
    scene.runUntilIdle();
    ASSERT_TRUE(*fromState);
    EXPECT_EQ(fromState->get(), &scene.state<StaticLoader>());
    EXPECT_EQ(fromState->get(), fromContext->get());

    const WeakState<StaticLoader::State> first = *fromState;
    shown->loader = false;
    scene.runUntilIdle();
    EXPECT_FALSE(first) << "the node is gone";
    EXPECT_EQ(first.get(), nullptr);

    StaticLoader::State byHand;
    EXPECT_FALSE(StaticLoader::handleOf(byHand)) << "no node holds it";
}

TEST_F(WeakStateTest, OnlyTheRenderingComponentsStateGivesAHandle) {
    platform::core::Console::Capture capture;
    struct Borrower {
        std::shared_ptr<bool> empty;
        struct State : ViewState {
            view::State<int> value{this, 0};
        };
        View body(State&, Context& context) const {
            static State elsewhere;
            *empty = !context.weak(elsewhere);
            return Text("b");
        }
    };
    auto empty = std::make_shared<bool>(false);
    Scene scene(Borrower{empty});
    scene.runUntilIdle();
    EXPECT_TRUE(*empty);
    EXPECT_TRUE(capture.contains("weak handle"));
}

}  // namespace
