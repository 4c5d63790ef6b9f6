#pragma once

#include <any>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "platform/observe/Publisher.h"
#include "platform/view/Alignment.h"
#include "platform/view/Element.h"
#include "platform/view/EnvironmentValues.h"
#include "platform/view/Gestures.h"
#include "platform/view/Identity.h"
#include "platform/view/Transaction.h"

namespace platform::observe {
template <typename T>
class Published;
}  // namespace platform::observe

namespace platform::view {

class AnyTransition;
class Shape;
class View;
template <typename T>
class Binding;
struct ToolbarItem;
struct TabViewStyle;
struct Alert;
struct AlertButton;
enum class Visibility;
struct IndexViewStyle;
enum class NavigationBarTitleDisplayMode;
enum class ListStyle;
enum class Prominence;
enum class KeyboardType;
enum class TextContentType;
enum class TextInputAutocapitalization;
enum class PickerStyle;
enum class LabelStyle;
class ItemProvider;
class DropDelegate;

// A user-defined view (a component): a struct with inputs and a `body`. See README.md.
template <typename C>
concept Component = !std::is_base_of_v<View, C> && (requires { &C::body; });

enum class ContentMode { fit, fill };
enum class RedactionReason { placeholder };

// A frame with minimum, ideal and maximum lengths; absent ones follow the content.
struct FlexibleFrame {
    std::optional<double> minWidth = std::nullopt, idealWidth = std::nullopt, maxWidth = std::nullopt;
    std::optional<double> minHeight = std::nullopt, idealHeight = std::nullopt, maxHeight = std::nullopt;
    Alignment alignment = alignment::center;
    friend bool operator==(const FlexibleFrame&, const FlexibleFrame&) = default;
};

// A view value: a cheap, immutable description that a parent re-creates at every render.
// Modifiers return new values that wrap this one, innermost first:
//
//     Text("components_clock").font(Font::footnote()).bold().foregroundColor(Color::white())
//
// A default-constructed View is the empty view.
class View {
  public:
    View();
    explicit View(std::shared_ptr<const Element> element) : element_(std::move(element)) {}
    // A component value becomes a view; its state lives in the node that shows it.
    template <Component C>
    View(C component);  // NOLINT: implicit on purpose, so components sit in child lists

    const std::shared_ptr<const Element>& element() const { return element_; }

    // Layout.
    View frame(std::optional<double> width, std::optional<double> height = std::nullopt,
               Alignment alignment = alignment::center) const;
    View frame(const FlexibleFrame& frame) const;
    View padding(double length = 16) const;
    View padding(Edge edges, double length = 16) const;
    View padding(const EdgeInsets& insets) const;
    View background(const View& background, Alignment alignment = alignment::center) const;
    View background(const Color& color) const;
    View overlay(const View& overlay, Alignment alignment = alignment::center) const;
    View overlay(const Color& color) const;
    View offset(double x, double y = 0) const;
    View offset(Size size) const { return offset(size.width, size.height); }
    View fixedSize(bool horizontal = true, bool vertical = true) const;
    View layoutPriority(double priority) const;
    View aspectRatio(std::optional<double> ratio = std::nullopt, ContentMode mode = ContentMode::fit) const;
    View scaledToFit() const { return aspectRatio(std::nullopt, ContentMode::fit); }
    View scaledToFill() const { return aspectRatio(std::nullopt, ContentMode::fill); }
    View zIndex(double value) const;

    // Drawing effects.
    View opacity(double value) const;
    View hidden() const;
    View clipped() const;
    View clipShape(const Shape& shape) const;
    View cornerRadius(double radius) const;
    View mask(const View& mask) const;
    View shadow(const Color& color = Color::black().opacity(0.33), double radius = 5, double x = 0,
                double y = 0) const;
    View blur(double radius) const;
    View colorInvert() const;
    View rotationEffect(Angle angle, UnitPoint anchor = UnitPoint::center()) const;
    View scaleEffect(double scale, UnitPoint anchor = UnitPoint::center()) const;
    View scaleEffect(double x, double y, UnitPoint anchor) const;

    // Text and colour, for this view and everything inside it.
    View font(const Font& font) const;
    View bold(bool active = true) const;
    View fontWeight(FontWeight weight) const;
    View monospacedDigit() const;
    View foregroundColor(const Color& color) const;
    View foregroundStyle(const ShapeStyle& style) const;
    View accentColor(const Color& color) const;
    View lineLimit(std::optional<int> lines) const;
    View minimumScaleFactor(double factor) const;
    View multilineTextAlignment(TextAlignment alignment) const;
    View truncationMode(TruncationMode mode) const;
    View dynamicTypeSize(DynamicTypeSize size) const;
    View dynamicTypeSize(DynamicTypeSizeRange range) const;
    View preferredColorScheme(ColorScheme scheme) const;
    View redacted(RedactionReason reason) const;
    View redacted(bool placeholder) const;
    View unredacted() const;
    View disabled(bool disabled = true) const;
    View environment(std::function<void(EnvironmentValues&)> change) const;
    template <typename T>
    View environmentObject(std::shared_ptr<T> object) const {
        return environment([object](EnvironmentValues& e) { e.setObject<T>(object); });
    }

