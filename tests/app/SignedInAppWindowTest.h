#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppWindowContent.h"
#include "app/StratovaneApp.h"
#include "platform/core/GLibMainQueue.h"
#include "platform/core/Settings.h"
#include "platform/host/WindowHost.h"
#include "platform/sensors/LocationService.h"
#include "support/DevserverFixture.h"
#include "support/SignedInDevice.h"
#include "support/TempHome.h"
#include "support/WindowDriver.h"

// The app in a real window driven by real X input, for a user signed in without an account on a
// later launch, against a devserver the suite shares (started with the suite's arguments, its
// settings those the devserver writes for the run command: its services, the simulated sensors).
class SignedInAppWindowTest : public ::testing::Test {
  protected:
    static void startDevserver(std::vector<std::string> extraArgs) {
        devserver_ = new testing_support::DevserverFixture(
            testing_support::DevserverFixture::Options{.dataDir = {}, .extraArgs = std::move(extraArgs)});
        devserver_->SetUp();
    }
    static void stopDevserver() {
        delete devserver_;
        devserver_ = nullptr;
    }
    static testing_support::DevserverFixture& devserver() { return *devserver_; }

    // Signs the user in, opens the window and waits until `ready` holds; this version's news,
    // which shows over the tab first, the person then closes. Callers return when it failed
    // (`HasFatalFailure()`): without a display of the program's own, say.
    void openWindow(const std::function<bool()>& ready) {
        ASSERT_TRUE(testing_support::WindowDriver::realInputReady());
        ASSERT_TRUE(devserver_->reset());
        platform::core::Settings::useFile(devserver_->settingsFile().string());
        platform::sensors::LocationService::install(nullptr);
        std::string reply;
        idUser = testing_support::signInWithoutAccount(*devserver_, &reply);
        ASSERT_GT(idUser, 0) << reply;
        platform::core::MainQueue::install(std::make_shared<platform::core::GLibMainQueue>());
        app = std::make_unique<StratovaneApp>();
        host = std::make_unique<platform::host::WindowHost>(windowContent(*app));
        host->show();
        window = std::make_unique<testing_support::WindowDriver>(*host);
        ASSERT_TRUE(window->ready());
        ASSERT_TRUE(window->runUntil(ready)) << "the weather tab shows no places";
        if (const platform::view::Node* close = window->shownIdentifier("whats_new_primary_action")) {
            ASSERT_TRUE(window->mouseClick(close->visualFrame().center()));
            ASSERT_TRUE(window->runUntil(
                [&] { return !window->shownIdentifier("whats_new_primary_action") && settled(); }));
        }
    }
    void TearDown() override {
        window.reset();
        if (host) host->close();
        host.reset();
        app.reset();
        platform::core::Settings::useFile("");
        platform::sensors::LocationService::install(nullptr);
    }

    bool settled() const { return !host->graph().needsUpdate() && !host->graph().isAnimating(); }

    testing_support::TempHome home;
    std::int64_t idUser = 0;
    std::unique_ptr<StratovaneApp> app;
    std::unique_ptr<platform::host::WindowHost> host;
    std::unique_ptr<testing_support::WindowDriver> window;

  private:
    static inline testing_support::DevserverFixture* devserver_ = nullptr;
};
