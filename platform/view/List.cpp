// Lists and forms: sections, row separators, swipe to delete, edit mode with delete controls
// and move handles.
#include "platform/view/List.h"

#include "platform/view/Button.h"
#include "platform/view/ForEach.h"
#include "platform/view/LiftedPreview.h"
#include "platform/view/ListRows.h"
#include "platform/view/ScrollView.h"
#include "platform/view/Shape.h"
#include "platform/view/Stack.h"
#include "platform/view/Text.h"
#include "platform/view/ViewGraph.h"

namespace platform::view {

namespace {

struct ListStyleKey {
    using Value = ListStyle;
    static Value defaultValue() { return ListStyle::automatic; }
};

struct RowActions {
    std::function<void(const IndexSet&)> onDelete;
    std::function<void(const IndexSet&, int)> onMove;
};

// One row of a `ForEach` with delete or move actions.
struct EditableRow {
    View content;
    int index = 0;
    int count = 0;
    std::shared_ptr<const RowActions> actions;

    struct State : ViewState {
        view::State<double> swipe{this, 0};
        view::State<bool> revealed{this, false};
    };

    View body(State& state, Context& context) const {
        auto mode = editModeOf(context.environment());
        const bool editing = mode && *context.observe(mode).isEditing;
        const bool deletes = bool(actions->onDelete), moves = bool(actions->onMove);
        auto actions = this->actions;
        const int index = this->index;
        auto remove = [actions, index, &state] {
            state.swipe = 0;
            state.revealed = false;
            if (actions->onDelete) actions->onDelete({index});
        };

        std::vector<View> row;
        if (editing && deletes)
            row.push_back(
                Button([&state] { state.revealed = !*state.revealed; },
                       ZStack({Circle().fill(Color::red()), Rectangle().fill(Color::white()).frame(11, 2)})
                           .frame(22, 22))
                    .accessibilityIdentifier(list::kDeleteControlIdentifier));
        row.push_back(content.frame({.maxWidth = infinity, .alignment = alignment::leading}));
        if (editing && moves) {
            Node* self = &context.node();
            const int count = this->count;
            auto weak = context.weak(state);
            // The row goes where the row under the pointer is.
            auto drop = [self, actions, index, count](double y) {
                const int target = list_rows::rowUnder(*self, index, count, y);
                if (target != index && actions->onMove)
                    actions->onMove({index}, target > index ? target + 1 : target);
            };
            row.push_back(
                VStack(alignment::center, 4,
                       {Rectangle().frame(18, 1.5), Rectangle().frame(18, 1.5), Rectangle().frame(18, 1.5)})
                    .foregroundColor(Color::gray())
                    .padding(8)
                    .contentShape(Rectangle())
                    .gesture(DragGesture{.minimumDistance = 2,
                                         .coordinateSpace = CoordinateSpace::global,
                                         .axis = Axis::vertical}
                                 .onChanged([self, weak, drop](const DragGesture::Value& v) {
                                     lift(*self, weak, v, drop);
                                 }))
                    .accessibilityIdentifier(list::kReorderHandleIdentifier));
        }
        View line = HStack(alignment::center, 12, row).contentShape(Rectangle()).offset(*state.swipe, 0);
        if (!deletes) return line;
        View deleteButton = Button(remove, Text(platformText("Delete"))
                                               .foregroundColor(Color::white())
                                               .padding(Edge::horizontal, 16)
                                               .frame({.maxHeight = infinity})
                                               .background(Color::red()))
                                .accessibilityIdentifier(list::kDeleteButtonIdentifier);
        if (*state.revealed) line = line.overlay(deleteButton, alignment::trailing);
        if (editing) return line;
        Node* self = &context.node();
        return line.gesture(DragGesture{.minimumDistance = 10, .axis = Axis::horizontal}
                                .onChanged([&state](const DragGesture::Value& v) {
                                    state.swipe = std::min(0.0, v.translation.width);
                                })
                                .onEnded([&state, self, remove](const DragGesture::Value& v) {
                                    const double width = std::max(1.0, self->frame().width());
                                    if (v.translation.width < -width * list::kFullSwipeFraction)
                                        return remove();
                                    state.revealed = v.translation.width < -40;
                                    state.swipe = 0;
                                }));
    }

