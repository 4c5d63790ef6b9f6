#include <gtest/gtest.h>

#include "platform/core/Localization.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/system/MailComposer.h"
#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"

namespace view = platform::view;
using platform::core::Localization;

namespace {

// The controls' words as the platform shows them in each language.
struct Words {
    const char* language;
    const char* back;
    const char* edit;
    const char* done;
    const char* cancel;
    const char* search;
    const char* send;
};
const Words kWords[] = {
    {"en", "Back", "Edit", "Done", "Cancel", "Search", "Send"},
    {"it", "Indietro", "Modifica", "Fine", "Annulla", "Cerca", "Invia"},
    {"es", "Atrás", "Editar", "OK", "Cancelar", "Buscar", "Enviar"},
    {"fr", "Retour", "Modifier", "OK", "Annuler", "Rechercher", "Envoyer"},
    {"de", "Zurück", "Bearbeiten", "Fertig", "Abbrechen", "Suchen", "Senden"},
};

// Sets the app's language for one scope.
struct ScopedLanguage {
    explicit ScopedLanguage(const char* code) { Localization::shared().setLanguage(code); }
    ~ScopedLanguage() { Localization::shared().setLanguage(""); }
};

// A list page with an edit button and a search field, whose rows push a page whose title is
// too long for the back button to repeat it.
struct ListPage {
    struct State : view::ViewState {
        view::State<std::string> query{this, ""};
        view::State<bool> alert{this, false};
    };
    view::View body(State& state, view::Context&) const {
        using namespace platform::view;
        View second = Text(std::string("second"))
                          .navigationTitle(std::string("Humidity"))
                          .navigationBarTitleDisplayMode(NavigationBarTitleDisplayMode::inline_);
        return NavigationView(
            List({ForEach(std::vector<std::string>{"Oslo", "Lima"},
                          [](const std::string& n) { return Text(n); })
                      .onDelete([](const IndexSet&) {}),
                  NavigationLink(second, Text(std::string("push")))})
                .searchable(state.query.binding())
                .alert(Text(std::string("Offline")), state.alert.binding(),
                       {AlertButton::cancel(), AlertButton::default_(Text(std::string("Retry")))})
                .navigationTitle(std::string("The saved places of this account"))
                .navigationBarTitleDisplayMode(NavigationBarTitleDisplayMode::inline_)
                .toolbar({ToolbarItem(ToolbarItemPlacement::navigationBarTrailing, EditButton())}));
    }
};

}  // namespace

TEST(PlatformWordsTest, ControlsShowThePlatformsWordsInTheUsersLanguage) {
    for (const Words& words : kWords) {
        SCOPED_TRACE(words.language);
        ScopedLanguage language(words.language);
        platform::core::ManualMainQueue::installNew();
        view::testing::Scene scene(ListPage{}, {393, 800});
        scene.runUntilIdle();

        // The search field's prompt, and its cancel button once it is focused.
        ASSERT_TRUE(scene.findText(words.search));
        EXPECT_FALSE(scene.findText(words.cancel));
        scene.tap(scene.findText(words.search));
        ASSERT_TRUE(scene.findText(words.cancel));
        scene.tap(scene.findText(words.cancel));

        // Edit and Done in the navigation bar.
        ASSERT_TRUE(scene.findText(words.edit));
        scene.tap(scene.findText(words.edit));
        ASSERT_TRUE(scene.findText(words.done));
        scene.tap(scene.findText(words.done));
        EXPECT_TRUE(scene.findText(words.edit));

        // The alert's cancel button.
        scene.state<ListPage>().alert = true;
        scene.runUntilIdle();
        ASSERT_TRUE(scene.findText("Retry"));
        ASSERT_TRUE(scene.findText(words.cancel));
        scene.tap(scene.findText(words.cancel));
        scene.runAnimations();
        EXPECT_FALSE(scene.findText("Retry"));

        // The previous page's title does not fit beside "Humidity": the back button says "Back".
        scene.tap(scene.findText("push"));
        scene.runAnimations();
        const auto* back = scene.findIdentifier(view::navigation::kBackButtonIdentifier);
        ASSERT_TRUE(back);
        EXPECT_EQ(scene.texts(back), std::vector<std::string>{words.back});
    }
}

TEST(PlatformWordsTest, AnAlertWithoutButtonsAndTheMailComposerSpeakTheUsersLanguage) {
    struct Screen {
        view::View body() const {
            using namespace platform::view;
            return VStack({Spacer()}).alert(Binding<bool>::constant(true), [] {
                return Alert{Text(std::string("Saved"))};
            });
        }
    };
    const char* to[] = {"To:", "A:", "Para:", "À :", "An:"};
    for (std::size_t i = 0; i < std::size(kWords); ++i) {
        const Words& words = kWords[i];
        SCOPED_TRACE(words.language);
        ScopedLanguage language(words.language);
        platform::core::ManualMainQueue::installNew();
        view::testing::Scene alert(Screen{}, {393, 800});
        alert.runUntilIdle();
        EXPECT_TRUE(alert.findText("OK"));

        view::testing::Scene mail(
            platform::system::MailComposeView{{"help@example.org"}, "Subject", "", nullptr}, {393, 800});
        mail.runUntilIdle();
        EXPECT_TRUE(mail.findText(words.cancel));
        EXPECT_TRUE(mail.findText(words.send));
        EXPECT_TRUE(mail.findText(to[i]));
    }
}

TEST(PlatformWordsTest, TheAppsTextFindsThePlatformsWordForAKeyItLacks) {
    ScopedLanguage language("de");
    // The app's own table holds "OK"; it lacks "Cancel", which the platform's words fill.
    EXPECT_EQ(view::localizedText("Cancel"), "Abbrechen");
    EXPECT_EQ(view::platformText("Cancel"), "Abbrechen");
    EXPECT_EQ(view::localizedText("not_a_key_anywhere"), "not_a_key_anywhere");
    EXPECT_EQ(view::platformText("components_clock"),
              "components_clock");  // the app's key, not the platform's
}
