#include "platform/view/testing/Scene.h"

#include <sstream>

#include "platform/view/DragDrop.h"
#include "platform/view/List.h"
#include "platform/view/Navigation.h"
#include "platform/view/Presentation.h"
#include "platform/view/ScrollView.h"
#include "platform/view/Snapshot.h"
#include "platform/view/TabView.h"
#include "platform/view/TextInput.h"

namespace platform::view::testing {

namespace {

// Visits what is on show: covered pages and unselected tabs are left out.
void walk(const Node& node, const std::function<bool(const Node&)>& visit) {
    if (!visit(node)) return;
    for (const auto& child : node.children())
        if (node.element().showsChild(node, *child)) walk(*child, visit);
}

}  // namespace

Scene::Scene(View root, Size size) {
    queue_ = std::dynamic_pointer_cast<core::ManualMainQueue>(core::MainQueue::installed());
    if (!queue_) queue_ = core::ManualMainQueue::installNew();
    graph_ = std::make_unique<ViewGraph>(std::move(root), size);
    pointer_ = std::make_unique<PointerInput>(*graph_);
}

Scene::~Scene() {
    pointer_.reset();
    graph_.reset();
    queue_->runUntilIdle();
}

const Node& Scene::root() const {
    return *graph_->root();
}

void Scene::runUntilIdle() {
    queue_->runUntilIdle();
    if (graph_->needsUpdate()) {
        graph_->update();
        queue_->runUntilIdle();
    }
}

void Scene::advance(double seconds) {
    queue_->advance(seconds);
    // Animated values are shown as of now, also between two animation frames.
    if (graph_->isAnimating()) graph_->update();
    runUntilIdle();
}

bool Scene::runAnimations(double limit) {
    runUntilIdle();
    for (double t = 0; graph_->isAnimating() && t < limit; t += 1.0 / 60) advance(1.0 / 60);
    return !graph_->isAnimating();
}

void Scene::setEnvironment(const std::function<void(EnvironmentValues&)>& change) {
    graph_->setEnvironment(change);
    runUntilIdle();
}

void Scene::setSize(Size size) {
    graph_->setSize(size);
    runUntilIdle();
}

const Node* Scene::findWhere(const std::function<bool(const Node&)>& predicate) const {
    const Node* found = nullptr;
    if (!graph_->root()) return nullptr;
    walk(*graph_->root(), [&](const Node& n) {
        if (found) return false;
        if (predicate(n)) {
            found = &n;
            return false;
        }
        return true;
    });
    return found;
}

const Node* Scene::findText(std::string_view text) const {
    return findWhere([&](const Node& n) {
        auto t = n.element().textContent(n);
        return t && *t == text;
    });
}

const Node* Scene::findTextContaining(std::string_view fragment) const {
    return findWhere([&](const Node& n) {
        auto t = n.element().textContent(n);
        return t && t->find(fragment) != std::string::npos;
    });
}

const Node* Scene::findIdentifier(std::string_view identifier) const {
    return findWhere([&](const Node& n) {
        auto id = n.element().accessibilityIdentifier();
        return id && *id == identifier;
    });
}

std::vector<const Node*> Scene::findAll(std::string_view typeName) const {
    std::vector<const Node*> out;
    if (!graph_->root()) return out;
    walk(*graph_->root(), [&](const Node& n) {
        if (n.element().typeName() == typeName) out.push_back(&n);
        return true;
    });
    return out;
}

const Node* Scene::find(std::string_view typeName) const {
    return findWhere([&](const Node& n) { return n.element().typeName() == typeName; });
}

std::vector<std::string> Scene::texts(const Node* node) const {
    std::vector<std::string> out;
    const Node* start = node ? node : graph_->root();
    if (!start) return out;
    walk(*start, [&](const Node& n) {
        if (auto t = n.element().textContent(n)) out.push_back(*t);
        return true;
    });
    return out;
}

std::string Scene::dump() const {
    std::ostringstream out;
    if (!graph_->root()) return "";
    walk(*graph_->root(), [&](const Node& n) {
        const Rect f = n.frame();
        out << std::string(n.depth() * 2, ' ') << n.element().typeName() << " [" << f.minX() << ", "
            << f.minY() << ", " << f.width() << " x " << f.height() << "]";
        if (auto t = n.element().textContent(n)) out << " \"" << *t << "\"";
        out << "\n";
        return true;
    });
    return out.str();
}

void Scene::tap(const Node* node, int count) {
    tapAt(node->visualFrame().center(), count);
}

void Scene::tapAt(Point point, int count) {
    for (int i = 0; i < count; ++i) {
        pointer_->down(point);
        queue_->advance(0.05);
        pointer_->up(point);
        runUntilIdle();
        if (i + 1 < count) queue_->advance(0.1);
    }
    runUntilIdle();
}

void Scene::drag(const Node* node, Size translation, int steps, double seconds) {
    const Point from = node->visualFrame().center();
    dragAt(from, {from.x + translation.width, from.y + translation.height}, steps, seconds);
}

void Scene::dragAt(Point from, Point to, int steps, double seconds) {
    pointer_->down(from);
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        queue_->advance(seconds / steps);
        const double t = double(i) / steps;
        pointer_->move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        runUntilIdle();
    }
    pointer_->up(to);
    runUntilIdle();
}

