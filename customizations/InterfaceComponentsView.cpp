#include "customizations/InterfaceComponentsView.h"

#include <algorithm>
#include <utility>

#include "customizations/ComponentNameRow.h"
#include "customizations/EditorRules.h"
#include "location/LocationView.h"
#include "platform/core/Localization.h"
#include "state/LocalizedString.h"

using namespace platform::view;

std::optional<std::string> editorLocale() {
    return platform::core::Localization::shared().language();
}

InterfaceComponentsView::InterfaceComponentsView(std::int64_t id_location_passed,
                                                 std::int64_t id_component_passed)
    : id_location_passed(id_location_passed),
      id_component_passed(id_component_passed),
      locale(editorLocale()) {}

View InterfaceComponentsView::editorFrame(bool loaded, View rows) {
    View header = Text(localizedString("interface_component_type", "InterfaceComponentView"))
                      .font(Font::headline())
                      .bold();
    return List({If(loaded, Section(header, std::move(rows)).headerProminence(Prominence::increased))})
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
    View rows = ForEach(
                    *state.componentsUserComponentsLocalDB,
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
        .alert(state.showAlert.binding(),
               [&state] { return alert(*state.activeAlert, [&state] { state.showAlert = false; }); });
}

void InterfaceComponentsView::loadComponents(State& state, const Weak& weak) const {
    state.userComponentsVM->fetchComponentCards(
        id_location_passed, id_component_passed,
        [weak](std::optional<std::int64_t> status, const Rows& items) {
            if (auto* s = weak.get()) componentsLoaded(*s, status, items);
        });
}

void InterfaceComponentsView::componentsLoaded(State& state, std::optional<std::int64_t> status,
                                               const Rows& items) {
    editor_rules::showLoad(state, &State::componentsUserComponentsLocalDB,
                           &State::userComponentsForSelectedComponentLoaded, status, items);
}

void InterfaceComponentsView::deleteComponents(State& state, const Weak& weak,
                                               const IndexSet& offsets) const {
    auto ids = editor_rules::removeRows(
        state.componentsUserComponentsLocalDB, offsets,
        [](const ComponentsUserComponentsLocalDB& item) { return item.id_components; });
    auto model = state.userComponentsVM.get();
    auto settings = state.settings;
    for (std::int64_t id : ids)
        editor_rules::sendInOrder(
            *state.changes,
            [page = *this, model, id](auto answer, auto noAnswer) {
                model->deleteComponents(page.id_location_passed, page.id_component_passed, id, answer,
                                        noAnswer);
            },
            [page = *this, settings, weak](std::int64_t response) {
                page.componentsDeleted(weak, settings, response);
            });
}

void InterfaceComponentsView::componentsDeleted(const Weak& weak,
                                                const std::shared_ptr<UserSettings>& settings,
                                                std::int64_t response) const {
    editor_rules::answerChange<State>(
        weak.get(), response, ActiveAlert::checkDeleteLocation,
        [page = *this, weak](State& s) {
            s.userComponentsVM->fetchComponentCards(
                page.id_location_passed, page.id_component_passed,
                [weak](std::optional<std::int64_t> status, const Rows& items) {
                    if (auto* st = weak.get()) componentsReloadedAfterDelete(*st, status, items);
                });
        },
        settings);
}

void InterfaceComponentsView::componentsReloadedAfterDelete(State& state, std::optional<std::int64_t> status,
                                                            const Rows& items) {
    editor_rules::showReloadAfterDelete(state, &State::componentsUserComponentsLocalDB,
                                        &State::userComponentsForSelectedComponentLoaded, status, items);
}

void InterfaceComponentsView::moveComponents(State& state, const Weak& weak, const IndexSet& source,
                                             int destination) const {
    if (source.empty()) return;
    const auto [from, to] = LocationView::moveOrders(source, destination);
    state.componentsUserComponentsLocalDB.modify(
        [&](Rows& rows) { moveElements(rows, source, destination); });
    auto model = state.userComponentsVM.get();
    auto settings = state.settings;
    editor_rules::sendInOrder(
        *state.changes,
        [page = *this, model, from = from, to = to](auto answer, auto noAnswer) {
            model->orderComponents(page.id_location_passed, page.id_component_passed, from, to, answer,
                                   noAnswer);
        },
        [page = *this, settings, weak](std::int64_t response) {
            page.componentsMoved(weak, settings, response);
        });
}

void InterfaceComponentsView::componentsMoved(const Weak& weak, const std::shared_ptr<UserSettings>& settings,
                                              std::int64_t response) const {
    editor_rules::answerChange<State>(
        weak.get(), response, ActiveAlert::checkOrderLocation,
        [page = *this, weak](State& s) { page.loadComponents(s, weak); }, settings);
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
