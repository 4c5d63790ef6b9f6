// The popup controller: registration by kind, the show, switch and dismiss
// rules with their pause, and the overlay that draws the current prompt.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Console.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/view/testing/Scene.h"
#include "ui/ButtonsPrompt.h"
#include "ui/ZephrinOverlayProbe.h"
#include "ui/popups/Zephrin.h"
#include "ui/popups/ZephrinBuilder.h"
#include "ui/popups/ZephrinPacket.h"
#include "ui/popups/ZephrinPopupsModifier.h"

namespace view = platform::view;
using platform::core::ManualMainQueue;
using view::testing::Scene;

namespace {

// A banner kind of the module, for registration only.
struct TestBannerContent {
    static constexpr ZephrinPopupKind zephrinKind = ZephrinPopupKind::messageBanner;
    view::View body() const { return view::Text(std::string("banner")); }
};
struct TestBanner {
    using Content = TestBannerContent;
    view::View body() const { return TestBannerContent{}; }
};
// A popup whose body is a plain view.
struct PlainPopup {
    view::View body() const { return view::Text(std::string("plain")); }
};
// A second prompt, shown by switching.
struct OtherPrompt {
    using Content = ZephrinButtonsPrompt;
    view::View body() const {
        return ZephrinButtonsPrompt{.headerText = "Other prompt", .button1Text = "One", .button2Text = "Two"};
    }
};

// Counts the controller's announcements and checks each is made in its spring.
struct Announcements {
    int count = 0;
    int animated = 0;
    platform::observe::AnyCancellable subscription;
    explicit Announcements(Zephrin& zephrin) {
        subscription = zephrin.objectWillChange.sink([this] {
            ++count;
            if (view::Transaction::current().animation == Zephrin::spring()) ++animated;
        });
    }
};

}  // namespace

TEST(ZephrinTest, RegistrationSortsPopupsByTheKindOfTheirBody) {
    platform::core::Console::Capture console;
    const ZephrinPacket packet([] {
        return ZephrinBuilder::buildBlock(ButtonsPrompt{}, PlainPopup{}, TestBanner{}, OtherPrompt{});
    });
    ASSERT_EQ(packet.popups.names.size(), 4u);
    ASSERT_EQ(packet.popups.types.size(), 4u);
    ASSERT_EQ(packet.popups.views.size(), 4u);
    EXPECT_EQ(packet.popups.types[0].type, std::type_index(typeid(ZephrinButtonsPrompt)));

    Zephrin zephrin(packet.popups);
    EXPECT_EQ(zephrin.promptNames(), (std::vector<ZephrinPopupType>{zephrinPopupType<ButtonsPrompt>(),
                                                                    zephrinPopupType<OtherPrompt>()}));
    EXPECT_EQ(zephrin.promptViews().size(), 2u);
    EXPECT_EQ(zephrin.bannerNames(), (std::vector<ZephrinPopupType>{zephrinPopupType<TestBanner>()}));
    EXPECT_EQ(zephrin.bannerViews().size(), 1u);
    EXPECT_EQ(console.lines(),
              (std::vector<std::string>{"Could not add zephrin popup \"PlainPopup\" because its "
                                        "body type does not match a valid zephrin popup type."}));
}

TEST(ZephrinTest, TheAppsPacketRegistersOnlyTheReviewPrompt) {
    const ZephrinPacket ratingPopUp([] { return ZephrinBuilder::buildBlock(ButtonsPrompt{}); });
    Zephrin zephrin(ratingPopUp.popups);
    EXPECT_EQ(zephrin.promptNames(), std::vector<ZephrinPopupType>{zephrinPopupType<ButtonsPrompt>()});
    EXPECT_TRUE(zephrin.bannerNames().empty());
    EXPECT_FALSE(zephrin.currentPrompt());

    const ZephrinPacket empty([] { return ZephrinBuilder::buildBlock(); });
    Zephrin none(empty.popups);
    EXPECT_TRUE(none.promptViews().empty());
    EXPECT_TRUE(none.bannerViews().empty());
}

TEST(ZephrinTest, ShowAndDismissAnnounceInTheSpring) {
    auto queue = ManualMainQueue::installNew();
    auto zephrin = std::make_shared<Zephrin>();
    Announcements seen(*zephrin);
    EXPECT_TRUE(zephrin->popupShouldShow());
    EXPECT_TRUE(zephrin->bannerShouldShow());

    zephrin->dismissPrompt();  // nothing shown: nothing announced
    zephrin->dismissBanner();
    EXPECT_EQ(seen.count, 0);

    zephrin->showPrompt<ButtonsPrompt>();
    EXPECT_EQ(zephrin->currentPrompt(), zephrinPopupType<ButtonsPrompt>());
    EXPECT_TRUE(zephrin->popupShouldShow());
    EXPECT_EQ(seen.count, 2);

    zephrin->dismissPrompt();
    EXPECT_FALSE(zephrin->currentPrompt());
    EXPECT_EQ(seen.count, 4);
    EXPECT_EQ(seen.animated, seen.count);
}

