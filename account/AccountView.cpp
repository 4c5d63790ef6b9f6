#include "account/AccountView.h"

#include <utility>

#include "account/AccountEditView.h"
#include "platform/core/Console.h"
#include "platform/core/MainQueue.h"
#include "platform/core/UserDefaults.h"
#include "platform/sql/Sql.h"
#include "state/LocalizedString.h"
#include "storage/LocalDatabase.h"
#include "storage/LocalTables.h"
#include "ui/AppColor.h"
#include "ui/FontPointSize.h"

using namespace platform::view;
using Kind = AccountView::ActiveDeleteAccountAlert;

namespace {

std::string text(const char* key, const char* comment = "AccountView") {
    return localizedString(key, comment);
}

// A row text: the app's own step, or the list's size when the platform's is followed.
View rowText(View t, const LayoutSettings& layout) {
    if (layout.fontSystemTextSize.get()) return t;
    return t.font(Font::system(double(fontPointSize(TextStyle::headline, layout.fontSliderValue.get()))));
}

View header(const std::string& title) {
    return Text(title).font(Font::headline()).bold();
}

View section(View title, View content, View footer = View()) {
    return Section(std::move(title), std::move(content), std::move(footer))
        .headerProminence(Prominence::increased);
}

View actionRow(const char* asset, View button) {
    return HStack(alignment::center, std::nullopt,
                  {View(Image(asset).resizable()).frame(32, 32).cornerRadius(8),
                   VStack(alignment::leading, std::nullopt, {std::move(button)}), Spacer()});
}

}  // namespace

bool AccountView::profileShown(const State& state) {
    return *state.userLoaded && *state.userState == 1;
}

View AccountView::body(State& state, Context& context) const {
    state.store = context.environmentObject<Store>();
    state.self = context.weak(state);
    const LayoutSettings& layout = **state.layout;
    const bool shown = profileShown(state);
    View nameText = rowText(Text("%@ %@", {*state.name, *state.surname}), layout)
                        .foregroundColor(AppColor::adaptiveText());
    View emailText = rowText(Text("%@", {*state.email}), layout).foregroundColor(AppColor::adaptiveText());
    View logOut = actionRow(
        "Settings_logout",
        View(Button([&state] { askLogOut(state); },
                    rowText(Text(text("account_logout")), layout).foregroundColor(AppColor::adaptiveText())))
            .accessibilityIdentifier("account_logout"));
    View remove =
        actionRow("Settings_delete_account",
                  View(Button([&state] { askDeleteAccount(state); },
                              rowText(Text(text("account_delete")), layout).foregroundColor(Color::red())))
                      .accessibilityIdentifier("account_delete"));
    View edit = View(AccountEditView{std::make_shared<UserViewModel>(), *state.id, *state.name,
                                     *state.surname, *state.email})
                    .navigationBarHidden(false)
                    .navigationTitle(text("settings_edit_title", "SettingsEditView"))
                    .navigationBarTitleDisplayMode(NavigationBarTitleDisplayMode::inline_);
    return Form({
                    If(shown, section(header(text("account_name")),
                                      VStack(alignment::leading, std::nullopt, {nameText}))),
                    If(shown, section(header(text("account_email", "SettingsView")),
                                      VStack(alignment::leading, std::nullopt, {emailText}))),
                    section(EmptyView(), logOut),
                    If(shown, section(EmptyView(), remove, Text(text("account_delete_footer")))),
                })
        .dynamicTypeSize(DynamicTypeSize::xSmall | DynamicTypeSize::xxxLarge)
        .toolbar({ToolbarItem(
            ToolbarItemPlacement::navigationBarTrailing,
            View(NavigationLink(std::move(edit), Text(text("settings_edit_edit", "SettingsEditView"))))
                .accessibilityIdentifier("settings_edit_edit"))})
        .onAppear([&state] { onAppearFetch(state); })
        .alert(state.showDeleteAccount.binding(), [&state] { return alertFor(state); });
}

void AccountView::onAppearFetch(State& state) {
    state.layout = std::make_shared<LayoutSettings>();
    auto weak = state.self;
    state.userViewModel->fetchUser([weak](std::optional<std::int64_t> status, const UserLocalDB& user) {
        if (auto* s = weak.get()) handleUserReply(*s, status, user);
    });
}

void AccountView::handleUserReply(State& state, std::optional<std::int64_t> status, const UserLocalDB& user) {
    if (status == 1) {
        state.userLoaded = true;
        state.userState = 1;
        state.id = user.id.value_or(0);
        state.name = user.name.value_or("");
        state.surname = user.surname.value_or("");
        state.email = user.email.value_or("");
    } else if (status == 0) {
        state.userLoaded = true;
        state.userState = 0;
    }
}

