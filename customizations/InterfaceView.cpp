#include "customizations/InterfaceView.h"

#include <algorithm>
#include <utility>

#include "customizations/EditorRules.h"
#include "customizations/InterfaceComponentView.h"
#include "location/LocationView.h"
#include "platform/core/Console.h"
#include "platform/core/NotificationCenter.h"
#include "state/LocalizedString.h"
#include "ui/AppColor.h"
#include "ui/FontPointSize.h"

using namespace platform::view;
using platform::core::Notification;
using platform::core::NotificationCenter;

namespace {

View header(const char* key) {
    return Text(localizedString(key, "AddComponentsView")).font(Font::headline()).bold();
}

}  // namespace

View InterfaceView::placeRow(State& state, const LocationUserComponentsViewLocalDB& entry,
                             const std::string& caption) {
    const LayoutSettings& layout = **state.layout;
    View text = Text(caption).lineLimit(1).padding(Edge::leading, 4);
    if (!layout.fontSystemTextSize.get())
        text =
            Text(caption)
                .font(Font::system(double(fontPointSize(TextStyle::headline, layout.fontSliderValue.get()))))
                .lineLimit(1)
                .padding(Edge::leading, 4);
    View icon = Label(std::string(), "bookmark.circle.fill").labelStyle(LabelStyle::iconOnly);
    if (entry.user_components_num.value_or(0) < 1)
        return View(Button([&state] { raiseAlert(state, ActiveAlert::checkInsertLocation3); },
                           HStack({icon, text}).foregroundColor(Color::gray())))
            .accessibilityIdentifier("interface_place_inactive");
    View destination = View(InterfaceComponentView(entry.id.value_or(0)))
                           .navigationBarHidden(false)
                           .navigationTitle(caption)
                           .navigationBarTitleDisplayMode(NavigationBarTitleDisplayMode::inline_);
    return View(NavigationLink(std::move(destination),
                               HStack({icon, text.foregroundColor(AppColor::adaptiveText())})))
        .accessibilityIdentifier("interface_place");
}

View InterfaceView::body(State& state, Context& context) const {
    state.settings = context.environmentObject<UserSettings>();
    state.self = context.weak(state);
    auto weak = state.self;
    auto id = [](const LocationUserComponentsViewLocalDB& row) { return row.id.value_or(0); };
    const std::string city = *state.locationManager->currentCity;
    View current = If(state.locationCurrent->size() == 1,
                      Section(header("add_components_current_location"),
                              ForEach(*state.locationCurrent, id,
                                      [&state, city](const LocationUserComponentsViewLocalDB& row) {
                                          return placeRow(state, row, city);
                                      })
                                  .onDelete([&state, weak](const IndexSet& offsets) {
                                      deleteLocation(state, weak, &State::locationCurrent, offsets);
                                  }))
                          .headerProminence(Prominence::increased));
    View saved = If(!state.location->empty(),
                    Section(header("add_components_favorites"),
                            ForEach(*state.location, id,
                                    [&state](const LocationUserComponentsViewLocalDB& row) {
                                        return placeRow(state, row, row.name.value_or(""));
                                    })
                                .onDelete([&state, weak](const IndexSet& offsets) {
                                    deleteLocation(state, weak, &State::location, offsets);
                                })
                                .onMove([&state, weak](const IndexSet& source, int destination) {
                                    moveLocation(state, weak, source, destination);
                                }))
                        .headerProminence(Prominence::increased));
    auto& center = NotificationCenter::defaultCenter();
    return List({current, saved})
        .dynamicTypeSize(DynamicTypeSize::xSmall | DynamicTypeSize::xxxLarge)
        .toolbar({ToolbarItem(ToolbarItemPlacement::navigationBarTrailing, EditButton())})
        .onAppear([&state, weak] { onAppearFetch(state, weak); })
        .onReceive(center.publisher(NotificationCenter::willResignActive),
                   [](const Notification&) { platform::core::consoleLog("Moving to the background!"); })
        .onReceive(center.publisher(NotificationCenter::willEnterForeground),
                   [](const Notification&) { platform::core::consoleLog("Moving back to the foreground!"); })
        .alert(state.showAlert.binding(), [&state] { return alert(state); });
}

void InterfaceView::onAppearFetch(State& state, const Weak& weak) {
    state.layout = std::make_shared<LayoutSettings>();
    state.locationVM->getLocationComponentsNum(
        [weak](std::optional<std::int64_t> status, const Rows& current, const Rows& saved) {
            if (auto* s = weak.get()) handleLocationsReply(*s, status, current, saved);
        });
}

