// Controls: toggle, picker, menu, slider, link and label.
#include "platform/view/Controls.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Console.h"
#include "platform/view/Button.h"
#include "platform/view/DrawContext.h"
#include "platform/view/ForEach.h"
#include "platform/view/GeometryReader.h"
#include "platform/view/Image.h"
#include "platform/view/ListRows.h"
#include "platform/view/Node.h"
#include "platform/view/Shape.h"
#include "platform/view/Stack.h"
#include "platform/view/TagElement.h"
#include "platform/view/Text.h"

namespace platform::view {

namespace {

struct PickerStyleKey {
    using Value = PickerStyle;
    static Value defaultValue() { return PickerStyle::automatic; }
};

View switchView(bool on) {
    return ZStack(
        on ? alignment::trailing : alignment::leading,
        {Capsule().fill(on ? Color::green() : Color::gray().opacity(0.3)).frame(51, 31),
         Circle().fill(Color::white()).frame(27, 27).shadow(Color::black().opacity(0.2), 2).padding(2)});
}

struct MenuView {
    View label;
    std::vector<AlertButton> items;
    struct State : ViewState {
        view::State<bool> open{this, false};
    };
    View body(State& state, Context&) const {
        return Button([&state] { state.open = true; }, label)
            .confirmationDialog(Text(std::string()), state.open.binding(), Visibility::hidden, items);
    }
};

struct PickerView {
    View label;
    std::vector<View> options;
    std::function<bool(const std::any&)> isSelected;
    std::function<void(const std::any&)> select;

    View body(Context& context) const {
        const auto style = context.environment().get<PickerStyleKey>();
        auto select = this->select;
        switch (style) {
            case PickerStyle::segmented: {
                std::vector<View> segments;
                for (const auto& option : options) {
                    auto tag = tagValueOf(*option.element());
                    const bool on = isSelected(tag);
                    View segment = option.font(Font::footnote())
                                       .foregroundColor(Color::primary())
                                       .padding(Edge::vertical, 6)
                                       .frame({.maxWidth = infinity});
                    if (on) segment = segment.background(RoundedRectangle(7).fill(Color::white()).padding(2));
                    segments.push_back(Button([select, tag] { select(tag); }, segment));
                }
                return HStack(alignment::center, 0, segments)
                    .background(RoundedRectangle(9).fill(Color::gray().opacity(0.15)));
            }
            case PickerStyle::inline_: {
                std::vector<View> rows;
                for (const auto& option : options) {
                    auto tag = tagValueOf(*option.element());
                    rows.push_back(
                        Button([select, tag] { select(tag); },
                               HStack(alignment::center, 8,
                                      {option.foregroundColor(Color::primary()), Spacer(),
                                       isSelected(tag) ? View(Image::systemName("checkmark")) : View()})
                                   .frame({.minHeight = 44})
                                   .contentShape(Rectangle())));
                }
                return VStack(alignment::leading, 0, rows);
            }
            default: {
                std::vector<AlertButton> items;
                View current = Text(std::string());
                for (const auto& option : options) {
                    auto tag = tagValueOf(*option.element());
                    if (isSelected(tag)) current = option;
                    items.push_back(AlertButton::default_(option, [select, tag] { select(tag); }));
                }
                return HStack(
                    alignment::center, 8,
                    {label, Spacer(),
                     MenuView{HStack(alignment::center, 4, {current, Image::systemName("chevron.down")}),
                              items}});
            }
        }
    }
};

// A slider's room in a layout: the length offered along the track, however long, but never
// less than a useful length; the knob's height across. The track is filled up to the knob in
// the accent colour; a disabled slider is greyed: its fill grey, the whole of it dimmed.
class SliderFrameElement final : public ModifierElement {
  public:
    using ModifierElement::ModifierElement;
    static constexpr double kKnob = 28;
    static constexpr double kMinimumLength = 88;  // the knob and room for it to travel
    static constexpr double kDisabledOpacity = 0.5;

    std::shared_ptr<const EnvironmentValues> environment(
        const std::shared_ptr<const EnvironmentValues>& inherited) const override {
        auto copy = std::make_shared<EnvironmentValues>(*inherited);
        copy->foregroundStyle = inherited->isEnabled ? inherited->accentColor : Color::gray();
        return copy;
    }
    void draw(const Node& node, DrawContext& context) const override {
        if (node.environment().isEnabled) return ModifierElement::draw(node, context);
        cairo_push_group(context.cr);
        ModifierElement::draw(node, context);
        cairo_pop_group_to_source(context.cr);
        cairo_paint_with_alpha(context.cr, kDisabledOpacity);
    }
    bool drawsOnlyChildren() const override { return false; }
    // Its look comes from the environment (the accent colour, enabled or not).
    bool drawsLike(const Element& previous, const Node&) const override {
        return dynamic_cast<const SliderFrameElement*>(&previous);
    }