// Writes on one channel at virtual times, against what is published and when.
namespace {

struct ThirdPrompt {
    using Content = ZephrinButtonsPrompt;
    view::View body() const { return ZephrinButtonsPrompt{.headerText = "Third prompt"}; }
};

enum class Write { a, b, c, none, dismiss };
struct Timed {
    double at;
    Write write;
};
struct Check {
    double at;
    std::optional<Write> current;  // a, b or c; nullopt: none
    bool shouldShow;
    int published;  // announcements so far
};
struct Sequence {
    const char* name;
    std::vector<Timed> writes;
    std::vector<Check> checks;
};

std::optional<ZephrinPopupType> typeOf(std::optional<Write> w) {
    if (!w) return std::nullopt;
    switch (*w) {
        case Write::a:
            return zephrinPopupType<ButtonsPrompt>();
        case Write::b:
            return zephrinPopupType<OtherPrompt>();
        case Write::c:
            return zephrinPopupType<ThirdPrompt>();
        default:
            return std::nullopt;
    }
}

void apply(Zephrin& zephrin, Write w, bool banner) {
    if (w == Write::dismiss) return banner ? zephrin.dismissBanner() : zephrin.dismissPrompt();
    const auto type = typeOf(w);
    banner ? zephrin.setCurrentBanner(type) : zephrin.setCurrentPrompt(type);
}

const std::vector<Sequence> kSequences = {
    {"fresh controller, dismiss",
     {{0, Write::dismiss}},
     {{0, std::nullopt, true, 0}, {1, std::nullopt, true, 0}}},
    {"none to A", {{0, Write::a}}, {{0, Write::a, true, 2}, {1, Write::a, true, 2}}},
    {"none to none", {{0, Write::none}}, {{0, std::nullopt, true, 2}, {1, std::nullopt, true, 2}}},
    {"A then dismiss",
     {{0, Write::a}, {0.2, Write::dismiss}},
     {{0.2, std::nullopt, true, 4}, {1, std::nullopt, true, 4}}},
    {"A to B",
     {{0, Write::a}, {0, Write::b}},
     {{0, Write::b, false, 3}, {0.49, Write::b, false, 3}, {0.5, Write::b, true, 4}, {2, Write::b, true, 4}}},
    {"A to A", {{0, Write::a}, {0, Write::a}}, {{0, Write::a, false, 3}, {0.5, Write::a, true, 4}}},
    {"A, B, then C 0.2 s later",
     {{0, Write::a}, {0, Write::b}, {0.2, Write::c}},
     {{0.2, Write::c, false, 4},
      {0.49, Write::c, false, 4},
      {0.5, Write::c, true, 5},
      {0.7, Write::c, true, 6}}},
    {"A, B, then none during the pause",
     {{0, Write::a}, {0, Write::b}, {0.2, Write::none}},
     {{0.2, std::nullopt, true, 5}, {0.5, std::nullopt, true, 6}, {1, std::nullopt, true, 6}}},
    {"A, B, then dismiss during the pause",
     {{0, Write::a}, {0, Write::b}, {0.3, Write::dismiss}},
     {{0.3, std::nullopt, true, 5}, {0.5, std::nullopt, true, 6}}},
};

}  // namespace

TEST(ZephrinTest, WriteSequencesPublishAsTheRulesSay) {
    for (const bool banner : {false, true}) {
        for (const auto& sequence : kSequences) {
            auto queue = ManualMainQueue::installNew();
            auto zephrin = std::make_shared<Zephrin>();
            Announcements seen(*zephrin);
            double now = 0;
            std::size_t next = 0;
            for (const Check& check : sequence.checks) {
                for (; next < sequence.writes.size() && sequence.writes[next].at <= check.at; ++next) {
                    queue->advance(sequence.writes[next].at - now);
                    now = sequence.writes[next].at;
                    apply(*zephrin, sequence.writes[next].write, banner);
                }
                queue->advance(check.at - now);
                now = check.at;
                const std::string where = std::string(sequence.name) + (banner ? " (banner)" : " (prompt)") +
                                          " at " + std::to_string(check.at);
                EXPECT_EQ(banner ? zephrin->currentBanner() : zephrin->currentPrompt(), typeOf(check.current))
                    << where;
                EXPECT_EQ(banner ? zephrin->bannerShouldShow() : zephrin->popupShouldShow(), check.shouldShow)
                    << where;
                EXPECT_EQ(seen.count, check.published) << where;
                // The other channel is untouched.
                EXPECT_FALSE(banner ? zephrin->currentPrompt() : zephrin->currentBanner()) << where;
            }
            EXPECT_EQ(seen.animated, seen.count) << sequence.name;
        }
    }
}