void Scene::longPress(const Node* node, double seconds) {
    const Point p = node->visualFrame().center();
    pointer_->down(p);
    advance(seconds);
    pointer_->up(p);
    runUntilIdle();
}

bool Scene::goBack() {
    const Node* back = findIdentifier(navigation::kBackButtonIdentifier);
    if (!back) return false;
    tap(back);
    return true;
}

bool Scene::selectTab(int tag) {
    const Node* item = findIdentifier(tabs::itemIdentifier(tag));
    if (!item) return false;
    tap(item);
    return true;
}

bool Scene::swipePage(bool forward) {
    const Node* pager = find("PageStrip");
    if (!pager) return false;
    const Rect f = pager->visualFrame();
    const double dx = f.width() * 0.6;
    const Point from{forward ? f.midX() + dx / 2 : f.midX() - dx / 2, f.midY()};
    dragAt(from, {forward ? from.x - dx : from.x + dx, from.y}, 10, 0.3);
    runAnimations();
    return true;
}

bool Scene::swipeDownSheet(double fraction) {
    const Node* sheet = nullptr;
    for (const Node* n : findAll("Presented"))
        if (n->element().accessibilityIdentifier() == std::string(presentation::kSheetIdentifier)) sheet = n;
    if (!sheet) return false;
    const Rect f = sheet->visualFrame();
    const Point from{f.midX(), presentation::kSheetTopInset + 10};
    dragAt(from, {from.x, from.y + (f.height() - presentation::kSheetTopInset) * fraction}, 10, 1.0);
    return true;
}

Point Scene::scrollOffset(const Node* scrollView) const {
    return scrollView ? scrollOffsetOf(*scrollView) : Point{};
}

void Scene::setScrollOffset(const Node* scrollView, Point offset) {
    if (!scrollView) return;
    view::setScrollOffset(const_cast<Node&>(*scrollView), offset);
    runUntilIdle();
}

void Scene::scroll(const Node* scrollView, Size by) {
    const Point from = scrollView->visualFrame().center();
    const Point to{from.x - by.width, from.y - by.height};
    pointer_->down(from);
    for (int i = 1; i <= 10; ++i) {
        queue_->advance(0.05);
        pointer_->move({from.x + (to.x - from.x) * i / 10, from.y + (to.y - from.y) * i / 10});
        runUntilIdle();
    }
    // Held still before letting go: no fling.
    for (int i = 0; i < 8; ++i) {
        queue_->advance(0.05);
        pointer_->move(to);
    }
    pointer_->up(to);
    runUntilIdle();
}

std::vector<const Node*> Scene::rows() const {
    std::vector<const Node*> out;
    if (!graph_->root()) return out;
    walk(*graph_->root(), [&](const Node& n) {
        if (n.element().accessibilityIdentifier() == std::string(list::kRowIdentifier)) out.push_back(&n);
        return true;
    });
    return out;
}

void Scene::deleteRow(const Node* row) {
    const Rect f = row->visualFrame();
    dragAt({f.maxX() - 30, f.midY()}, {f.maxX() - 30 - f.width() * 0.8, f.midY()}, 10, 0.5);
}

bool Scene::moveRow(const Node* row, int positions) {
    const Node* handle = nullptr;
    walk(*row, [&](const Node& n) {
        if (!handle && n.element().accessibilityIdentifier() == std::string(list::kReorderHandleIdentifier))
            handle = &n;
        return !handle;
    });
    if (!handle) return false;
    const Point from = handle->visualFrame().center();
    dragAt(from, {from.x, from.y + positions * (row->visualFrame().height() + 1)}, 10, 0.5);
    return true;
}

void Scene::type(const std::string& text) {
    TextInput::shared().insertText(text);
    runUntilIdle();
}

void Scene::pressReturn() {
    TextInput::shared().submit();
    runUntilIdle();
}

void Scene::deleteBackward() {
    TextInput::shared().deleteBackward();
    runUntilIdle();
}

void Scene::dragAndDrop(const Node* source, Point to, int steps) {
    const Point from = source->visualFrame().center();
    pointer_->down(from);
    advance(dragdrop::kLiftDuration + 0.1);
    for (int i = 1; i <= steps; ++i) {
        queue_->advance(0.03);
        pointer_->move({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
        runUntilIdle();
    }
    pointer_->up(to);
    runUntilIdle();
}

bool Scene::writePNG(const std::filesystem::path& path, double scale) const {
    return view::writePNG(*graph_, scale, path);
}

}  // namespace platform::view::testing