void AccountView::askLogOut(State& state) {
    state.activeDeleteAccountAlert = Kind::showLogoutAccount;
    state.showDeleteAccount = true;
}

void AccountView::askDeleteAccount(State& state) {
    state.activeDeleteAccountAlert = Kind::showDeleteAccount1;
    state.showDeleteAccount = true;
}

Alert AccountView::alertFor(State& state) {
    auto button = [](const char* key) { return Text(text(key)); };
    switch (*state.activeDeleteAccountAlert) {
        case Kind::showLogoutAccount:
            return Alert{
                Text(text("account_logout")),
                Text(text("account_logout_descr")),
                {AlertButton::destructive(button("account_logout"), [&state] { logOutAction(state); }),
                 AlertButton::cancel()}};
        case Kind::showDeleteAccount1:
            return Alert{Text(text("account_delete_alert_1_title")),
                         Text(text("account_delete_alert_1_descr")),
                         {AlertButton::default_(button("account_delete_alert_1_action"),
                                                [&state] { showSecondDeleteAlert(state); }),
                          AlertButton::cancel()}};
        case Kind::showDeleteAccount2:
            return Alert{Text(text("account_delete_alert_2_title")),
                         Text(text("account_delete_alert_2_descr")),
                         {AlertButton::destructive(button("account_delete_alert_2_action"),
                                                   [&state] { requestDeletion(state); }),
                          AlertButton::cancel()}};
        case Kind::showDeleteAccount3:
            return Alert{Text(text("account_delete_alert_3_title")),
                         Text(text("account_delete_alert_3_descr")),
                         {AlertButton::default_(button("account_delete_alert_3_action"),
                                                [&state] { finishDeletion(state); })}};
        case Kind::showDeleteAccount4:
            break;
    }
    return Alert{Text(text("account_delete_alert_4_title")),
                 Text(text("account_delete_alert_4_descr")),
                 {AlertButton::default_(button("account_delete_alert_4_action"),
                                        [&state] { resetDeleteFlow(state); })}};
}

void AccountView::logOutAction(State& state) {
    state.showDeleteAccount = false;
    auto store = state.store;
    platform::core::mainAsync([store] { clearSignIn(store); });
}

void AccountView::clearSignIn(const std::shared_ptr<Store>& store) {
    if (!store) return;
    store->appleLogin = false;
    store->emailLogin = false;
    store->laterLogin = false;
}

void AccountView::showSecondDeleteAlert(State& state) {
    state.activeDeleteAccountAlert = Kind::showDeleteAccount2;
    auto weak = state.self;
    platform::core::mainAsyncAfter(0.1, [weak] { reopenAlert(weak); });
}

void AccountView::reopenAlert(const WeakState<State>& weak) {
    if (auto* s = weak.get()) s->showDeleteAccount = true;
}

void AccountView::requestDeletion(State& state) {
    auto weak = state.self;
    auto store = state.store;
    state.accountDeleteViewModel->deleteAccount(*state.id, *state.email,
                                                [weak, store](std::optional<std::int64_t> status) {
                                                    // The account is gone on the backend: its profile leaves
                                                    // the device, page or no page.
                                                    if (status == 1) forgetDeletedUser(store);
                                                    if (auto* s = weak.get()) handleDeletionReply(*s, status);
                                                });
}

void AccountView::handleDeletionReply(State& state, std::optional<std::int64_t> status) {
    if (status == 0)
        state.activeDeleteAccountAlert = Kind::showDeleteAccount4;
    else if (status == 1)
        state.activeDeleteAccountAlert = Kind::showDeleteAccount3;
    else
        return;
    auto weak = state.self;
    platform::core::mainAsyncAfter(0.1, [weak] { reopenAlert(weak); });
}

void AccountView::finishDeletion(State& state) {
    logOutAction(state);
}

void AccountView::resetDeleteFlow(State& state) {
    state.activeDeleteAccountAlert = Kind::showDeleteAccount1;
}

void AccountView::forgetDeletedUser(const std::shared_ptr<Store>& store) {
    namespace t = tables::user;
    if (auto db = LocalDatabase::open()) {
        auto deleted = db->run(t::table.deleteRows());
        if (!deleted) platform::core::consoleLog("delete failed: ", deleted.error().description());
    } else {
        platform::core::consoleLog(db.error().description());
    }
    if (store) store->idUser = 0;
    platform::core::UserDefaults::standard().removeObject("id_user");
}
