#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "location/LocationTestSupport.h"
#include "platform/view/Views.h"
#include "platform/view/testing/Scene.h"
#include "state/Store.h"
#include "state/UserSettings.h"
#include "support/DevserverRequests.h"

namespace customizations_testing {

// A root page with one link to `page`, so that the page can be pushed, popped and close itself.
struct Opener {
    platform::view::View page;
    struct State : platform::view::ViewState {
        platform::view::State<bool> open{this, false};
    };
    platform::view::View body(State& state, platform::view::Context&) const {
        using namespace platform::view;
        return NavigationView(
            VStack({Text(std::string("opener")),
                    NavigationLink(state.open.binding(), page, Text(std::string("open"))), Spacer()}));
    }
};

// A customisation screen against the devserver: a fresh account-less user, the app's signals and
// state in the environment, the screen pushed from a root page.
class CustomizationsTest : public location_testing::DevserverPlacesTest {
  protected:
    void TearDown() override {
        scene.reset();
        DevserverPlacesTest::TearDown();
    }

    void mount(platform::view::View page) {
        scene = std::make_unique<platform::view::testing::Scene>(platform::view::View(Opener{std::move(page)})
                                                                     .environmentObject(userSettings)
                                                                     .environmentObject(store),
                                                                 platform::view::Size{393, 852});
        scene->runUntilIdle();
        scene->state<Opener>().open = true;
        scene->runUntilIdle();
    }
    bool isOpen() { return *scene->state<Opener>().open; }
    bool settle(const std::function<bool()>& done) {
        return testing_support::drainUntil(*queue, [&] {
            scene->runUntilIdle();
            return done();
        });
    }
    // Drains until `path` has had `count` requests and their replies have been handled to the end.
    void settleAfter(const std::string& path, std::size_t count) {
        EXPECT_TRUE(testing_support::drainUntilQuiet(*queue, [&] {
            scene->runUntilIdle();
            return requests(path) >= count;
        })) << path;
        scene->runUntilIdle();
    }
    std::size_t requests(const std::string& path) { return testing_support::requestCount(devserver(), path); }
    // The next request to `path` answers `body`, or drops its connection for "drop".
    void answerOnce(const std::string& path, const std::string& body) {
        testing_support::DevserverFault fault;
        fault.path = "/api/1_7/" + path;
        fault.count = 1;
        if (body == "drop")
            fault.dropConnection = true;
        else
            fault.body = body;
        ASSERT_TRUE(devserver().setFault(fault));
    }
    // Places cards on a place ("1,3,4").
    void placeCards(std::int64_t idLocation, const std::string& cards) {
        devserver().post("api/1_7/components_add.php",
                         "id_location=" + std::to_string(idLocation) + "&id_components=" + cards);
    }

    std::shared_ptr<UserSettings> userSettings = std::make_shared<UserSettings>();
    std::shared_ptr<Store> store = std::make_shared<Store>();
    std::unique_ptr<platform::view::testing::Scene> scene;
};

}  // namespace customizations_testing
