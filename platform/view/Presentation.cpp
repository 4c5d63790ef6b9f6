// Sheets, full-screen covers, alerts and confirmation dialogs, drawn above the whole window.
#include "platform/view/Presentation.h"

#include <algorithm>

#include "platform/core/Console.h"
#include "platform/view/Button.h"
#include "platform/view/DrawContext.h"
#include "platform/view/ForEach.h"
#include "platform/view/GestureElement.h"
#include "platform/view/Navigation.h"
#include "platform/view/Painting.h"
#include "platform/view/ScrollView.h"
#include "platform/view/Shape.h"
#include "platform/view/Stack.h"
#include "platform/view/Text.h"
#include "platform/view/ViewGraph.h"

namespace platform::view {

// Wraps a view in an element that reads a bound flag and, while it is true, gives the view's node
// a second child holding what is presented. The View modifiers pack their arguments into a Spec;
// PresentingElement::build reserves a level in the graph, adds a PresentedElement and registers
// its node. PresentedElement builds content by kind, places it against the window and paints the
// backdrop. To close, a button, backdrop tap or sheet pull calls the dismiss closure, which clears
// the flag and marks the presenting node dirty, so the next build drops the child.
AlertButton AlertButton::cancel(std::function<void()> action) {
    return {Text(platformText("Cancel")), Role::cancel, std::move(action)};
}

namespace {

enum class Kind { sheet, cover, alert, dialog };

// What one modifier call asked for. Sheets and covers fill `content`, alerts and dialogs fill
// `alert`; the callback of the other pair stays empty, so read them only after checking `kind`.
struct Spec {
    Kind kind;
    Binding<bool> isPresented;
    // Set by sheets and covers only, and may be empty.
    std::function<void()> onDismiss;
    std::function<View()> content;
    // Called again at each build of the presented node, so the Alert it returns is not kept
    // between builds.
    std::function<Alert()> alert;
    // Read for dialogs only.
    Visibility titleVisibility = Visibility::automatic;
};

// The state of a presented container: the sheet's pull under way.
struct PresentedState {
    // Null until the first build; the drag handlers do nothing before that.
    Node* node = nullptr;
    // Points the sheet's card is shifted down, never negative; back to 0 when the drag ends.
    double pull = 0;
};

// The grounds of what is presented, in both appearances: a sheet lifted above the page, a cover
// in the page's own colour, the grey of an alert and of a dialog's buttons.
Color sheetGround() {
    return Color::adaptive(Color::white(), Color(0x1C1C1E));
}
Color coverGround() {
    return Color::adaptive(Color::white(), Color::black());
}
Color alertGround() {
    return Color::adaptive(Color(0xF2F2F2), Color(0x2C2C2E));
}
Color dialogCancelGround() {
    return Color::adaptive(Color::white(), Color(0x2C2C2E));
}

// Fills the current path and, as cairo_fill does, clears it, so the caller lays a new path before
// each call.
void fill(cairo_t* cr, const Color& color, const EnvironmentValues& env) {
    setSource(cr, color, env);
    cairo_fill(cr);
}

View alertButtonLabel(const AlertButton& button) {
    View label = button.label;
    if (button.role == AlertButton::Role::destructive) label = label.foregroundColor(Color::red());
    if (button.role == AlertButton::Role::cancel) label = label.bold();
    return label;
}

// An empty list becomes one OK button without an action, which still closes the alert because the
// button handlers dismiss first. A dialog without buttons therefore shows OK as well as its added
// Cancel.
std::vector<AlertButton> buttonsOf(const Alert& alert) {
    if (!alert.buttons.empty()) return alert.buttons;
    return {AlertButton::default_(Text(platformText("OK")))};
}

// The title and message sit above a thin rule and the buttons, all in one scroll view 270 points
// wide, the same width that `place` proposes. Change the two together.
View alertView(const Alert& alert, const std::function<void()>& dismiss) {
    std::vector<View> texts{alert.title.font(Font::headline()).multilineTextAlignment(TextAlignment::center)};
    if (alert.message)
        texts.push_back(alert.message->font(Font::footnote()).multilineTextAlignment(TextAlignment::center));
    auto buttons = buttonsOf(alert);
    std::vector<View> row;
    for (const auto& button : buttons)
        row.push_back(Button(
            [dismiss, action = button.action] {
                // The flag is cleared before the action runs, so an action that sets it again, to
                // show the next alert, is not undone by this dismissal.
                dismiss();
                if (action) action();
            },
            alertButtonLabel(button).frame({.maxWidth = infinity, .minHeight = 44})));
    // Exactly two buttons share one row; one, three or more are stacked. Either way they keep the
    // order given, with cancel not moved.
    View actions =
        buttons.size() == 2 ? HStack(alignment::center, 0, row) : VStack(alignment::center, 0, row);
    return FittedScrollView(
               VStack(alignment::center, 0,
                      {VStack(alignment::center, 4, texts).padding(16),
                       Rectangle().fill(Color::gray().opacity(0.3)).frame(std::nullopt, 0.5), actions}))
        .frame(270)
        .background(RoundedRectangle(14).fill(alertGround()));
}

// Splits the buttons in two: those of the cancel role leave the list for a separate card below,
// the others become rows under the optional title. The message belongs to the title block, so
// hiding the title hides both.
View dialogView(const Alert& dialog, bool showTitle, const std::function<void()>& dismiss) {
    std::vector<View> rows;
    if (showTitle) {
        std::vector<View> texts{dialog.title.font(Font::footnote()).bold()};
        if (dialog.message) texts.push_back(dialog.message->font(Font::footnote()));
        rows.push_back(VStack(alignment::center, 4, texts).foregroundColor(Color::gray()).padding(12));
    }
    std::optional<AlertButton> cancel;
    for (const auto& button : buttonsOf(dialog)) {
        if (button.role == AlertButton::Role::cancel) {
            // With several cancel buttons the last one replaces those before it, and only that one
            // is shown.
            cancel = button;
            continue;
        }
        rows.push_back(Button(
            [dismiss, action = button.action] {
                dismiss();
                if (action) action();
            },
            alertButtonLabel(button).frame({.maxWidth = infinity, .minHeight = 56})));
    }
    // A dialog always has a way out: without a cancel button of its own it gets the standard one,
    // which has no action and just dismisses.
    if (!cancel) cancel = AlertButton::cancel();
    View cancelButton = Button(
                            [dismiss, action = cancel->action] {
                                dismiss();
                                if (action) action();
                            },
                            alertButtonLabel(*cancel).frame({.maxWidth = infinity, .minHeight = 56}))
                            .background(RoundedRectangle(14).fill(dialogCancelGround()));
    // Too many for the window, the title and the actions scroll above the cancel button.
    return VStack(alignment::center, 8,
                  {FittedScrollView(VStack(alignment::center, 0, rows))
                       .background(RoundedRectangle(14).fill(alertGround())),
                   cancelButton});
}

// What is presented: a backdrop over the window and the sheet, cover, alert or dialog on it.
class PresentedElement final : public GestureElement {
  public:
    // The base class is initialised before the members, so makeDrag copies `dismiss` and reads
    // `presented` before they are moved from. The body must use the members, as the parameters are
    // empty by then.
    PresentedElement(std::shared_ptr<const Spec> presented, std::function<void()> dismiss,
                     std::shared_ptr<std::shared_ptr<PresentedState>> relay)
        : GestureElement(nullptr, makeDrag(relay, dismiss, presented->kind == Kind::sheet)),
          presented_(std::move(presented)),
          dismiss_(std::move(dismiss)),
          relay_(std::move(relay)) {
        // A tap on the dimmed window around a dialog cancels it.
        if (presented_->kind == Kind::dialog) tap_ = TapGesture{1, dismiss_};
    }
    // The presentation kind is part of the view kind, so a sheet and an alert count as different
    // although they share this class.
    ViewKind makeKind() const override { return ViewKind(typeid(*this), int(presented_->kind)); }
    bool drawsAboveTheTree() const override { return true; }