    // Input.
    View contentShape(const Shape& shape) const;
    View allowsHitTesting(bool enabled) const;
    View onTapGesture(std::function<void()> action) const { return onTapGesture(1, std::move(action)); }
    View onTapGesture(int count, std::function<void()> action) const;
    View onLongPressGesture(std::function<void()> action) const {
        return onLongPressGesture(0.5, std::move(action));
    }
    View onLongPressGesture(double minimumDuration, std::function<void()> action) const;
    View gesture(const DragGesture& gesture) const;
    View gesture(const LongPressGesture& gesture) const;
    View gesture(const TapGesture& gesture) const;
    // A pinch and the wheel go to the innermost view under the pointer that takes them.
    View gesture(const MagnificationGesture& gesture) const;
    View gesture(const ScrollWheelGesture& gesture) const;
    // Names this view's frame as a coordinate space for the drags inside.
    View coordinateSpace(std::string name) const;
    // A drag with a mask: which of it and the gestures inside stay on.
    View gesture(const DragGesture& gesture, GestureMask mask) const;
    // A drag that wins over the gestures inside this view, or runs alongside whichever wins.
    View highPriorityGesture(const DragGesture& gesture) const;
    View simultaneousGesture(const DragGesture& gesture) const;
    // Lists: the rows of a `ForEach` delete and move (see List.h); the style of the lists inside.
    View onDelete(std::function<void(const std::vector<int>&)> action) const;
    View onMove(std::function<void(const std::vector<int>&, int)> action) const;
    View listStyle(ListStyle style) const;
    // Lists: what a row is drawn on, given to the row or to its section (for every row in it),
    // and how much a section's header stands out, given to the section.
    View listRowBackground(const Color& color) const;
    View headerProminence(Prominence prominence) const;
    // Drag and drop: a long press lifts the view (its preview clipped to `previewShape` when
    // given) carrying what `data` provides; drop targets of the given types react through
    // their delegate while it moves over them, and the one under the finger takes the drop.
    View onDrag(std::function<ItemProvider()> data) const;
    View onDrag(std::function<ItemProvider()> data, const Shape& previewShape) const;
    // The same, telling the source when the drag ends: whether a target took the drop (its
    // `performDrop` returned true), or false when the finger left it outside every target.
    View onDrag(std::function<ItemProvider()> data, const Shape& previewShape,
                std::function<void(bool accepted)> ended) const;
    View onDrop(std::vector<std::string> types, std::shared_ptr<DropDelegate> delegate) const;
    // The window has no safe-area insets (no notch, no home indicator, and the keyboard does
    // not push views up): content already reaches every edge, so this changes nothing.
    View ignoresSafeArea(Edge edges = Edge::all) const;
    // Pull-to-refresh for the scroll views and lists inside.
    View refreshable(std::function<void()> action) const;

    // Animation. Changes beneath animate with `animation` in a render where `value` differs
    // from the previous render's (`std::nullopt` turns animation off there); without a value,
    // every change beneath animates. `transition` is how the view enters and leaves.
    template <typename T>
    View animation(std::optional<Animation> animation, const T& value) const;
    View animation(std::optional<Animation> animation) const;
    View transition(const AnyTransition& transition) const;

    // Navigation: what the enclosing page shows in its bar.
    View navigationTitle(const char* titleKey) const;
    View navigationTitle(std::string verbatim) const;
    View navigationBarTitleDisplayMode(NavigationBarTitleDisplayMode mode) const;
    View navigationBarHidden(bool hidden = true) const;
    View navigationBarBackButtonHidden(bool hidden = true) const;
    View toolbar(std::vector<ToolbarItem> items) const;