void InterfaceView::handleLocationsReply(State& state, std::optional<std::int64_t> status,
                                         const Rows& current, const Rows& saved) {
    if (status == 0) {
        state.locationCurrent = Rows{};
        state.location = Rows{};
    } else if (status == 1) {
        state.locationCurrent = current;
        state.location = saved;
        if (current.empty() && saved.empty()) raiseAlert(state, ActiveAlert::noLocation);
    } else if (status == 2) {
        raiseAlert(state, ActiveAlert::noLocation);
    }
}

void InterfaceView::deleteLocation(State& state, const Weak& weak, platform::view::State<Rows> State::*list,
                                   const IndexSet& offsets) {
    auto ids = editor_rules::removeRows(
        state.*list, offsets,
        [](const LocationUserComponentsViewLocalDB& row) { return row.id.value_or(0); });
    auto model = state.locationVM.get();
    auto settings = state.settings;
    for (std::int64_t id : ids)
        editor_rules::sendInOrder(
            *state.changes,
            [model, id](auto answer, auto noAnswer) { model->deleteLocation(id, answer, noAnswer); },
            [settings, weak](std::int64_t response) { handleDeleteReply(weak, settings, response); });
}

void InterfaceView::handleDeleteReply(const Weak& weak, const std::shared_ptr<UserSettings>& settings,
                                      std::int64_t response) {
    editor_rules::answerChange<State>(
        weak.get(), response, ActiveAlert::checkDeleteLocation,
        [weak](State& s) {
            s.locationVM->getLocationComponentsNum(
                [weak](std::optional<std::int64_t> status, const Rows&, const Rows& saved) {
                    if (auto* st = weak.get()) handleReloadAfterDelete(*st, status, saved);
                });
        },
        settings);
}

void InterfaceView::handleReloadAfterDelete(State& state, std::optional<std::int64_t> status,
                                            const Rows& saved) {
    if (status == 1)
        state.location = saved;
    else if (status == 2 && state.settings)
        state.settings->moveToInterfaceView = true;
}

void InterfaceView::moveLocation(State& state, const Weak& weak, const IndexSet& source, int destination) {
    if (source.empty()) return;
    const auto [from, to] = LocationView::moveOrders(source, destination);
    state.location.modify([&](Rows& rows) { moveElements(rows, source, destination); });
    auto model = state.locationVM.get();
    auto settings = state.settings;
    editor_rules::sendInOrder(
        *state.changes,
        [model, from = from, to = to](auto answer, auto noAnswer) {
            model->orderLocation(from, to, answer, noAnswer);
        },
        [settings, weak](std::int64_t response) { handleOrderReply(weak, settings, response); });
}

void InterfaceView::handleOrderReply(const Weak& weak, const std::shared_ptr<UserSettings>& settings,
                                     std::int64_t response) {
    editor_rules::answerChange<State>(
        weak.get(), response, ActiveAlert::checkOrderLocation,
        [weak](State& s) {
            s.locationVM->getLocationComponentsNum(
                [weak](std::optional<std::int64_t> status, const Rows&, const Rows& saved) {
                    if (auto* st = weak.get()) handleReloadAfterMove(*st, status, saved);
                });
        },
        settings);
}

void InterfaceView::handleReloadAfterMove(State& state, std::optional<std::int64_t> status,
                                          const Rows& saved) {
    if (status == 1) state.location = saved;
}

void InterfaceView::raiseAlert(State& state, ActiveAlert kind) {
    state.activeAlert = kind;
    state.showAlert = true;
}

Alert InterfaceView::alert(State& state) {
    const char* title = "interface_delete_location_title";
    const char* message = "interface_delete_location_title_descr";
    const char* comment = "InterfaceView";
    std::function<void()> action = [&state] { state.showAlert = false; };
    switch (*state.activeAlert) {
        case ActiveAlert::checkDeleteLocation:
            break;
        case ActiveAlert::checkOrderLocation:
            title = "interface_order_location_title";
            message = "interface_order_location_title_descr";
            break;
        case ActiveAlert::noLocation:
            title = "interface_no_location_title";
            message = "interface_no_location_title_descr";
            action = [&state] {
                state.showAlert = false;
                if (state.settings) state.settings->moveToInterfaceView = true;
            };
            break;
        case ActiveAlert::checkInsertLocation3:
            title = "add_components_alert_3_title";
            message = "add_components_alert_3_title_descr";
            comment = "AddComponentsView";
            break;
    }
    return Alert{Text(localizedString(title, comment)),
                 Text(localizedString(message, comment)),
                 {AlertButton::default_(Text("OK"), std::move(action))}};
}