    // Works on a copy, so the dismiss action reaches only what is presented and the presenter's
    // own environment stays as it was.
    std::shared_ptr<const EnvironmentValues> environment(
        const std::shared_ptr<const EnvironmentValues>& inherited) const override {
        auto copy = std::make_shared<EnvironmentValues>(*inherited);
        copy->setObject<DismissAction>(std::make_shared<DismissAction>(dismiss_));
        return copy;
    }
    void build(Node& node, bool mounting) const override {
        if (mounting) node.setStorage(std::make_unique<Storage>());
        // Storage is made only on mounting, so the pull outlasts later builds. Each build brings a
        // new element with a new, empty relay, which has to be pointed at this same state or the
        // new element's drag handlers would find nothing.
        auto& state = node.storage<Storage>()->state;
        state->node = &node;
        *relay_ = state;
        View content;
        switch (presented_->kind) {
            case Kind::sheet:
            case Kind::cover:
                // Taller than the card or the window, the content scrolls inside it.
                content = FittedScrollView(presented_->content ? presented_->content() : View());
                break;
            case Kind::alert:
                content = alertView(presented_->alert(), dismiss_);
                break;
            case Kind::dialog: {
                Alert dialog = presented_->alert();
                content = dialogView(dialog, presented_->titleVisibility == Visibility::visible, dismiss_);
                break;
            }
        }
        // There is one child for each kind; place, draw and hitTest rely on it being at index 0.
        node.reconcileChildren(std::vector<ChildEntry>{{"content", content.element()}});
    }
    Size sizeThatFits(Node&, const ProposedSize& p) const override {
        return {p.width.value_or(0), p.height.value_or(0)};
    }
    void place(Node& node, const Rect& frame) const override {
        // The frame must be set first, because card() computes the sheet's rectangle from it.
        node.setFrame(frame);
        Node& content = *node.children()[0];
        switch (presented_->kind) {
            case Kind::sheet:
                content.place(card(node));
                break;
            case Kind::cover:
                content.place(frame);
                break;
            // An alert or a dialog taller than the window keeps clear of its top as a sheet's card
            // does (an alert of its bottom too), and its content scrolls inside.
            case Kind::alert: {
                // Measured at 270 points wide with free height, then capped and centred. In a
                // window 844 high the cap is 844 - 88 = 756, so an alert wanting 900 gets 756 and
                // starts at 422 - 378 = 44.
                Size s = content.sizeThatFits({270, std::nullopt});
                s.height =
                    std::min(s.height, std::max(0.0, frame.height() - 2 * presentation::kSheetTopInset));
                content.place({{frame.midX() - s.width / 2, frame.midY() - s.height / 2}, s});
                break;
            }
            case Kind::dialog: {
                const double width = frame.width() - 16;
                // Leaves the top inset and an 8 point bottom margin. In a window 844 high, room is
                // 844 - 44 - 8 = 792, and a dialog that fills it starts at 844 - 792 - 8 = 44. A
                // shorter one stays at the bottom.
                const double room = std::max(0.0, frame.height() - presentation::kSheetTopInset - 8);
                const double height = std::min(content.sizeThatFits({width, std::nullopt}).height, room);
                content.place({{frame.minX() + 8, frame.maxY() - height - 8}, {width, height}});
                break;
            }
        }
    }
    void draw(const Node& node, DrawContext& context) const override {
        cairo_t* cr = context.cr;
        const Rect& f = node.frame();
        const auto& env = node.environment();
        // A cover paints the whole window in its own ground below, so it needs no dimming. Alerts
        // and dialogs bring their grounds as backgrounds of their content, so only the dimming is
        // painted for them here.
        if (presented_->kind != Kind::cover) {
            cairo_rectangle(cr, f.minX(), f.minY(), f.width(), f.height());
            fill(cr, Color::black().opacity(presented_->kind == Kind::sheet ? 0.3 : 0.2), env);
        }
        if (presented_->kind == Kind::sheet) {
            cairo_new_path(cr);
            RoundedRectangle(10).path(card(node)).addTo(cr);
            fill(cr, sheetGround(), env);
        } else if (presented_->kind == Kind::cover) {
            cairo_rectangle(cr, f.minX(), f.minY(), f.width(), f.height());
            fill(cr, coverGround(), env);
        }
        drawNode(*node.children()[0], context);
    }
    // Never returns null: a point that misses the content lands on the container itself. That is
    // how a dialog's backdrop gets its tap and a sheet its pull.
    const Node* hitTest(const Node& node, Point point) const override {
        if (const Node* hit = hitTestNode(*node.children()[0], point)) return hit;
        return &node;
    }
    // Modal, it takes the wheel and the touchpad's movement that nothing inside it took (a
    // scroll view of its own takes them first), as it takes a drag: scroll input goes from the
    // view under the pointer to its ancestors, and the presenter's are among them (the page's
    // scroll view around the row that opened a menu), which must not move while it shows.
    bool takeScroll(const Node&, const ScrollInput&) const override { return true; }
    std::optional<std::string> accessibilityIdentifier() const override {
        switch (presented_->kind) {
            case Kind::sheet:
                return presentation::kSheetIdentifier;
            case Kind::cover:
                return presentation::kCoverIdentifier;
            case Kind::alert:
                return presentation::kAlertIdentifier;
            case Kind::dialog:
                return presentation::kDialogIdentifier;
        }
        return std::nullopt;
    }
    std::string typeName() const override { return "Presented"; }

