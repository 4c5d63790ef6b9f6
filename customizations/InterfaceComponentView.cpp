#include "customizations/InterfaceComponentView.h"

#include <algorithm>
#include <utility>

#include "customizations/ComponentNameRow.h"
#include "customizations/EditorRules.h"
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
    View rows =
        ForEach(
            *state.componentUserComponentsLocalDB,
            [](const ComponentUserComponentsLocalDB& row) { return row.id.uuidString(); },
            [place, language, layout](const ComponentUserComponentsLocalDB& row) {
                View items = View(InterfaceComponentsView(place, row.id_component))
                                 .navigationBarHidden(false)
                                 .navigationTitle(componentName(language, row))
                                 .navigationBarTitleDisplayMode(NavigationBarTitleDisplayMode::inline_);
                return VStack({NavigationLink(
                    std::move(items), View(ComponentNameRow(row.name_en_component, row.name_it_component,
                                                            row.name_es_component, row.name_fr_component,
                                                            row.name_de_component, language, *layout)))});
            })
            .onDelete([page = *this, &state, weak](const IndexSet& offsets) {
                page.deleteComponent(state, weak, offsets);
            })
            .onMove([page = *this, &state, weak](const IndexSet& source, int destination) {
                page.moveComponent(state, weak, source, destination);
            });
    return InterfaceComponentsView::editorFrame(*state.userComponentsForSelectedLocationLoaded == 1,
                                                std::move(rows))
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
                                                    if (auto* s = weak.get())
                                                        componentsLoaded(*s, status, rows);
                                                });
}

void InterfaceComponentView::componentsLoaded(State& state, std::optional<std::int64_t> status,
                                              const Rows& rows) {
    editor_rules::showLoad(state, &State::componentUserComponentsLocalDB,
                           &State::userComponentsForSelectedLocationLoaded, status, rows);
}

void InterfaceComponentView::deleteComponent(State& state, const Weak& weak, const IndexSet& offsets) const {
    auto ids =
        editor_rules::removeRows(state.componentUserComponentsLocalDB, offsets,
                                 [](const ComponentUserComponentsLocalDB& row) { return row.id_component; });
    auto model = state.userComponentsVM.get();
    auto settings = state.settings;
    for (std::int64_t id : ids)
        editor_rules::sendInOrder(
            *state.changes,
            [page = *this, model, id](auto answer, auto noAnswer) {
                model->deleteComponent(page.id_location_passed, id, answer, noAnswer);
            },
            [page = *this, settings, weak](std::int64_t response) {
                page.componentDeleted(weak, settings, response);
            });
}

void InterfaceComponentView::componentDeleted(const Weak& weak, const std::shared_ptr<UserSettings>& settings,
                                              std::int64_t response) const {
    editor_rules::answerChange<State>(
        weak.get(), response, ActiveAlert::checkDeleteLocation,
        [page = *this, weak](State& s) {
            s.userComponentsVM->fetchComponentKinds(
                page.id_location_passed, [weak](std::optional<std::int64_t> status, const Rows& rows) {
                    if (auto* st = weak.get()) componentsReloadedAfterDelete(*st, status, rows);
                });
        },
        settings);
}

void InterfaceComponentView::componentsReloadedAfterDelete(State& state, std::optional<std::int64_t> status,
                                                           const Rows& rows) {
    editor_rules::showReloadAfterDelete(state, &State::componentUserComponentsLocalDB,
                                        &State::userComponentsForSelectedLocationLoaded, status, rows);
}

void InterfaceComponentView::moveComponent(State& state, const Weak& weak, const IndexSet& source,
                                           int destination) const {
    if (source.empty()) return;
    const auto [from, to] = LocationView::moveOrders(source, destination);
    state.componentUserComponentsLocalDB.modify([&](Rows& rows) { moveElements(rows, source, destination); });
    auto model = state.userComponentsVM.get();
    auto settings = state.settings;
    editor_rules::sendInOrder(
        *state.changes,
        [page = *this, model, from = from, to = to](auto answer, auto noAnswer) {
            model->orderComponent(page.id_location_passed, from, to, answer, noAnswer);
        },
        [page = *this, settings, weak](std::int64_t response) {
            page.componentMoved(weak, settings, response);
        });
}

void InterfaceComponentView::componentMoved(const Weak& weak, const std::shared_ptr<UserSettings>& settings,
                                            std::int64_t response) const {
    editor_rules::answerChange<State>(
        weak.get(), response, ActiveAlert::checkOrderLocation,
        [page = *this, weak](State& s) { page.loadComponents(s, weak); }, settings);
}
