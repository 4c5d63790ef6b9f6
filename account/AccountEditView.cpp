#include "account/AccountEditView.h"

#include <utility>

#include "state/LocalizedString.h"
#include "ui/AppColor.h"
#include "ui/FontPointSize.h"

using namespace platform::view;

namespace {

std::string text(const char* key) {
    return localizedString(key, "SettingsEditView");
}

View field(const char* key, Binding<std::string> value, const LayoutSettings& layout) {
    View f = TextField(text(key), std::move(value));
    if (!layout.fontSystemTextSize.get())
        f = f.font(Font::system(double(fontPointSize(TextStyle::headline, layout.fontSliderValue.get()))));
    return f.foregroundColor(AppColor::adaptiveText()).accessibilityIdentifier(key);
}

}  // namespace

View AccountEditView::body(State& state, Context& context) const {
    state.dismiss = dismissAction(context);
    auto weak = context.weak(state);
    const LayoutSettings& layout = **state.layout;
    View header = Text(text("settings_edit_name")).font(Font::headline()).bold();
    View surnameHeader = Text(text("settings_edit_surname")).font(Font::headline()).bold();
    return List({
                    Section(header, VStack(alignment::leading, std::nullopt,
                                           {field("settings_edit_name", state.name.binding(), layout)})
                                        .focused(state.isFocused.binding())
                                        .onAppear([&state] { state.isFocused = true; }))
                        .headerProminence(Prominence::increased),
                    Section(surnameHeader,
                            VStack(alignment::leading, std::nullopt,
                                   {field("settings_edit_surname", state.surname.binding(), layout)}))
                        .headerProminence(Prominence::increased),
                })
        .dynamicTypeSize(DynamicTypeSize::xSmall | DynamicTypeSize::xxxLarge)
        .toolbar(
            {ToolbarItem(ToolbarItemPlacement::navigationBarTrailing,
                         Button([&state, weak] { save(state, weak); }, Text(text("settings_edit_save"))))})
        .onAppear([&state] { state.layout = std::make_shared<LayoutSettings>(); })
        .alert(state.showEditAccount.binding(), [&state] {
            return Alert{Text(text("settings_edit_alert_title")),
                         Text(text("settings_edit_alert_message")),
                         {AlertButton::default_(Text(text("settings_edit_alert_dismiss")), [&state] {
                             state.showEditAccount = false;
                             state.dismiss();
                         })}};
        });
}

void AccountEditView::save(State& state, const WeakState<State>& weak) {
    state.userViewModel->editUser(*state.name, *state.surname, [weak](std::optional<std::int64_t> response) {
        if (auto* s = weak.get()) handleEditReply(*s, response);
    });
}

void AccountEditView::handleEditReply(State& state, std::optional<std::int64_t> response) {
    if (response == 1) {
        state.showEditAccount = false;
        state.dismiss();
    } else if (response == 0) {
        state.showEditAccount = true;
    }
}