  private:
    struct Storage final : NodeStorage {
        std::shared_ptr<PresentedState> state = std::make_shared<PresentedState>();
    };
    // The pull moves the card without shrinking it. In a window 844 high, a pull of 100 puts the
    // top at 144 and keeps the height at 800, so the lowest 100 points slide out of the window.
    Rect card(const Node& node) const {
        const Rect& f = node.frame();
        const double top = presentation::kSheetTopInset + node.storage<Storage>()->state->pull;
        return {{f.minX(), f.minY() + top},
                {f.width(), std::max(0.0, f.height() - presentation::kSheetTopInset)}};
    }
    // A sheet follows a pull downwards and closes when pulled far enough, or flung.
    static DragGesture makeDrag(const std::shared_ptr<std::shared_ptr<PresentedState>>& relay,
                                std::function<void()> dismiss, bool enabled) {
        DragGesture drag;
        if (!enabled) return drag;
        std::weak_ptr<std::shared_ptr<PresentedState>> weak = relay;
        drag.changed = [weak](const DragGesture::Value& v) {
            auto r = weak.lock();
            if (!r || !*r || !(*r)->node) return;
            (*r)->pull = std::max(0.0, v.translation.height);
            (*r)->node->markDirty(Transaction::current());
        };
        drag.ended = [weak, dismiss](const DragGesture::Value& v) {
            auto r = weak.lock();
            if (!r || !*r || !(*r)->node) return;
            auto& s = **r;
            // In a window 844 high this is 800, so a pull beyond 240 closes the sheet, as does one
            // let go earlier whose predicted end lies beyond 400. The minimum of 1 keeps both
            // thresholds above zero in a tiny window.
            const double height = std::max(1.0, s.node->frame().height() - presentation::kSheetTopInset);
            // Reset before the decision, so a pull that was too short puts the card back in its
            // resting place.
            s.pull = 0;
            s.node->markDirty(Transaction::current());
            if (v.translation.height > height * presentation::kSwipeDismissFraction ||
                v.predictedEndTranslation.height > height * 0.5)
                dismiss();
        };
        return drag;
    }

