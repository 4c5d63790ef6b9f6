// Progress: the turning activity spinner and the bar filled to a value.
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/MainQueue.h"
#include "platform/view/Controls.h"
#include "platform/view/GeometryReader.h"
#include "platform/view/Node.h"
#include "platform/view/Shape.h"
#include "platform/view/Stack.h"
#include "platform/view/ViewGraph.h"

namespace platform::view {

namespace {

// The spinner turns as the platform's does: its brightest spoke steps on by one of the eight
// spokes, eight steps a second.
constexpr int kSpokes = 8;
constexpr double kStepSeconds = 1.0 / 8;

// Whether any of the node is in the window, inside the scroll views around it.
bool onScreen(const Node& node) {
    Rect shown = node.visualFrame().intersection({{0, 0}, node.graph().size()});
    for (const Node* n = node.parent(); n && shown.width() > 0 && shown.height() > 0; n = n->parent())
        if (n->element().typeName() == "ScrollView") shown = shown.intersection(n->visualFrame());
    return shown.width() > 0 && shown.height() > 0;
}

// Turns while on screen: a timer from its appearing to its disappearing steps it, and a step
// out of sight (scrolled away) draws nothing, so it asks for no frame.
struct Spinner {
    Color tint;

    struct State : ViewState {
        view::State<int> step{this, 0};
        std::unique_ptr<core::Timer> timer;
    };

    View body(State& state, Context& context) const {
        std::vector<View> spokes;
        for (int i = 0; i < kSpokes; ++i)
            spokes.push_back(Capsule()
                                 .fill(tint.opacity(0.25 + 0.75 * i / double(kSpokes - 1)))
                                 .frame(2.5, 6)
                                 .offset(0, -6)
                                 .rotationEffect(Angle::degrees(360.0 / kSpokes * i)));
        const Node* node = &context.node();
        auto weak = context.weak(state);
        return ZStack(std::move(spokes))
            .frame(20, 20)
            .rotationEffect(Angle::degrees(360.0 / kSpokes * *state.step))
            .onAppear([weak, node] {
                auto* s = weak.get();
                if (!s) return;
                s->timer = core::MainQueue::main().scheduleRepeating(kStepSeconds, [weak, node] {
                    auto* s = weak.get();
                    if (s && onScreen(*node)) s->step = (*s->step + 1) % kSpokes;
                });
            })
            .onDisappear([weak] {
                if (auto* s = weak.get()) s->timer.reset();
            });
    }
};

}  // namespace

View ProgressView() {
    return ProgressView(Color::gray());
}

View ProgressView(const Color& tint) {
    return View(Spinner{tint}).accessibilityIdentifier("progress");
}

View ProgressView(double value, double total) {
    const double fraction = total > 0 ? std::clamp(value / total, 0.0, 1.0) : 0;
    return GeometryReader([fraction](const GeometryProxy& proxy) {
               return ZStack(alignment::leading,
                             {Capsule().fill(Color::gray().opacity(0.25)).frame(proxy.size.width, 4),
                              Capsule().fill(Color::blue()).frame(proxy.size.width * fraction, 4)});
           })
        .frame(std::nullopt, 4)
        .accessibilityIdentifier("progress");
}

}  // namespace platform::view
