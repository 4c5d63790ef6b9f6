#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "components/CardKind.h"
#include "components/ComponentsTestSupport.h"
#include "instruments/kit/SkinSection.h"
#include "platform/json/Decoder.h"
#include "platform/view/testing/Scene.h"
#include "state/LocalizedString.h"
#include "state/UserSettings.h"

namespace instruments_testing {

inline const char* const kSkinPath = "/api/1_7/skin_user_components_update.php";

// An instrument page's style section against the devserver: the card of kind `Kind` on the new
// user's dashboard (its first card when the dashboard has none of that kind), the skin the
// backend keeps for it, and the page on screen scrolled to its style section. A page that needs
// more than the card's inputs gives them in `complete`, and what it waits for once on screen in
// `loaded`.
template <typename Page, std::int64_t Kind>
class SkinDevserverTest : public components_testing::ComponentsDevserverTest {
  protected:
    virtual void complete(Page&) const {}
    virtual bool loaded(platform::view::testing::Scene&) const { return true; }

    void SetUp() override {
        ComponentsDevserverTest::SetUp();
        auto reply = platform::json::decode<UserComponentsResponse>(layout());
        ASSERT_TRUE(reply && reply->id && reply->id_components && !reply->id->empty());
        row = reply->id->front();
        for (std::size_t i = 0; i < reply->id->size(); ++i)
            if ((*reply->id_components)[i] == Kind) row = (*reply->id)[i];
    }
    std::string layout() { return backend("components_user", "id_user=" + std::to_string(idUser)); }
    std::int64_t storedSkin() {
        auto reply = platform::json::decode<UserComponentsResponse>(layout());
        for (std::size_t i = 0; i < reply->id->size(); ++i)
            if ((*reply->id)[i] == row) return (*reply->id_skin)[i];
        return -1;
    }
    std::unique_ptr<platform::view::testing::Scene> mount(std::int64_t skin) {
        Page page;
        page.isWeatherLoaded = true;
        page.id = row;
        page.id_location = 5;
        page.id_skin = skin;
        complete(page);
        auto scene = std::make_unique<platform::view::testing::Scene>(
            platform::view::NavigationStack(platform::view::View(page)).environmentObject(settings),
            platform::view::Size{393, 852});
        EXPECT_TRUE(components_testing::drainUntil(*queue, [&] {
            scene->runUntilIdle();
            return loaded(*scene);
        }));
        scene->setScrollOffset(scene->find("ScrollView"), {0, 600});
        return scene;
    }
    // Scrolls the button on screen, should it lie beyond the view, and taps it.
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

    // A change to `skin` from `from`, answered 1: the place is chosen before the signal the
    // weather tab acts on, and the backend keeps the skin.
    void expectAccepted(std::int64_t from, std::int64_t skin) {
        std::vector<std::pair<std::int64_t, bool>> seen;
        auto sub = settings->moveToDashboard.sink(
            [&](const bool& v) { seen.emplace_back(*settings->selectLocationId, v); });
        auto scene = mount(from);
        tap(*scene, skin);
        ASSERT_TRUE(components_testing::drainUntil(*queue, [&] {
            scene->runUntilIdle();
            return *settings->moveToDashboard;
        }));
        EXPECT_EQ(seen.back(), (std::pair<std::int64_t, bool>{5, true}));
        EXPECT_EQ(storedSkin(), skin);
        // The open page marks the accepted drawing as the one in use.
        scene->runUntilIdle();
        const auto* node = scene->template find<SkinSection>();
        ASSERT_TRUE(node);
        const SkinSection& section =
            static_cast<const platform::view::detail::ComponentElement<SkinSection>&>(node->element())
                .component();
        auto label = [&](std::int64_t choice) {
            const auto texts = scene->texts(scene->findIdentifier(SkinSection::buttonIdentifier(choice)));
            return texts.empty() ? std::string() : texts.front();
        };
        EXPECT_EQ(label(skin), localizedString(section.inUseKey, section.comment));
        EXPECT_EQ(label(from), localizedString(section.useKey, section.comment));
    }

    // Refused, another status, no answer: nothing changes and the buttons work again.
    void expectRefusalsChangeNothing(std::int64_t from, std::int64_t skin) {
        auto scene = mount(from);
        struct Case {
            const char* what;
            testing_support::DevserverFault fault;
        };
        for (const Case& c :
             {Case{"refused", components_testing::nextReply(kSkinPath, 0, R"({"response": 0})")},
              Case{"another status", components_testing::nextReply(kSkinPath, 0, R"({"response": 2})")},
              Case{"no answer", components_testing::droppedReply(kSkinPath)}}) {
            SCOPED_TRACE(c.what);
            ASSERT_TRUE(devserver().setFault(c.fault));
            const std::size_t before = testing_support::requestCount(devserver(), kSkinPath);
            tap(*scene, skin);
            ASSERT_TRUE(components_testing::drainUntil(*queue, [&] {
                scene->runUntilIdle();
                return testing_support::requestCount(devserver(), kSkinPath) > before && !inFlight(*scene);
            }));
            EXPECT_EQ(testing_support::requestCount(devserver(), kSkinPath), before + 1);
            EXPECT_EQ(*settings->selectLocationId, 0);
            EXPECT_FALSE(*settings->moveToDashboard);
        }
        EXPECT_EQ(storedSkin(), CardKind::standardSkin)
            << "the devserver's default; no refused change reached it";
    }

    // A slow answer: both buttons wait, one request goes.
    void expectButtonsWaitMeanwhile(std::int64_t from, std::int64_t skin) {
        testing_support::DevserverFault slow;
        slow.path = kSkinPath;
        slow.delayMs = 400;
        slow.count = 1;
        ASSERT_TRUE(devserver().setFault(slow));
        auto scene = mount(from);
        const std::size_t before = testing_support::requestCount(devserver(), kSkinPath);
        tap(*scene, skin);
        ASSERT_TRUE(inFlight(*scene));
        tap(*scene, skin);
        tap(*scene, from);
        ASSERT_TRUE(components_testing::drainUntil(*queue, [&] {
            scene->runUntilIdle();
            return *settings->moveToDashboard;
        }));
        EXPECT_EQ(testing_support::requestCount(devserver(), kSkinPath), before + 1);
    }

    std::int64_t row = 0;
    std::shared_ptr<UserSettings> settings = std::make_shared<UserSettings>();
};

}  // namespace instruments_testing