    // The row lifted by its handle as the drag begins: drawn over the list where the pointer
    // takes it, up and down the list's column, until the pointer lets go and `drop` is told
    // where (in window points). The pointer's moves and its release come here from then on, so
    // the lift ends with the pointer even when the row has gone meanwhile.
    static void lift(Node& self, WeakState<State> weak, const DragGesture::Value& value,
                     std::function<void(double)> drop) {
        const Node* whole = list_rows::rowOf(self);
        if (!whole || !weak.get()) return;
        ViewGraph* graph = &self.graph();
        auto preview =
            std::make_shared<LiftedPreview>(LiftedPreview{whole->visualFrame(),
                                                          value.startLocation,
                                                          {value.startLocation.x, value.location.y},
                                                          std::nullopt});
        graph->setTopDrawer([self = &self, weak, preview](DrawContext& context) {
            if (!weak.get()) return;
            if (const Node* row = list_rows::rowOf(*self)) preview->draw(*row, context);
        });
        graph->setPointerCapture([graph, weak, preview, drop](int phase, Point point) {
            graph->requestRedraw();
            if (phase == 0) {
                preview->pointer.y = point.y;
                return;
            }
            // Clearing the capture destroys this function with what it holds: the drop's are
            // copied first.
            const auto row = weak;
            const auto moveRow = drop;
            graph->setPointerCapture(nullptr);
            graph->setTopDrawer(nullptr);
            if (phase == 1 && row.get()) moveRow(point.y);
        });
        graph->requestRedraw();
    }
};

// `.onDelete` / `.onMove` on a `ForEach`: its rows, each with the actions and its offset.
class EditableGroupElement final : public Element {
  public:
    EditableGroupElement(std::shared_ptr<const Element> content, std::shared_ptr<const RowActions> actions)
        : content_(std::move(content)), actions_(std::move(actions)) {}
    void appendEntries(std::vector<ChildEntry>& out, const std::string& key,
                       const std::shared_ptr<const Element>&) const override {
        for (auto& entry : rows(key)) out.push_back(std::move(entry));
    }
    void build(Node& node, bool) const override { node.reconcileChildren(rows("")); }
    const std::shared_ptr<const Element>& content() const { return content_; }
    const std::shared_ptr<const RowActions>& actions() const { return actions_; }
    bool drawsOnlyChildren() const override { return true; }
    std::string typeName() const override { return "EditableRows"; }

  private:
    std::vector<ChildEntry> rows(const std::string& key) const {
        std::vector<ChildEntry> inner;
        content_->appendEntries(inner, key, content_);
        std::vector<ChildEntry> out;
        const int count = int(inner.size());
        for (int i = 0; i < count; ++i)
            out.push_back(
                {inner[std::size_t(i)].key,
                 View(EditableRow{View(inner[std::size_t(i)].element), i, count, actions_}).element()});
        return out;
    }
    std::shared_ptr<const Element> content_;
    std::shared_ptr<const RowActions> actions_;
};

View withActions(const std::shared_ptr<const Element>& element,
                 const std::function<void(RowActions&)>& change) {
    RowActions actions;
    auto content = element;
    if (const auto* existing = dynamic_cast<const EditableGroupElement*>(element.get())) {
        actions = *existing->actions();
        content = existing->content();
    }
    change(actions);
    return View(std::make_shared<EditableGroupElement>(content, std::make_shared<const RowActions>(actions)));
}

class SectionElement final : public Element {
  public:
    SectionElement(std::shared_ptr<const Element> header, std::shared_ptr<const Element> content,
                   std::shared_ptr<const Element> footer)
        : header_(std::move(header)), content_(std::move(content)), footer_(std::move(footer)) {}
    void build(Node& node, bool) const override {
        node.reconcileChildren(
            {VStack(alignment::leading, 0, {View(header_), View(content_), View(footer_)}).element()});
    }
    bool drawsOnlyChildren() const override { return true; }
    std::string typeName() const override { return "Section"; }
    std::shared_ptr<const Element> header_, content_, footer_;
};

// `.listRowBackground(color)`: read by the list, which draws the row (or every row of the
// section) on the colour; the view itself is unchanged.
class RowBackgroundElement final : public ModifierElement {
  public:
    RowBackgroundElement(std::shared_ptr<const Element> content, Color color)
        : ModifierElement(std::move(content)), color_(std::move(color)) {}
    const Color& color() const { return color_; }
    std::string typeName() const override { return "ListRowBackground"; }