    std::shared_ptr<const Spec> presented_;
    std::function<void()> dismiss_;
    std::shared_ptr<std::shared_ptr<PresentedState>> relay_;
};

// Counts the presented containers among the ancestors: 0 for a view on the page, 1 for one inside
// a sheet, 2 for one inside an alert shown from that sheet. This works because presented nodes are
// children of their presenter.
int presentationLevel(const Node& node) {
    int level = 0;
    for (const Node* n = node.parent(); n; n = n->parent())
        if (dynamic_cast<const PresentedElement*>(&n->element())) ++level;
    return level;
}

// The view that presents: its content in place, and what it presents above the window.
class PresentingElement final : public ModifierElement {
  public:
    PresentingElement(std::shared_ptr<const Element> content, std::shared_ptr<const Spec> presented)
        : ModifierElement(std::move(content)), presented_(std::move(presented)) {}
    // Includes the structural kind of the wrapped content, so a change there changes this
    // element's kind too.
    ViewKind makeKind() const override {
        return ViewKind(typeid(*this), int(presented_->kind), content_->structuralKind());
    }

    // Decides whether to present, reconciles one or two children and reports the result to the
    // graph. The order matters: the level is reserved before the child is made, and the child must
    // exist before its node can be registered.
    void build(Node& node, bool mounting) const override {
        if (mounting) node.setStorage(std::make_unique<Storage>());
        auto* storage = node.storage<Storage>();
        *storage->self = &node;
        const int level = presentationLevel(node);
        bool shown = presented_->isPresented.get();
        // The graph is asked only when the flag is true. On refusal the flag stays true, so a
        // later build asks again.
        if (shown && !node.graph().reservePresentation(node, level)) {
            // Logs once for each spell of waiting; the mark is cleared when the presentation is
            // shown or its flag goes false.
            if (!storage->refused)
                core::consoleLog("A presentation is already shown at this level; this one waits");
            storage->refused = true;
            shown = false;
        } else {
            storage->refused = false;
        }
        std::vector<ChildEntry> entries{{"content", content_}};
        if (shown) {
            // The closure may outlive this node, so it holds the node pointer weakly; after the
            // storage is gone it still clears the flag but marks nothing.
            std::weak_ptr<Node*> self = storage->self;
            auto flag = presented_->isPresented;
            auto dismiss = [self, flag] {
                flag.set(false);
                if (auto s = self.lock(); s && *s) (*s)->markDirty(Transaction::current());
            };
            entries.push_back(
                {"presented", std::make_shared<PresentedElement>(
                                  presented_, dismiss, std::make_shared<std::shared_ptr<PresentedState>>())});
        }
        node.reconcileChildren(std::move(entries));
        node.graph().setPresentation(node, shown ? node.children()[1].get() : nullptr, level);
        // Runs on the change from shown to not shown, whoever cleared the flag, and only after the
        // render. A presentation that was refused and never shown does not trigger it.
        if (storage->wasShown && !shown && presented_->onDismiss) node.runAfterRender(presented_->onDismiss);
        storage->wasShown = shown;
    }
    // The graph was given raw pointers to this node and its child, so the registration is
    // withdrawn as the node goes.
    void willUnmount(Node& node) const override { node.graph().setPresentation(node, nullptr, 0); }
    Size sizeThatFits(Node& node, const ProposedSize& p) const override {
        return node.children()[0]->sizeThatFits(p);
    }
    double layoutPriority(const Node& node) const override {
        return node.children()[0]->element().layoutPriority(*node.children()[0]);
    }
    // The wrapped content takes the frame given by the parent, while the presented child gets the
    // whole window from the origin, wherever the presenter lies.
    void place(Node& node, const Rect& frame) const override {
        node.setFrame(frame);
        node.children()[0]->place(frame);
        if (node.children().size() > 1) node.children()[1]->place({{0, 0}, node.graph().size()});
    }
    // Leaves out the presented child, which declares that it draws above the tree and is
    // registered with the graph for that; hitTest leaves it out in the same way.
    void draw(const Node& node, DrawContext& context) const override {
        drawNode(*node.children()[0], context);
    }
    const Node* hitTest(const Node& node, Point point) const override {
        return hitTestNode(*node.children()[0], point);
    }
    std::string typeName() const override { return "Presenting"; }