TEST(ZephrinTest, ReplacingAPromptHidesItAndShowsTheNextAfterThePause) {
    auto queue = ManualMainQueue::installNew();
    auto zephrin = std::make_shared<Zephrin>();
    zephrin->showPrompt<ButtonsPrompt>();

    zephrin->showPrompt<OtherPrompt>();
    EXPECT_EQ(zephrin->currentPrompt(), zephrinPopupType<OtherPrompt>());
    EXPECT_FALSE(zephrin->popupShouldShow());
    queue->advance(0.49);
    EXPECT_FALSE(zephrin->popupShouldShow());
    queue->advance(0.01);
    EXPECT_TRUE(zephrin->popupShouldShow());

    // The same prompt again: out, and in again after the pause.
    zephrin->showPrompt<OtherPrompt>();
    EXPECT_FALSE(zephrin->popupShouldShow());
    queue->advance(0.5);
    EXPECT_TRUE(zephrin->popupShouldShow());
}

TEST(ZephrinTest, ClearingDuringThePauseHidesForGood) {
    auto queue = ManualMainQueue::installNew();
    auto zephrin = std::make_shared<Zephrin>();
    Announcements seen(*zephrin);
    zephrin->showPrompt<ButtonsPrompt>();
    zephrin->showPrompt<OtherPrompt>();
    zephrin->dismissPrompt();
    EXPECT_FALSE(zephrin->currentPrompt());
    EXPECT_TRUE(zephrin->popupShouldShow());
    const int before = seen.count;
    queue->advance(0.5);  // the pending pause ends with one more announcement and nothing to show
    EXPECT_EQ(seen.count, before + 1);
    EXPECT_FALSE(zephrin->currentPrompt());
}

TEST(ZephrinTest, TheBannerChannelIsIndependent) {
    auto queue = ManualMainQueue::installNew();
    auto zephrin = std::make_shared<Zephrin>();
    zephrin->showPrompt<ButtonsPrompt>();
    zephrin->showBanner<TestBanner>();
    EXPECT_EQ(zephrin->currentBanner(), zephrinPopupType<TestBanner>());
    EXPECT_EQ(zephrin->currentPrompt(), zephrinPopupType<ButtonsPrompt>());
    zephrin->showBanner<TestBanner>();
    EXPECT_FALSE(zephrin->bannerShouldShow());
    EXPECT_TRUE(zephrin->popupShouldShow());
    queue->advance(0.5);
    EXPECT_TRUE(zephrin->bannerShouldShow());
    zephrin->dismissBanner();
    EXPECT_FALSE(zephrin->currentBanner());
    EXPECT_EQ(zephrin->currentPrompt(), zephrinPopupType<ButtonsPrompt>());
}

TEST(ZephrinTest, TheOverlayDrawsTheCurrentPromptOverTheContent) {
    ManualMainQueue::installNew();
    auto controller = std::make_shared<std::shared_ptr<Zephrin>>();
    const ZephrinPacket packet([] { return ZephrinBuilder::buildBlock(OtherPrompt{}, TestBanner{}); });
    Scene scene(zephrinPopups(ZephrinOverlayProbe{controller}, packet), {393, 852});
    scene.runUntilIdle();
    ASSERT_TRUE(*controller);
    Zephrin& zephrin = **controller;
    EXPECT_TRUE(scene.findText("screen content"));
    EXPECT_FALSE(scene.findIdentifier("zephrin_backdrop"));
    EXPECT_FALSE(scene.findText("Other prompt"));

    zephrin.showPrompt<OtherPrompt>();
    scene.runUntilIdle();
    scene.runAnimations();
    ASSERT_TRUE(scene.findIdentifier("zephrin_backdrop")) << scene.dump();
    const view::Node* headline = scene.findText("Other prompt");
    ASSERT_TRUE(headline) << scene.dump();
    EXPECT_TRUE(scene.findText("screen content"));
    // The card is centred, 393 - 2 x 30 points wide.
    const view::Node* button = scene.findText("One");
    ASSERT_TRUE(button);
    const auto frame = scene.frameOf(headline);
    EXPECT_NEAR(frame.origin.x + frame.size.width / 2, 393 / 2.0, 1);
    EXPECT_LE(frame.size.width, 333);

    zephrin.showBanner<TestBanner>();
    scene.runUntilIdle();
    scene.runAnimations();
    const view::Node* banner = scene.findText("banner");
    ASSERT_TRUE(banner);
    EXPECT_LT(scene.frameOf(banner).origin.y, scene.frameOf(headline).origin.y);  // at the top edge

    zephrin.dismissPrompt();
    zephrin.dismissBanner();
    scene.runUntilIdle();
    scene.runAnimations();
    EXPECT_FALSE(scene.findIdentifier("zephrin_backdrop"));
    EXPECT_FALSE(scene.findText("Other prompt"));
    EXPECT_FALSE(scene.findText("banner"));
    EXPECT_TRUE(scene.findText("screen content"));
}