  private:
    Color color_;
};

// `.headerProminence(prominence)` on a section: read by the list.
class HeaderProminenceElement final : public ModifierElement {
  public:
    HeaderProminenceElement(std::shared_ptr<const Element> content, Prominence prominence)
        : ModifierElement(std::move(content)), prominence_(prominence) {}
    Prominence prominence() const { return prominence_; }
    std::string typeName() const override { return "HeaderProminence"; }

  private:
    Prominence prominence_;
};

// What a section asks of the rows and the header it holds.
struct SectionLook {
    std::optional<Color> rowBackground;
    Prominence prominence = Prominence::standard;
};

// The grouped list's row and page colours, and the plain list's rows, in both appearances.
Color groupedRowColor() {
    return Color::adaptive(Color::white(), Color(0x1C1C1E));
}
Color groupedPageColor() {
    return Color::adaptive(Color(0xF2F2F7), Color::black());
}
Color plainRowColor() {
    return Color::adaptive(Color::white(), Color::black());
}

bool isEmpty(const std::shared_ptr<const Element>& element) {
    std::vector<ChildEntry> entries;
    element->appendEntries(entries, "", element);
    return entries.empty();
}

class ListElement final : public Element {
  public:
    explicit ListElement(std::shared_ptr<const Element> content) : content_(std::move(content)) {}

    void build(Node& node, bool) const override {
        const ListStyle style = node.environment().get<ListStyleKey>();
        const bool inset = style == ListStyle::insetGrouped || style == ListStyle::grouped;
        std::vector<ChildEntry> entries;
        content_->appendEntries(entries, "", content_);

        std::vector<View> sections;
        std::vector<std::pair<std::string, std::shared_ptr<const Element>>> loose;
        auto flush = [&](std::vector<std::pair<std::string, std::shared_ptr<const Element>>>& rows,
                         const std::shared_ptr<const Element>& header,
                         const std::shared_ptr<const Element>& footer, const SectionLook& look) {
            if (rows.empty() && !header && !footer) return;
            std::vector<std::pair<std::string, std::shared_ptr<const Element>>> styled;
            for (std::size_t i = 0; i < rows.size(); ++i)
                styled.emplace_back(rows[i].first,
                                    rowView(rows[i].second, i + 1 == rows.size(), inset, look).element());
            View body = View(std::make_shared<detail::GroupElement>(std::move(styled)));
            View column = VStack(alignment::leading, 0, {body});
            // Each row draws its own ground, so a clear one shows the page through the rounded group.
            if (inset) column = column.cornerRadius(10).padding(Edge::horizontal, 16);
            std::vector<View> parts;
            const bool increased = look.prominence == Prominence::increased;
            if (header && !isEmpty(header))
                parts.push_back(View(header)
                                    .font(increased ? Font::title3().bold() : Font::footnote())
                                    .foregroundColor(increased ? Color::primary() : Color::gray())
                                    .padding(EdgeInsets{inset ? 16.0 : 8.0, increased ? 20.0 : 32.0, 6, 16})
                                    .frame({.maxWidth = infinity, .alignment = alignment::leading}));
            parts.push_back(column);
            if (footer && !isEmpty(footer))
                parts.push_back(View(footer)
                                    .font(Font::footnote())
                                    .foregroundColor(Color::gray())
                                    .padding(EdgeInsets{6, 32, 8, 16})
                                    .frame({.maxWidth = infinity, .alignment = alignment::leading}));
            sections.push_back(VStack(alignment::leading, 0, parts));
            rows.clear();
        };
        for (const auto& entry : entries) {
            if (const auto* section = findInModifierChain<SectionElement>(*entry.element)) {
                flush(loose, nullptr, nullptr, SectionLook{});
                SectionLook look;
                if (const auto* background = findInModifierChain<RowBackgroundElement>(*entry.element))
                    look.rowBackground = background->color();
                if (const auto* prominence = findInModifierChain<HeaderProminenceElement>(*entry.element))
                    look.prominence = prominence->prominence();
                std::vector<ChildEntry> inner;
                section->content_->appendEntries(inner, entry.key, section->content_);
                std::vector<std::pair<std::string, std::shared_ptr<const Element>>> rows;
                for (auto& e : inner) rows.emplace_back(e.key, e.element);
                flush(rows, section->header_, section->footer_, look);
            } else {
                loose.emplace_back(entry.key, entry.element);
            }
        }
        flush(loose, nullptr, nullptr, SectionLook{});
        View list = ScrollView(
            VStack(alignment::leading, inset ? 20 : 0, sections).padding(Edge::vertical, inset ? 16 : 0));
        if (inset) list = list.background(groupedPageColor());
        node.reconcileChildren({list.element()});
    }
    bool drawsOnlyChildren() const override { return true; }
    std::string typeName() const override { return "List"; }

