#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/NotificationCenter.h"
#include "platform/host/AppActivity.h"

using platform::core::Notification;
using platform::core::NotificationCenter;

TEST(AppActivityTest, TheWindowsFocusPostsTheLifeCycleNotifications) {
    std::vector<std::string> posted;
    std::vector<platform::observe::AnyCancellable> observations;
    for (auto name : {NotificationCenter::willResignActive, NotificationCenter::willEnterForeground,
                      NotificationCenter::didBecomeActive})
        observations.push_back(NotificationCenter::defaultCenter().addObserver(
            name, [&posted](const Notification& n) { posted.push_back(n.name); }));

    platform::host::AppActivity activity;
    activity.activeChanged(false);  // not yet shown: nothing to leave
    EXPECT_TRUE(posted.empty());
    activity.activeChanged(true);
    activity.activeChanged(true);  // a repeat
    EXPECT_EQ(posted, std::vector<std::string>{std::string(NotificationCenter::didBecomeActive)});

    posted.clear();
    activity.activeChanged(false);
    activity.activeChanged(false);
    activity.activeChanged(true);
    EXPECT_EQ(posted, (std::vector<std::string>{std::string(NotificationCenter::willResignActive),
                                                std::string(NotificationCenter::willEnterForeground),
                                                std::string(NotificationCenter::didBecomeActive)}));
}
