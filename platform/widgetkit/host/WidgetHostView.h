#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/observe/ObservableObject.h"
#include "platform/view/View.h"
#include "platform/widgetkit/host/WidgetHost.h"

namespace platform::widgetkit::host {

// What the host's window shows changes with the host's instances: the window observes this.
class WidgetHostModel : public observe::ObservableObject {
  public:
    explicit WidgetHostModel(std::shared_ptr<WidgetHost> host);
    std::shared_ptr<WidgetHost> host;
    bool dark = false;
    std::function<void(const std::string& url)> openURL;
};

// The host's window: the gallery of every kind in its declared families with an Add button,
// then the placed widgets (a tap hands the face's link to the app) with Edit and Remove; Edit
// opens the place sheet of the intents plug-in.
struct WidgetHostView {
    std::shared_ptr<WidgetHostModel> model;

    struct State : view::ViewState {
        view::State<std::optional<std::string>> editing{this, std::nullopt};
        explicit State(const WidgetHostView&) {}
    };
    view::View body(State& state, view::Context& context) const;
};

// The place sheet of one placed widget: its kind's options, the chosen one marked.
struct PlaceSheet {
    std::shared_ptr<WidgetHostModel> model;
    std::string instanceId;
    std::function<void()> done;
    view::View body(view::Context& context) const;
};

}  // namespace platform::widgetkit::host
