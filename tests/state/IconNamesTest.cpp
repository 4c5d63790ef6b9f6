#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/ManualMainQueue.h"
#include "platform/system/Application.h"
#include "state/IconNames.h"
#include "support/TempHome.h"

namespace {

// An application whose icon in use the test sets.
class FixedIconApplication : public platform::system::Application {
  public:
    explicit FixedIconApplication(std::optional<std::string> icon) : icon_(std::move(icon)) {}
    void registerForRemoteNotifications() override {}
    std::optional<std::string> alternateIconName() const override { return icon_; }
    void setAlternateIconName(std::optional<std::string>,
                              std::function<void(std::optional<std::string>)>) override {}

  private:
    std::optional<std::string> icon_;
};

// A resource folder whose Info.json holds `icons` as its "CFBundleIcons", for
// as long as the object lives.
class IconManifest {
  public:
    explicit IconManifest(const std::string& icons) {
        if (const char* previous = std::getenv("STRATOVANE_RESOURCES")) previous_ = previous;
        std::filesystem::create_directories(home_.path() / "resources");
        std::ofstream(home_.path() / "resources" / "Info.json") << R"({"CFBundleIcons": )" << icons << "}";
        setenv("STRATOVANE_RESOURCES", (home_.path() / "resources").c_str(), 1);
    }
    ~IconManifest() {
        if (previous_)
            setenv("STRATOVANE_RESOURCES", previous_->c_str(), 1);
        else
            unsetenv("STRATOVANE_RESOURCES");
    }

  private:
    testing_support::TempHome home_;
    std::optional<std::string> previous_;
};

std::vector<std::optional<std::string>> namesIn(const std::string& icons) {
    IconManifest manifest(icons);
    return IconNames().iconNames;
}

}  // namespace

TEST(IconNamesTest, TheBundleDeclaresThreeAlternateIconsAfterThePrimaryOne) {
    platform::system::Application::install(std::make_shared<FixedIconApplication>(std::nullopt));
    IconNames names;
    ASSERT_EQ(names.iconNames.size(), 4u);
    EXPECT_EQ(names.iconNames[0], std::nullopt);
    std::vector<std::string> alternates;
    for (std::size_t i = 1; i < names.iconNames.size(); ++i) alternates.push_back(*names.iconNames[i]);
    std::sort(alternates.begin(), alternates.end());
    EXPECT_EQ(alternates, (std::vector<std::string>{"First", "Premium", "ProIcon"}));
    EXPECT_EQ(names.currentIndex.get(), 0);
}

TEST(IconNamesTest, TheIconInUseIsFoundByNameWhateverTheOrder) {
    for (const char* icon : {"First", "Premium", "ProIcon"}) {
        platform::system::Application::install(std::make_shared<FixedIconApplication>(icon));
        IconNames names;
        ASSERT_GT(names.currentIndex.get(), 0);
        EXPECT_EQ(names.iconNames[static_cast<std::size_t>(names.currentIndex.get())], icon);
    }
    platform::system::Application::install(std::make_shared<FixedIconApplication>("Unknown"));
    EXPECT_EQ(IconNames().currentIndex.get(), 0);
    platform::system::Application::install(nullptr);
}

TEST(IconNamesTest, ABadEntryEndsTheWalkAndKeepsTheNamesReadBeforeIt) {
    platform::system::Application::install(std::make_shared<FixedIconApplication>(std::nullopt));
    const std::string first = R"("First": {"CFBundleIconFiles": ["First"]}, )";
    const std::string second = R"("Premium": {"CFBundleIconFiles": ["Premium", "Premium@2x"]}, )";
    const std::string fourth = R"(, "ProIcon": {"CFBundleIconFiles": ["ProIcon"]})";
    using Names = std::vector<std::optional<std::string>>;
    const Names firstTwo{std::nullopt, "First", "Premium"};
    auto manifest = [&](const std::string& third) {
        return R"({"CFBundleAlternateIcons": {)" + first + second + third + fourth + "}}";
    };
    struct Case {
        const char* what;
        std::string third;
    };
    const Case cases[] = {
        {"a text", R"("Bad": "Bad")"},
        {"a list", R"("Bad": ["Bad"])"},
        {"null", R"("Bad": null)"},
        {"no icon files", R"("Bad": {"CFBundleIconName": "Bad"})"},
        {"an empty list of icon files", R"("Bad": {"CFBundleIconFiles": []})"},
        {"icon files that are no texts", R"("Bad": {"CFBundleIconFiles": [3]})"},
        {"icon files as one text", R"("Bad": {"CFBundleIconFiles": "Bad"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(namesIn(manifest(c.third)), firstTwo);
    }
    EXPECT_EQ(namesIn(manifest(R"("X": {"CFBundleIconFiles": ["X"]})")),
              (Names{std::nullopt, "First", "Premium", "X", "ProIcon"}));
    // Without a dictionary of alternate icons there is only the primary one.
    EXPECT_EQ(namesIn(R"({"CFBundleAlternateIcons": ["First"]})"), Names{std::nullopt});
    EXPECT_EQ(namesIn(R"("icons")"), Names{std::nullopt});
}

TEST(IconNamesTest, AnIconInUseThatTheWalkDidNotReachCountsAsThePrimaryOne) {
    platform::system::Application::install(std::make_shared<FixedIconApplication>("ProIcon"));
    IconManifest manifest(R"({"CFBundleAlternateIcons": {"First": {"CFBundleIconFiles": ["First"]},
                              "Bad": 1, "ProIcon": {"CFBundleIconFiles": ["ProIcon"]}}})");
    IconNames names;
    EXPECT_EQ(names.iconNames, (std::vector<std::optional<std::string>>{std::nullopt, "First"}));
    EXPECT_EQ(names.currentIndex.get(), 0);
    platform::system::Application::install(nullptr);
}
