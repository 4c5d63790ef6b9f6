#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/observe/ObservableObject.h"
#include "platform/observe/Published.h"
#include "platform/view/Node.h"
#include "platform/view/View.h"

namespace platform::view {

template <typename S>
class WeakState;

// The base of a component's `State` struct. Its `view::State<T>` and `view::StateObject<T>`
// members name it as their owner (`{this, initial}`); a change of any of them re-renders the
// node that owns the state.
class ViewState {
  public:
    struct Core {
        std::function<void()> onChange;
    };

    ViewState() = default;
    ViewState(const ViewState&) = delete;
    ViewState& operator=(const ViewState&) = delete;
    virtual ~ViewState() = default;

    // Marks the owning node for re-render under the current transaction.
    void changed() const {
        if (core_->onChange) core_->onChange();
    }
    // Connects the state to its node; done by the view layer when the node is created. `self` is
    // the node's pointer to this state, the one its weak handles refer to.
    void attachToNode(std::function<void()> onChange, std::weak_ptr<ViewState> self = {}) {
        core_->onChange = std::move(onChange);
        self_ = std::move(self);
    }
    std::weak_ptr<Core> core() const { return core_; }

  private:
    template <typename S>
    friend class WeakState;
    std::shared_ptr<Core> core_ = std::make_shared<Core>();
    std::weak_ptr<ViewState> self_;
};

// A two-way reference to a value owned elsewhere (view state or a published model field).
template <typename T>
class Binding {
  public:
    Binding(std::function<T()> get, std::function<void(T)> set)
        : get_(std::move(get)), set_(std::move(set)) {}
    static Binding constant(T value) {
        return Binding([value] { return value; }, [](T) {});
    }

    T get() const { return get_(); }
    void set(T value) const { set_(std::move(value)); }
    operator T() const { return get_(); }
    const Binding& operator=(T value) const {
        set_(std::move(value));
        return *this;
    }

  private:
    std::function<T()> get_;
    std::function<void(T)> set_;
};

// A binding to a published field of a model: `view::bind(store, &Store::hasLaunchedOnce)`.
template <typename M, typename T>
Binding<T> bind(std::shared_ptr<M> model, observe::Published<T> M::*field) {
    return Binding<T>([model, field] { return ((*model).*field).get(); },
                      [model, field](T value) { ((*model).*field).set(std::move(value)); });
}

// A value of view state: kept by the node across re-renders; assigning it re-renders the node
// (unless the value is equal to the one held).
template <typename T>
class State {
  public:
    State(ViewState* owner, T initial)
        : box_(std::make_shared<Box>(Box{std::move(initial), owner->core()})) {}
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    const T& get() const { return box_->value; }
    const T& operator*() const { return box_->value; }
    const T* operator->() const { return &box_->value; }
    operator const T&() const { return box_->value; }

    State& operator=(T value) {
        set(std::move(value));
        return *this;
    }
    void set(T value) { assign(*box_, std::move(value)); }
    // Changes the value in place and re-renders once.
    template <typename Change>
    void modify(Change&& change) {
        T copy = box_->value;
        std::forward<Change>(change)(copy);
        set(std::move(copy));
    }

    Binding<T> binding() const {
        auto box = box_;
        return Binding<T>([box] { return box->value; }, [box](T value) { assign(*box, std::move(value)); });
    }

  private:
    struct Box {
        T value;
        std::weak_ptr<ViewState::Core> core;
    };
    static void assign(Box& box, T value) {
        if constexpr (std::equality_comparable<T>) {
            if (box.value == value) return;
        }
        box.value = std::move(value);
        if (auto core = box.core.lock(); core && core->onChange) core->onChange();
    }
    std::shared_ptr<Box> box_;
};

// A model owned by the view: created once with the node, observed while the node lives.
template <typename T>
class StateObject {
  public:
    explicit StateObject(ViewState* owner) : StateObject(owner, std::make_shared<T>()) {}
    StateObject(ViewState* owner, std::shared_ptr<T> object) : object_(std::move(object)) {
        auto core = owner->core();
        subscription_ = object_->objectWillChange.sink([core] {
            if (auto c = core.lock(); c && c->onChange) c->onChange();
        });
    }
    StateObject(const StateObject&) = delete;
    StateObject& operator=(const StateObject&) = delete;

    T* operator->() const { return object_.get(); }
    T& operator*() const { return *object_; }
    const std::shared_ptr<T>& get() const { return object_; }

  private:
    std::shared_ptr<T> object_;
    observe::AnyCancellable subscription_;
};

// A weak handle to a component's view state, for work that finishes later (a network reply, a
// timer, an action handed to a control): it gives the state while the component's node lives
// and null once the node is gone, like a weak pointer from the node's own factory. `body` takes
// it from its context; a view's static functions, which have only the state, make it from a
// state that derives from `ViewState`. The completion checks, then writes:
//
//     auto weak = context.weak(state);      // in body
//     WeakState<State> weak(state);         // in a static function of the view
//     model->fetch([weak](const Reply& reply) {
//         if (auto* s = weak.get()) s->text = reply.text;
//     });
//
// A handle never keeps the state alive; use what `get` returns at once, never store it. A
// state no node holds (one made by hand) gives an empty handle.
template <typename S>
class WeakState {
  public:
    WeakState() = default;
    explicit WeakState(S& state) requires std::derived_from<S, ViewState>
        : state_(std::static_pointer_cast<S>(static_cast<ViewState&>(state).self_.lock())) {}
    S* get() const { return state_.lock().get(); }
    explicit operator bool() const { return !state_.expired(); }