  private:
    struct Storage final : NodeStorage {
        // Points back to the node and is refreshed at each build; dismiss closures hold it weakly.
        std::shared_ptr<Node*> self = std::make_shared<Node*>(nullptr);
        // Whether the last build presented, not whether the flag was true.
        bool wasShown = false;
        bool refused = false;
    };
    std::shared_ptr<const Spec> presented_;
};

// The Spec becomes shared and constant here, as the presenting element and each presented element
// it builds hold the same one.
View presenting(const std::shared_ptr<const Element>& content, Spec presented) {
    return View(
        std::make_shared<PresentingElement>(content, std::make_shared<const Spec>(std::move(presented))));
}

}  // namespace

View View::sheet(Binding<bool> isPresented, std::function<View()> content) const {
    return sheet(std::move(isPresented), nullptr, std::move(content));
}

View View::sheet(Binding<bool> isPresented, std::function<void()> onDismiss,
                 std::function<View()> content) const {
    return presenting(
        element_, Spec{Kind::sheet, std::move(isPresented), std::move(onDismiss), std::move(content), {}});
}

View View::fullScreenCover(Binding<bool> isPresented, std::function<void()> onDismiss,
                           std::function<View()> content) const {
    return presenting(
        element_, Spec{Kind::cover, std::move(isPresented), std::move(onDismiss), std::move(content), {}});
}

View View::alert(Binding<bool> isPresented, std::function<Alert()> content) const {
    return presenting(element_, Spec{Kind::alert, std::move(isPresented), {}, {}, std::move(content)});
}

// The Alert is captured by value, so it lasts as long as the Spec. `this->` is needed because the
// local variable hides the method of the same name.
View View::alert(View title, Binding<bool> isPresented, std::vector<AlertButton> actions,
                 std::optional<View> message) const {
    Alert alert{std::move(title), std::move(message), std::move(actions)};
    return this->alert(std::move(isPresented), [alert] { return alert; });
}

View View::confirmationDialog(View title, Binding<bool> isPresented, Visibility titleVisibility,
                              std::vector<AlertButton> actions, std::optional<View> message) const {
    Alert dialog{std::move(title), std::move(message), std::move(actions)};
    // A dialog travels in the `alert` callback, and its kind selects the layout. Without the next
    // line the title visibility would stay automatic, which build treats like hidden: only
    // `visible` shows the title.
    Spec presented{Kind::dialog, std::move(isPresented), {}, {}, [dialog] { return dialog; }};
    presented.titleVisibility = titleVisibility;
    return presenting(element_, std::move(presented));
}

}  // namespace platform::view
