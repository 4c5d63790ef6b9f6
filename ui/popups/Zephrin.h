#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/observe/ObservableObject.h"
#include "platform/observe/Publisher.h"
#include "platform/view/Transaction.h"
#include "platform/view/View.h"
#include "ui/popups/ZephrinBucket.h"

// The popup controller of one view tree: the prompts and banners registered
// for it, each named by its popup type, the prompt and the banner wanted now,
// and the show, switch and dismiss timing. Every change is announced inside
// one spring, so the overlay slides popups in and out. At most one prompt (a
// card over a dimmed backdrop) and one banner (a card at the top) show at once.
//
// Writing a prompt while another is shown hides the first at once and shows
// the new one `delayAmount` seconds later; the backdrop stays meanwhile.
// Popups never dismiss themselves: their actions call `dismissPrompt` or
// `dismissBanner`. Main thread only.
class Zephrin : public platform::observe::ObservableObject, public std::enable_shared_from_this<Zephrin> {
  public:
    // Sorts a registration list into prompts and banners by the kind of view
    // each popup's body produces; any other popup is left out with a console
    // line. Both current values start empty, both flags true.
    explicit Zephrin(const ZephrinBucket& popups = {});

    // A process-wide controller with no popups, for previews.
    static const std::shared_ptr<Zephrin>& shared();

    // The registered popups, in registration order; fixed at creation.
    const std::vector<platform::view::View>& promptViews() const { return promptViews_; }
    const std::vector<ZephrinPopupType>& promptNames() const { return promptNames_; }
    const std::vector<platform::view::View>& bannerViews() const { return bannerViews_; }
    const std::vector<ZephrinPopupType>& bannerNames() const { return bannerNames_; }

    // The prompt wanted now; writing a registered prompt's type shows it,
    // writing none hides the prompt.
    const std::optional<ZephrinPopupType>& currentPrompt() const { return currentPrompt_; }
    void setCurrentPrompt(std::optional<ZephrinPopupType> prompt);
    template <typename Popup>
    void showPrompt() {
        setCurrentPrompt(zephrinPopupType<Popup>());
    }
    // Hides the current prompt; nothing when none is shown.
    void dismissPrompt();

    // The same for the banner channel, independent of the prompt channel.
    const std::optional<ZephrinPopupType>& currentBanner() const { return currentBanner_; }
    void setCurrentBanner(std::optional<ZephrinPopupType> banner);
    template <typename Popup>
    void showBanner() {
        setCurrentBanner(zephrinPopupType<Popup>());
    }
    void dismissBanner();

    // False during the pause while one popup replaces another.
    bool popupShouldShow() const { return popupShouldShow_; }
    bool bannerShouldShow() const { return bannerShouldShow_; }

    // Sent when the dimmed backdrop is tapped; every prompt frame on screen
    // turns it into its background-tap action.
    const std::shared_ptr<platform::observe::PassthroughSubject<platform::observe::Void>>
        backgroundWasTapped =
            std::make_shared<platform::observe::PassthroughSubject<platform::observe::Void>>();

    // The pause between hiding one popup and showing the next, in seconds.
    const double delayAmount = 0.5;

    // The spring every change is announced in.
    static platform::view::Animation spring() { return platform::view::Animation::spring(0.5, 1.0, 0); }

  private:
    void publish();
    void updatePromptVisibility();
    void updateBannerVisibility();

    std::vector<platform::view::View> promptViews_;
    std::vector<ZephrinPopupType> promptNames_;
    std::vector<platform::view::View> bannerViews_;
    std::vector<ZephrinPopupType> bannerNames_;
    std::optional<ZephrinPopupType> currentPrompt_;
    std::optional<ZephrinPopupType> currentBanner_;
    bool popupShouldShow_ = true;
    bool bannerShouldShow_ = true;
};