TEST(ZephrinTest, AnUnregisteredPromptLeavesOnlyTheBackdrop) {
    ManualMainQueue::installNew();
    auto controller = std::make_shared<std::shared_ptr<Zephrin>>();
    Scene scene(zephrinPopups(ZephrinOverlayProbe{controller}, ZephrinPacket{}), {393, 852});
    scene.runUntilIdle();
    (*controller)->showPrompt<OtherPrompt>();
    scene.runUntilIdle();
    scene.runAnimations();
    EXPECT_TRUE(scene.findIdentifier("zephrin_backdrop"));
    EXPECT_FALSE(scene.findText("Other prompt"));
    (*controller)->dismissPrompt();
    scene.runUntilIdle();
    scene.runAnimations();
    EXPECT_FALSE(scene.findIdentifier("zephrin_backdrop"));
}

TEST(ZephrinTest, SwitchingPromptsKeepsTheBackdropThroughThePause) {
    ManualMainQueue::installNew();
    auto controller = std::make_shared<std::shared_ptr<Zephrin>>();
    const ZephrinPacket packet([] { return ZephrinBuilder::buildBlock(ButtonsPrompt{}, OtherPrompt{}); });
    Scene scene(zephrinPopups(ZephrinOverlayProbe{controller}, packet), {393, 852});
    scene.runUntilIdle();
    Zephrin& zephrin = **controller;
    zephrin.showPrompt<OtherPrompt>();
    scene.runUntilIdle();
    scene.runAnimations();
    ASSERT_TRUE(scene.findText("Other prompt"));

    const double rest = scene.frameOf(scene.findText("Other prompt")).origin.y;

    zephrin.showPrompt<ButtonsPrompt>();
    scene.runUntilIdle();
    scene.advance(0.3);  // the old prompt slides out at once; the new one waits
    const view::Node* leaving = scene.findText("Other prompt");
    ASSERT_TRUE(leaving);  // still on its way out
    EXPECT_GT(scene.frameOf(leaving).origin.y, rest + 50);
    EXPECT_FALSE(scene.find<ButtonsPrompt>());
    EXPECT_TRUE(scene.findIdentifier("zephrin_backdrop"));

    scene.advance(0.2);
    scene.runAnimations();
    EXPECT_TRUE(scene.find<ButtonsPrompt>());
    EXPECT_FALSE(scene.findText("Other prompt"));
    EXPECT_TRUE(scene.findIdentifier("zephrin_backdrop"));
}

TEST(ZephrinTest, TheCardFollowsADragDownAndResistsADragUp) {
    ManualMainQueue::installNew();
    auto controller = std::make_shared<std::shared_ptr<Zephrin>>();
    const ZephrinPacket packet([] { return ZephrinBuilder::buildBlock(OtherPrompt{}); });
    Scene scene(zephrinPopups(ZephrinOverlayProbe{controller}, packet), {393, 852});
    scene.runUntilIdle();
    (*controller)->showPrompt<OtherPrompt>();
    scene.runUntilIdle();
    scene.runAnimations();
    const view::Node* headline = scene.findText("Other prompt");
    ASSERT_TRUE(headline);
    const double rest = scene.frameOf(headline).origin.y;
    const view::Point start{scene.frameOf(headline).origin.x + 5, rest + 5};

    struct Case {
        double translation;
        double expectedOffset;
    };
    for (const Case c : {Case{100, 100}, Case{-100, -27.5}, Case{-200, -38.8}, Case{-2000, -53.2}}) {
        scene.pointer().down(start);
        for (int i = 1; i <= 10; ++i) {
            scene.pointer().move({start.x, start.y + c.translation * i / 10});
            scene.advance(0.02);
        }
        scene.runAnimations();
        EXPECT_NEAR(scene.frameOf(headline).origin.y - rest, c.expectedOffset, 0.5) << c.translation;
        scene.pointer().up({start.x, start.y + c.translation});
        scene.runUntilIdle();
        scene.runAnimations();
        EXPECT_NEAR(scene.frameOf(headline).origin.y, rest, 0.5);  // springs back
        EXPECT_TRUE((*controller)->currentPrompt());               // no dismiss action was given
    }
}
