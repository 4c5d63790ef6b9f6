#include <gtest/gtest.h>

#include "app/AppOptions.h"

TEST(AppOptionsTest, CommandLines) {
    struct Case {
        std::vector<std::string> arguments;
        bool ok;
    };
    const Case cases[] = {
        {{}, true},
        {{"--device", "ipad", "--appearance", "dark", "--lang", "it"}, true},
        {{"--headless", "--screenshot", "a.png"}, true},
        {{"--headless", "--screenshots", "out"}, true},
        {{"stratovane://twilight"}, true},
        {{"--headless"}, false},
        {{"--device", "watch"}, false},
        {{"--appearance", "sepia"}, false},
        {{"--lang"}, false},
        {{"--frobnicate"}, false},
    };
    for (const auto& c : cases) {
        auto options = AppOptions::parse(c.arguments);
        EXPECT_EQ(options.error.empty(), c.ok) << options.error;
    }
    auto options = AppOptions::parse({"--device", "ipad", "stratovane://twilight"});
    EXPECT_EQ(options.device, "ipad");
    EXPECT_EQ(options.urls, std::vector<std::string>{"stratovane://twilight"});
}
