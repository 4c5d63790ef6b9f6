#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "components/ComponentsTestSupport.h"
#include "instruments/kit/SkinSection.h"
#include "platform/json/Decoder.h"
#include "platform/view/testing/Scene.h"
#include "state/UserSettings.h"

namespace instruments_testing {

// A detail page's style section against the devserver: the new user's card of one kind, the
// skin the backend keeps for it, the page mounted for it with a skin, and a tap on a button.
class InstrumentSkinTest : public components_testing::ComponentsDevserverTest {
  protected:
    static constexpr const char* kPath = "/api/1_7/skin_user_components_update.php";

    // The card of kind `kind` on the new user's dashboard.
    void findCard(std::int64_t kind) {
        auto reply = platform::json::decode<UserComponentsResponse>(layout());
        ASSERT_TRUE(reply && reply->id && reply->id_components);
        for (std::size_t i = 0; i < reply->id->size(); ++i)
            if ((*reply->id_components)[i] == kind) row = (*reply->id)[i];
        ASSERT_NE(row, 0);
    }
    std::string layout() { return backend("components_user", "id_user=" + std::to_string(idUser)); }
    std::int64_t storedSkin() {
        auto reply = platform::json::decode<UserComponentsResponse>(layout());
        for (std::size_t i = 0; i < reply->id->size(); ++i)
            if ((*reply->id)[i] == row) return (*reply->id_skin)[i];
        return -1;
    }
    std::unique_ptr<platform::view::testing::Scene> mount(platform::view::View page) {
        auto scene = std::make_unique<platform::view::testing::Scene>(
            platform::view::NavigationStack(std::move(page)).environmentObject(settings),
            platform::view::Size{393, 852});
        scene->runUntilIdle();
        return scene;
    }
    // Scrolls the button on screen and taps it.
    static void tap(platform::view::testing::Scene& scene, std::int64_t skin) {
        const auto* button = scene.findIdentifier(SkinSection::buttonIdentifier(skin));
        ASSERT_TRUE(button);
        for (const auto* view = button->parent(); view; view = view->parent()) {
            if (view->element().typeName() != "ScrollView") continue;
            const auto frame = scene.frameOf(button);
            const auto visible = view->frame();
            auto offset = scene.scrollOffset(view);
            if (frame.maxY() > visible.maxY()) offset.y += frame.maxY() - visible.maxY() + 40;
            if (frame.maxX() > visible.maxX()) offset.x += frame.maxX() - visible.maxX() + 20;
            scene.setScrollOffset(view, offset);
        }
        scene.runUntilIdle();
        scene.tap(scene.findIdentifier(SkinSection::buttonIdentifier(skin)));
    }
    bool inFlight(platform::view::testing::Scene& scene) { return *scene.state<SkinSection>().inFlight; }

    std::int64_t row = 0;
    std::shared_ptr<UserSettings> settings = std::make_shared<UserSettings>();
};

}  // namespace instruments_testing