    Size sizeThatFits(Node&, const ProposedSize& p) const override {
        return {p.width ? std::max(kMinimumLength, *p.width) : kMinimumLength, kKnob};
    }
    void place(Node& node, const Rect& frame) const override {
        node.setFrame(frame);
        node.children().front()->place(frame);
    }
    std::string typeName() const override { return "SliderFrame"; }
};

}  // namespace

View detail::pickerView(View label, const std::vector<View>& options,
                        std::function<bool(const std::any&)> isSelected,
                        std::function<void(const std::any&)> select) {
    return PickerView{std::move(label), options, std::move(isSelected), std::move(select)};
}

View View::pickerStyle(PickerStyle style) const {
    return environment([style](EnvironmentValues& e) { e.set<PickerStyleKey>(style); });
}

View Toggle(Binding<bool> isOn, View label) {
    return HStack(
        alignment::center, 8,
        {std::move(label), Spacer(),
         list_rows::ownFrameControl(Button([isOn] { isOn.set(!isOn.get()); }, switchView(isOn.get()))
                                        .accessibilityIdentifier("toggle"))});
}

View Toggle(const char* titleKey, Binding<bool> isOn) {
    return Toggle(std::move(isOn), Text(titleKey));
}

View Menu(View label, std::vector<AlertButton> items) {
    return MenuView{std::move(label), std::move(items)};
}

View Slider(Binding<double> value, double lower, double upper, double step,
            std::function<void(bool)> onEditingChanged) {
    constexpr double knob = SliderFrameElement::kKnob;
    View track = GeometryReader([=](const GeometryProxy& proxy) {
        const double width = std::max(knob, proxy.size.width);
        const double span = upper > lower ? upper - lower : 1;
        const double fraction = std::clamp((value.get() - lower) / span, 0.0, 1.0);
        auto set = [=](double x) {
            double v = lower + std::clamp((x - knob / 2) / (width - knob), 0.0, 1.0) * span;
            if (step > 0) v = std::min(upper, lower + std::round((v - lower) / step) * step);
            value.set(v);
        };
        auto editing = std::make_shared<bool>(false);
        return ZStack(alignment::leading, {Capsule().fill(Color::gray().opacity(0.25)).frame(width, 4),
                                           Capsule().frame(knob / 2 + fraction * (width - knob), 4),
                                           Circle()
                                               .fill(Color::white())
                                               .shadow(Color::black().opacity(0.25), 2)
                                               .frame(knob, knob)
                                               .offset(fraction * (width - knob), 0)})
            .frame(width, knob, alignment::leading)
            .contentShape(Rectangle())
            .gesture(DragGesture{.minimumDistance = 0}
                         .onChanged([set, editing, onEditingChanged](const DragGesture::Value& v) {
                             if (!*editing && onEditingChanged) onEditingChanged(true);
                             *editing = true;
                             set(v.location.x);
                         })
                         .onEnded([set, editing, onEditingChanged](const DragGesture::Value& v) {
                             set(v.location.x);
                             *editing = false;
                             if (onEditingChanged) onEditingChanged(false);
                         }));
    });
    // Like the platform's slider, as flexible along a row as a shape: it takes what the row leaves.
    return View(std::make_shared<SliderFrameElement>(track.element())).accessibilityIdentifier("slider");
}

void openURL(const EnvironmentValues& environment, const std::string& url) {
    if (auto action = environment.object<OpenURLAction>(); action && action->open) return action->open(url);
    core::consoleLog("No handler opens ", url);
}

namespace {
struct LinkView {
    std::string titleKey;
    std::string url;
    View body(Context& context) const {
        auto environment = context.node().environmentPtr();
        auto url = this->url;
        return Button([environment, url] { openURL(*environment, url); }, Text(titleKey.c_str()));
    }
};
}  // namespace

View Link(const char* titleKey, std::string url) {
    return LinkView{titleKey, std::move(url)};
}

namespace {
struct LabelStyleKey {
    using Value = LabelStyle;
    static Value defaultValue() { return LabelStyle::automatic; }
};

struct LabelView {
    View title;
    std::string systemImage;
    View body(Context& context) const {
        switch (context.environment().get<LabelStyleKey>()) {
            case LabelStyle::iconOnly:
                return Image::systemName(systemImage);
            case LabelStyle::titleOnly:
                return title;
            default:
                return HStack(alignment::center, 8, {Image::systemName(systemImage), title});
        }
    }
};
}  // namespace

View View::labelStyle(LabelStyle style) const {
    return environment([style](EnvironmentValues& e) { e.set<LabelStyleKey>(style); });
}

View Label(const char* titleKey, const char* systemImage) {
    return LabelView{Text(titleKey), systemImage};
}

View Label(std::string title, const char* systemImage) {
    return LabelView{Text(std::move(title)), systemImage};
}

}  // namespace platform::view
