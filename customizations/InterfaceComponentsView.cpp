#include "customizations/InterfaceComponentsView.h"

#include <algorithm>
#include <utility>

#include "customizations/ComponentNameRow.h"
#include "location/LocationView.h"
#include "platform/core/Locale.h"
#include "state/LocalizedString.h"

using namespace platform::view;

std::optional<std::string> editorLocale() {
    std::string code = platform::core::Locale::current().languageCode();
    if (code.empty()) return std::nullopt;
    return code;
}

InterfaceComponentsView::InterfaceComponentsView(std::int64_t id_location_passed, std::int64_t id_component_passed)
    : id_location_passed(id_location_passed), id_component_passed(id_component_passed), locale(editorLocale()) {}

View InterfaceComponentsView::editorFrame(bool loaded, View rows) {
    View header = Text(localizedString("interface_component_type", "InterfaceComponentView"))
                      .font(Font::headline())
                      .bold();
    return List({If(loaded, Section(header, std::move(rows)))})
        .dynamicTypeSize(DynamicTypeSize::xSmall | DynamicTypeSize::xxxLarge)
        .toolbar({ToolbarItem(ToolbarItemPlacement::navigationBarTrailing, EditButton())});
}

View InterfaceComponentsView::body(State& state, Context& context) const {
    state.settings = context.environmentObject<UserSettings>();
    state.dismiss = dismissAction(context);
    state.self = context.weak(state);
    auto weak = state.self;
    std::shared_ptr<LayoutSettings> layout = *state.layout;
    const std::optional<std::string> language = locale;
    View rows = ForEach(*state.componentsUserComponentsLocalDB,
                        [](const ComponentsUserComponentsLocalDB& row) { return row.id.uuidString(); },
                        [language, layout](const ComponentsUserComponentsLocalDB& item) {
                            return View(ComponentNameRow(item.name_en_components, item.name_it_components,
                                                         item.name_es_components, item.name_fr_components,
                                                         item.name_de_components, language, *layout));
                        })
                    .onDelete([page = *this, &state, weak](const IndexSet& offsets) {
                        page.deleteComponents(state, weak, offsets);
                    })
                    .onMove([page = *this, &state, weak](const IndexSet& source, int destination) {
                        page.moveComponents(state, weak, source, destination);
                    });
    return editorFrame(*state.userComponentsForSelectedComponentLoaded == 1, std::move(rows))
        .onAppear([page = *this, &state, weak] {
            page.loadComponents(state, weak);
            state.layout = std::make_shared<LayoutSettings>();
        })
        .alert(state.showAlert.binding(), [&state] {
            return alert(*state.activeAlert, [&state] { state.showAlert = false; });
        });
}

void InterfaceComponentsView::loadComponents(State& state, const Weak& weak) const {
    state.userComponentsVM->fetchComponentCards(id_location_passed, id_component_passed,
                                                [weak](std::optional<std::int64_t> status, const Rows& items) {
                                                    if (auto* s = weak.get()) componentsLoaded(*s, status, items);
                                                });
}

void InterfaceComponentsView::componentsLoaded(State& state, std::optional<std::int64_t> status, const Rows& items) {
    if (status == 1) {
        state.componentsUserComponentsLocalDB = items;
        state.userComponentsForSelectedComponentLoaded = 1;
    } else {
        state.userComponentsForSelectedComponentLoaded = 0;
    }
}

void InterfaceComponentsView::deleteComponents(State& state, const Weak& weak, const IndexSet& offsets) const {
    IndexSet sorted = offsets;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::int64_t> ids;
    for (int i : sorted)
        if (i >= 0 && i < int(state.componentsUserComponentsLocalDB->size()))
            ids.push_back((*state.componentsUserComponentsLocalDB)[std::size_t(i)].id_components);
    state.componentsUserComponentsLocalDB.modify([&](Rows& rows) { removeElements(rows, sorted); });
    auto model = state.userComponentsVM.get();
    auto settings = state.settings;
    for (std::int64_t id : ids)
        state.changes->enqueue([page = *this, model, settings, weak, id](std::function<void()> settled) {
            model->deleteComponents(
                page.id_location_passed, page.id_component_passed, id,
                [page, settings, weak, settled](std::int64_t response) {
                    settled();
                    page.componentsDeleted(weak, settings, response);
                },
                settled);
        });
}

void InterfaceComponentsView::componentsDeleted(const Weak& weak, const std::shared_ptr<UserSettings>& settings,
                                                std::int64_t response) const {
    if (auto* s = weak.get()) {
        if (response == 1)
            s->userComponentsVM->fetchComponentCards(
                id_location_passed, id_component_passed, [weak](std::optional<std::int64_t> status, const Rows& items) {
                    if (auto* st = weak.get()) componentsReloadedAfterDelete(*st, status, items);
                });
        else if (response == 0)
            raiseAlert(*s, ActiveAlert::checkDeleteLocation);
    }
    if (settings) settings->updateDashboardFromInterface = true;
}

void InterfaceComponentsView::componentsReloadedAfterDelete(State& state, std::optional<std::int64_t> status,
                                                            const Rows& items) {
    if (status == 1) {
        state.componentsUserComponentsLocalDB = items;
        if (items.empty())
            state.dismiss();
        else
            state.userComponentsForSelectedComponentLoaded = 1;
    } else if (status == 2) {
        state.userComponentsForSelectedComponentLoaded = 0;
        state.dismiss();
    } else {
        state.userComponentsForSelectedComponentLoaded = 0;
    }
}

void InterfaceComponentsView::moveComponents(State& state, const Weak& weak, const IndexSet& source,
                                             int destination) const {
    if (source.empty()) return;
    const auto [from, to] = LocationView::moveOrders(source, destination);
    state.componentsUserComponentsLocalDB.modify([&](Rows& rows) { moveElements(rows, source, destination); });
    auto model = state.userComponentsVM.get();
    auto settings = state.settings;
    state.changes->enqueue([page = *this, model, settings, weak, from = from, to = to](std::function<void()> settled) {
        model->orderComponents(
            page.id_location_passed, page.id_component_passed, from, to,
            [page, settings, weak, settled](std::int64_t response) {
                settled();
                page.componentsMoved(weak, settings, response);
            },
            settled);
    });
}

void InterfaceComponentsView::componentsMoved(const Weak& weak, const std::shared_ptr<UserSettings>& settings,
                                              std::int64_t response) const {
    if (auto* s = weak.get()) {
        if (response == 1)
            s->userComponentsVM->fetchComponentCards(
                id_location_passed, id_component_passed, [weak](std::optional<std::int64_t> status, const Rows& items) {
                    if (auto* st = weak.get()) componentsLoaded(*st, status, items);
                });
        else if (response == 0)
            raiseAlert(*s, ActiveAlert::checkOrderLocation);
    }
    if (settings) settings->updateDashboardFromInterface = true;
}

void InterfaceComponentsView::raiseAlert(State& state, ActiveAlert kind) {
    state.activeAlert = kind;
    state.showAlert = true;
}

Alert InterfaceComponentsView::alert(ActiveAlert activeAlert, std::function<void()> dismiss) {
    const bool deletion = activeAlert == ActiveAlert::checkDeleteLocation;
    const char* title = deletion ? "interface_delete_component_title" : "interface_order_component_title";
    const char* message =
        deletion ? "interface_delete_component_title_descr" : "interface_order_component_title_descr";
    return Alert{Text(localizedString(title, "InterfaceComponentView")),
                 Text(localizedString(message, "InterfaceComponentView")),
                 {AlertButton::default_(Text("OK"), std::move(dismiss))}};
}