  private:
    static View rowView(const std::shared_ptr<const Element>& row, bool last, bool inset,
                        const SectionLook& look) {
        View separator = last ? View()
                              : Rectangle()
                                    .fill(Color::gray().opacity(0.3))
                                    .frame(std::nullopt, 0.5)
                                    .padding(Edge::leading, 16);
        View line =
            list_rows::content(row)
                .padding(EdgeInsets{11, 16, 11, 16})
                .frame(
                    {.maxWidth = infinity, .minHeight = list::kRowMinHeight, .alignment = alignment::leading})
                .overlay(separator, alignment::bottom)
                .contentShape(Rectangle());
        std::optional<Color> background = look.rowBackground;
        if (const auto* own = findInModifierChain<RowBackgroundElement>(*row)) background = own->color();
        line = line.background(background ? *background : inset ? groupedRowColor() : plainRowColor());
        return list_rows::wholeRowTaps(line.accessibilityIdentifier(list::kRowIdentifier));
    }
    std::shared_ptr<const Element> content_;
};

struct EditButtonView {
    View body(Context& context) const {
        auto mode = editModeOf(context.environment());
        if (!mode) return Button([] {}, Text(platformText("Edit"))).disabled();
        const bool editing = *context.observe(mode).isEditing;
        return Button([mode] { mode->isEditing = !*mode->isEditing; },
                      editing ? Text(platformText("Done")).bold() : Text(platformText("Edit")));
    }
};

}  // namespace

std::shared_ptr<EditMode> editModeOf(const EnvironmentValues& environment) {
    return environment.object<EditMode>();
}

View List(View content) {
    return View(std::make_shared<ListElement>(content.element()));
}
View List(std::vector<View> rows) {
    return List(Group(std::move(rows)));
}
View Section(View content) {
    return Section(View(), std::move(content), View());
}
View Section(View header, View content, View footer) {
    return View(std::make_shared<SectionElement>(header.element(), content.element(), footer.element()));
}
View Form(std::vector<View> content) {
    return List(Group(std::move(content))).listStyle(ListStyle::insetGrouped);
}
View EditButton() {
    return EditButtonView{};
}

View View::onDelete(std::function<void(const std::vector<int>&)> action) const {
    return withActions(element_, [&](RowActions& a) { a.onDelete = std::move(action); });
}
View View::onMove(std::function<void(const std::vector<int>&, int)> action) const {
    return withActions(element_, [&](RowActions& a) { a.onMove = std::move(action); });
}
View View::listStyle(ListStyle style) const {
    return environment([style](EnvironmentValues& e) { e.set<ListStyleKey>(style); });
}
View View::listRowBackground(const Color& color) const {
    return View(std::make_shared<RowBackgroundElement>(element_, color));
}
View View::headerProminence(Prominence prominence) const {
    return View(std::make_shared<HeaderProminenceElement>(element_, prominence));
}

}  // namespace platform::view
