#include "customizations/InterfaceComponentView.h"

#include <algorithm>
#include <utility>

#include "customizations/ComponentNameRow.h"
#include "location/LocationView.h"
#include "state/LocalizedString.h"

using namespace platform::view;

InterfaceComponentView::InterfaceComponentView(std::int64_t id_location_passed)
    : id_location_passed(id_location_passed), locale(editorLocale()) {}

std::string InterfaceComponentView::componentName(const std::optional<std::string>& locale,
                                                  const ComponentUserComponentsLocalDB& row) {
    return ComponentNameRow::name(locale, row.name_en_component, row.name_it_component, row.name_es_component,
                                  row.name_fr_component, row.name_de_component);
}

View InterfaceComponentView::body(State& state, Context& context) const {
    state.settings = context.environmentObject<UserSettings>();
    state.dismiss = dismissAction(context);
    state.self = context.weak(state);
    auto weak = state.self;
    std::shared_ptr<LayoutSettings> layout = *state.layout;
    const std::int64_t place = id_location_passed;
    const std::optional<std::string> language = locale;
    View rows = ForEach(*state.componentUserComponentsLocalDB,
                        [](const ComponentUserComponentsLocalDB& row) { return row.id.uuidString(); },
                        [place, language, layout](const ComponentUserComponentsLocalDB& row) {
                            View items = View(InterfaceComponentsView(place, row.id_component))
                                             .navigationBarHidden(false)
                                             .navigationTitle(componentName(language, row))
                                             .navigationBarTitleDisplayMode(NavigationBarTitleDisplayMode::inline_);
                            return VStack({NavigationLink(
                                std::move(items),
                                View(ComponentNameRow(row.name_en_component, row.name_it_component,
                                                      row.name_es_component, row.name_fr_component,
                                                      row.name_de_component, language, *layout)))});
                        })
                    .onDelete([page = *this, &state, weak](const IndexSet& offsets) {
                        page.deleteComponent(state, weak, offsets);
                    })
                    .onMove([page = *this, &state, weak](const IndexSet& source, int destination) {
                        page.moveComponent(state, weak, source, destination);
                    });
    return InterfaceComponentsView::editorFrame(*state.userComponentsForSelectedLocationLoaded == 1, std::move(rows))
        .onAppear([page = *this, &state, weak] {
            page.loadComponents(state, weak);
            state.layout = std::make_shared<LayoutSettings>();
        })
        .alert(state.showAlert.binding(), [&state] {
            return InterfaceComponentsView::alert(*state.activeAlert, [&state] { state.showAlert = false; });
        });
}

void InterfaceComponentView::loadComponents(State& state, const Weak& weak) const {
    state.userComponentsVM->fetchComponentKinds(id_location_passed,
                                                [weak](std::optional<std::int64_t> status, const Rows& rows) {
                                                    if (auto* s = weak.get()) componentsLoaded(*s, status, rows);
                                                });
}

void InterfaceComponentView::componentsLoaded(State& state, std::optional<std::int64_t> status, const Rows& rows) {
    if (status == 1) {
        state.componentUserComponentsLocalDB = rows;
        state.userComponentsForSelectedLocationLoaded = 1;
    } else {
        state.userComponentsForSelectedLocationLoaded = 0;
    }
}

void InterfaceComponentView::deleteComponent(State& state, const Weak& weak, const IndexSet& offsets) const {
    IndexSet sorted = offsets;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::int64_t> ids;
    for (int i : sorted)
        if (i >= 0 && i < int(state.componentUserComponentsLocalDB->size()))
            ids.push_back((*state.componentUserComponentsLocalDB)[std::size_t(i)].id_component);
    state.componentUserComponentsLocalDB.modify([&](Rows& rows) { removeElements(rows, sorted); });
    auto model = state.userComponentsVM.get();
    auto settings = state.settings;
    for (std::int64_t id : ids)
        state.changes->enqueue([page = *this, model, settings, weak, id](std::function<void()> settled) {
            model->deleteComponent(
                page.id_location_passed, id,
                [page, settings, weak, settled](std::int64_t response) {
                    settled();
                    page.componentDeleted(weak, settings, response);
                },
                settled);
        });
}

void InterfaceComponentView::componentDeleted(const Weak& weak, const std::shared_ptr<UserSettings>& settings,
                                              std::int64_t response) const {
    if (auto* s = weak.get()) {
        if (response == 1)
            s->userComponentsVM->fetchComponentKinds(id_location_passed,
                                                     [weak](std::optional<std::int64_t> status, const Rows& rows) {
                                                         if (auto* st = weak.get())
                                                             componentsReloadedAfterDelete(*st, status, rows);
                                                     });
        else if (response == 0) {
            s->activeAlert = ActiveAlert::checkDeleteLocation;
            s->showAlert = true;
        }
    }
    if (settings) settings->updateDashboardFromInterface = true;
}

void InterfaceComponentView::componentsReloadedAfterDelete(State& state, std::optional<std::int64_t> status,
                                                           const Rows& rows) {
    if (status == 1) {
        state.componentUserComponentsLocalDB = rows;
        if (rows.empty())
            state.dismiss();
        else
            state.userComponentsForSelectedLocationLoaded = 1;
    } else if (status == 2) {
        state.userComponentsForSelectedLocationLoaded = 0;
        state.dismiss();
    } else {
        state.userComponentsForSelectedLocationLoaded = 0;
    }
}

void InterfaceComponentView::moveComponent(State& state, const Weak& weak, const IndexSet& source,
                                           int destination) const {
    if (source.empty()) return;
    const auto [from, to] = LocationView::moveOrders(source, destination);
    state.componentUserComponentsLocalDB.modify([&](Rows& rows) { moveElements(rows, source, destination); });
    auto model = state.userComponentsVM.get();
    auto settings = state.settings;
    state.changes->enqueue([page = *this, model, settings, weak, from = from, to = to](std::function<void()> settled) {
        model->orderComponent(
            page.id_location_passed, from, to,
            [page, settings, weak, settled](std::int64_t response) {
                settled();
                page.componentMoved(weak, settings, response);
            },
            settled);
    });
}

void InterfaceComponentView::componentMoved(const Weak& weak, const std::shared_ptr<UserSettings>& settings,
                                            std::int64_t response) const {
    if (auto* s = weak.get()) {
        if (response == 1)
            s->userComponentsVM->fetchComponentKinds(id_location_passed,
                                                     [weak](std::optional<std::int64_t> status, const Rows& rows) {
                                                         if (auto* st = weak.get()) componentsLoaded(*st, status, rows);
                                                     });
        else if (response == 0) {
            s->activeAlert = ActiveAlert::checkOrderLocation;
            s->showAlert = true;
        }
    }
    if (settings) settings->updateDashboardFromInterface = true;
}
