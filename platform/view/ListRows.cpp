// A list row's hit area and the row under the pointer of a move.
#include "platform/view/ListRows.h"

#include <algorithm>
#include <vector>

#include "platform/view/GestureElement.h"
#include "platform/view/Node.h"

namespace platform::view::list_rows {

namespace {

class RowContentElement final : public ModifierElement {
  public:
    using ModifierElement::ModifierElement;
    std::string typeName() const override { return "ListRowContent"; }
};

class OwnFrameControlElement final : public ModifierElement {
  public:
    using ModifierElement::ModifierElement;
    std::string typeName() const override { return "OwnFrameControl"; }
};

const GestureElement* gestureOf(const Node& node) {
    return dynamic_cast<const GestureElement*>(&node.element());
}

bool isButton(const Node& node) {
    const auto* gesture = gestureOf(node);
    return gesture && gesture->tap() && gesture->highlightsWhenPressed();
}

const Node* findContent(const Node& node) {
    if (dynamic_cast<const RowContentElement*>(&node.element())) return &node;
    for (const auto& child : node.children())
        if (const Node* found = findContent(*child)) return found;
    return nullptr;
}

// The views of a subtree that take a tap (buttons, links, tap gestures), not looking inside one.
void collectTapTakers(const Node& node, std::vector<const Node*>& out) {
    const auto* gesture = gestureOf(node);
    if ((gesture && gesture->tap()) || dynamic_cast<const OwnFrameControlElement*>(&node.element())) {
        out.push_back(&node);
        return;
    }
    for (const auto& child : node.children()) collectTapTakers(*child, out);
}

// What the row's taps go to: the row's content when it takes taps itself (down through the
// views that hold only it: a button, or a stack with a tap gesture), else the one button (or
// link) in it, beside an icon, texts and spacers that take none. A row with two controls has
// none of its own.
const Node* rowButton(const Node& row) {
    const Node* content = findContent(row);
    for (const Node* node = content; node;) {
        if (const auto* gesture = gestureOf(*node); gesture && gesture->tap()) return node;
        node = node->children().size() == 1 ? node->children().front().get() : nullptr;
    }
    if (!content) return nullptr;
    std::vector<const Node*> takers;
    collectTapTakers(*content, takers);
    return takers.size() == 1 && isButton(*takers.front()) ? takers.front() : nullptr;
}

bool isWithin(const Node* node, const Node* ancestor) {
    for (; node; node = node->parent())
        if (node == ancestor) return true;
    return false;
}

class WholeRowTapsElement final : public ModifierElement {
  public:
    using ModifierElement::ModifierElement;
    const Node* hitTest(const Node& node, Point point) const override {
        const Node* hit = Element::hitTest(node, point);
        if (!hit) return nullptr;
        const Node* button = rowButton(node);
        if (!button || isWithin(hit, button)) return hit;
        // A control of the row's own (a delete control, a move handle) keeps its touch; the
        // gestures around the button (the row's swipe) still see it.
        for (const Node* n = hit; n && n != &node; n = n->parent())
            if (gestureOf(*n) && !isWithin(button, n)) return hit;
        return button;
    }
    std::string typeName() const override { return "ListRow"; }
};

}  // namespace

View content(std::shared_ptr<const Element> row) {
    return View(std::make_shared<RowContentElement>(std::move(row)));
}

View ownFrameControl(View control) {
    return View(std::make_shared<OwnFrameControlElement>(control.element()));
}

View wholeRowTaps(View line) {
    return View(std::make_shared<WholeRowTapsElement>(line.element()));
}

const Node* rowOf(const Node& rowContent) {
    const Node* row = &rowContent;
    while (row && !dynamic_cast<const WholeRowTapsElement*>(&row->element())) row = row->parent();
    return row;
}

int rowUnder(const Node& rowContent, int index, int count, double y) {
    const Node* row = rowOf(rowContent);
    if (!row || !row->parent() || count < 1) return index;
    const auto& siblings = row->parent()->children();
    const auto at =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& s) { return s.get() == row; });
    const long first = long(at - siblings.begin()) - index;
    if (first < 0 || first + count > long(siblings.size())) return index;
    for (int k = 0; k < count; ++k) {
        const Rect frame = siblings[std::size_t(first + k)]->visualFrame();
        if (y < frame.maxY() || k == count - 1) return k;
    }
    return count - 1;
}

}  // namespace platform::view::list_rows