    // Presentations over the whole window, one at a time at each level (a sheet may present
    // another). Shown while the flag is true; a swipe down, the presented view's dismiss action
    // or a button clears it; `onDismiss` runs when it is gone. The content is built when shown.
    View sheet(Binding<bool> isPresented, std::function<View()> content) const;
    View sheet(Binding<bool> isPresented, std::function<void()> onDismiss,
               std::function<View()> content) const;
    template <typename T>
    View sheet(Binding<std::optional<T>> item, std::function<void()> onDismiss,
               std::function<View(const T&)> content) const;
    View fullScreenCover(Binding<bool> isPresented, std::function<void()> onDismiss,
                         std::function<View()> content) const;
    View alert(Binding<bool> isPresented, std::function<Alert()> content) const;
    View alert(View title, Binding<bool> isPresented, std::vector<AlertButton> actions,
               std::optional<View> message = std::nullopt) const;
    View confirmationDialog(View title, Binding<bool> isPresented, Visibility titleVisibility,
                            std::vector<AlertButton> actions,
                            std::optional<View> message = std::nullopt) const;

    // Text entry, for the fields inside: keyboard, content type, capitalisation, what return
    // does, and a flag that follows (and moves) the focus.
    View keyboardType(KeyboardType type) const;
    View textContentType(TextContentType type) const;
    View textInputAutocapitalization(TextInputAutocapitalization mode) const;
    View onSubmit(std::function<void()> action) const;
    View focused(Binding<bool> isFocused) const;
    template <typename T>
    View focused(Binding<std::optional<T>> focus, T value) const;
    // Searching: a search field over the content, bound to the text and to whether searching
    // is under way (the field focused).
    View searchable(Binding<std::string> text, Binding<bool> isPresented,
                    const char* promptKey = "Search") const;
    View searchable(Binding<std::string> text, const char* promptKey = "Search") const;
    // The field sits in a drawer under the navigation bar; with `alwaysDisplayed` it stays
    // shown while the content scrolls (the only way it is shown here).
    View searchable(Binding<std::string> text, Binding<bool> isPresented, bool alwaysDisplayed,
                    const char* promptKey) const;

    // Tabs and choices: the value that names this view in a tab view or a picker, the item of
    // the tab bar, the style of the tab view.
    template <typename T>
    View tag(const T& value) const {
        if constexpr (std::is_enum_v<T>)
            return tagged("e" + std::to_string(static_cast<long long>(value)), std::any(value));
        else
            return tagged(identityOf(value), std::any(value));
    }
    View tabItem(View item) const;
    View pickerStyle(PickerStyle style) const;
    View labelStyle(LabelStyle style) const;
    View tabViewStyle(const TabViewStyle& style) const;
    View indexViewStyle(const IndexViewStyle& style) const;

    // Identity and inspection.
    template <typename T>
    View id(const T& value) const {
        return identified(identityOf(value));
    }
    View accessibilityIdentifier(std::string identifier) const;

    // Lifecycle.
    View onAppear(std::function<void()> action) const;
    View onDisappear(std::function<void()> action) const;
    // Runs `action` after appearing, from the main queue; cancelled when the view goes first.
    View task(std::function<void()> action) const;
    // Runs `action` with the new value when `value` differs from the one of the previous render.
    template <typename T>
    View onChange(const T& value, std::function<void(const std::type_identity_t<T>&)> action) const;
    // Runs `action` on each value the publisher delivers while the view is in the tree.
    template <typename P>
    View onReceive(std::shared_ptr<P> publisher, std::function<void(const typename P::Output&)> action) const;
    // As `onReceive`, but what comes while the view is not shown in the window (scrolled away,
    // on a page off screen, another tab, a covered page) waits: a clock's or a sensor's ticks,
    // so that a view out of sight changes nothing and asks for no frame. Only the last value
    // that came meanwhile is kept; the view acts on it once it is shown again.
    template <typename P>
    View onReceiveWhileShown(std::shared_ptr<P> publisher,
                             std::function<void(const typename P::Output&)> action) const;
    // The same for a published field of a model the view keeps while it lives
    // (`.onReceive(settings, &UserSettings::moveToDashboard, action)`). Like every subscriber of
    // a published field, the action runs before the field stores the new value.
    template <typename M, typename Owner, typename T>
    requires std::derived_from<M, Owner> View
    onReceive(std::shared_ptr<M> model, observe::Published<T> Owner::*field,
              std::function<void(const std::type_identity_t<T>&)> action)
    const;
    // The same for a publisher that outlives the view, used in place (a notification centre's
    // publisher, a field of an app-wide model).
    template <typename P>
    requires std::derived_from<P, observe::Publisher<typename P::Output>> View
    onReceive(P& publisher, std::function<void(const typename P::Output&)> action)
    const;

  private:
    View identified(std::string identity) const;
    View tagged(std::string identity, std::any value) const;

    std::shared_ptr<const Element> element_;
};

}  // namespace platform::view

#include "platform/view/AnimationModifiers.h"
#include "platform/view/Component.h"
#include "platform/view/EventModifiers.h"
#include "platform/view/PresentationModifiers.h"