  private:
    friend class Context;
    explicit WeakState(std::weak_ptr<S> state) : state_(std::move(state)) {}
    std::weak_ptr<S> state_;
};

// What a node keeps for observation: one subscription per observed object, renewed each render.
class ObservationStorage : public NodeStorage {
  public:
    void beginRender() { seen_.clear(); }
    void endRender();
    void observe(Node& node, observe::ObservableObject& object);

  private:
    std::map<const void*, observe::AnyCancellable> subscriptions_;
    std::set<const void*> seen_;
};

// What `body` receives besides its state: the environment, environment objects and models to
// observe. Anything looked up or observed through it re-renders the component when it changes.
class Context {
  public:
    // `state` is the component's view state, if it has one.
    Context(Node& node, ObservationStorage& observation, std::shared_ptr<void> state = nullptr)
        : node_(node), observation_(observation), state_(std::move(state)) {}

    const EnvironmentValues& environment() const { return node_.environment(); }

    // The environment object of type T (placed by `.environmentObject(...)` above), observed.
    // A missing object is a fault of the caller; it logs one line and gives null.
    template <typename T>
    std::shared_ptr<T> environmentObject() {
        auto object = node_.environment().template object<T>();
        if (!object) {
            reportMissingEnvironmentObject(typeid(T).name());
            return nullptr;
        }
        if constexpr (std::is_base_of_v<observe::ObservableObject, T>) observation_.observe(node_, *object);
        return object;
    }

    // Observes a model held by the view value (an observed object) and returns it.
    template <typename T>
    T& observe(const std::shared_ptr<T>& object) {
        observation_.observe(node_, *object);
        return *object;
    }

    // A weak handle to `state`, the view state `body` was given (see WeakState). Any other
    // object is a fault of the caller: it logs one line and gives an empty handle.
    template <typename S>
    WeakState<S> weak(S& state) const {
        if (!state_ || state_.get() != static_cast<void*>(&state)) {
            reportForeignWeakState();
            return {};
        }
        return WeakState<S>(std::weak_ptr<S>(std::static_pointer_cast<S>(state_)));
    }

    const Transaction& transaction() const { return Transaction::current(); }
    Node& node() const { return node_; }

  private:
    static void reportMissingEnvironmentObject(const char* typeName);
    static void reportForeignWeakState();
    Node& node_;
    ObservationStorage& observation_;
    std::shared_ptr<void> state_;
};

namespace detail {

template <typename C>
concept HasState = requires {
    typename C::State;
};

template <typename C>
struct ComponentStorage final : ObservationStorage {
    // Shared only with the state's weak handles, which never lock it for long.
    std::shared_ptr<typename C::State> state;
};
template <typename C>
requires(!HasState<C>) struct ComponentStorage<C> final : ObservationStorage {
};

std::string demangle(const char* name);

template <typename C>
class ComponentElement final : public Element {
  public:
    explicit ComponentElement(C component) : component_(std::move(component)) {}
    const C& component() const { return component_; }

    void build(Node& node, bool mounting) const override {
        if (mounting) {
            auto storage = std::make_unique<ComponentStorage<C>>();
            if constexpr (HasState<C>) {
                using S = typename C::State;
                if constexpr (std::is_constructible_v<S, const C&>)
                    storage->state = std::make_shared<S>(component_);
                else
                    storage->state = std::make_shared<S>();
                if constexpr (std::is_base_of_v<ViewState, S>) {
                    Node* target = &node;
                    storage->state->attachToNode([target] { target->markDirty(Transaction::current()); },
                                                 storage->state);
                }
            }
            node.setStorage(std::move(storage));
        }
        auto* storage = node.storage<ComponentStorage<C>>();
        Context context(node, *storage, stateOf(*storage));
        storage->beginRender();
        View body = render(*storage, context);
        storage->endRender();
        node.countRender();
        node.reconcileChildren({body.element()});
    }
    std::string typeName() const override { return demangle(typeid(C).name()); }
    // It lays out as its body does.
    bool laysOutLike(const Element&) const override { return true; }
    // A component shows its body at its own frame.
    std::optional<double> roomAboveCapitals(const Node& node) const override {
        if (node.children().empty()) return std::nullopt;
        return node.children().front()->element().roomAboveCapitals(*node.children().front());
    }
    // Equal inputs (the component's `operator==`) describe the same view: its body is not run.
    bool sameAs(const Element& previous) const override {
        if constexpr (std::equality_comparable<C>) {
            const auto* same = dynamic_cast<const ComponentElement*>(&previous);
            return same && same->component_ == component_;
        } else {
            return false;
        }
    }
    bool drawsOnlyChildren() const override { return true; }
    // A component's drawing is kept once it stops changing: its inputs, state and environment
    // decide it.
    bool keepsDrawing() const override { return true; }

  private:
    static std::shared_ptr<void> stateOf(ComponentStorage<C>& storage) {
        if constexpr (HasState<C>)
            return storage.state;
        else
            return nullptr;
    }
    View render(ComponentStorage<C>& storage, Context& context) const {
        if constexpr (HasState<C>)
            return View(component_.body(*storage.state, context));
        else if constexpr (requires { component_.body(context); })
            return View(component_.body(context));
        else
            return View(component_.body());
    }
    C component_;
};

}  // namespace detail

template <Component C>
View::View(C component) : element_(std::make_shared<detail::ComponentElement<C>>(std::move(component))) {}

// Whether `node` shows a component of type C.
template <typename C>
bool showsComponent(const Node& node) {
    return typeid(node.element()) == typeid(detail::ComponentElement<C>);
}

// The state of the component of type C shown by `node`, or null when the node shows another.
template <typename C>
typename C::State* componentState(const Node& node) {
    if (!showsComponent<C>(node)) return nullptr;
    return node.storage<detail::ComponentStorage<C>>()->state.get();
}

}  // namespace platform::view
