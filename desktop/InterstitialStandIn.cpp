// Interstitial stand-in: covers the game until closed.
#include "desktop/InterstitialStandIn.hpp"

#include "desktop/OverlayButton.hpp"
#include "desktop/OverlayText.hpp"

// Builds a full-screen blocking panel with a caption and a close button. The shared object is made
// first and initialised second, and null comes back when the modal base or the button cannot be
// set up, so a caller gets a complete overlay or nothing.
std::shared_ptr<InterstitialStandIn> InterstitialStandIn::create(std::function<void()> onClose,
                                                                 const StandInTexts& texts) {
    auto ad = std::make_shared<InterstitialStandIn>();
    if (!ad->initInterstitial(std::move(onClose), texts)) return nullptr;
    return ad;
}

bool InterstitialStandIn::initInterstitial(std::function<void()> onClose,
                                           const StandInTexts& texts) {
    if (!initModal({30, 60, 40, 255})) return false;
    setName("host_interstitial");
    const qm::Size size = getContentSize();
    // The caption is optional, with 40 points left free on each side. Without it the overlay still
    // opens, whereas a missing close button makes the whole set-up fail below.
    if (auto title = OverlayText::create(texts.interstitialTitle, 34, size.width - 80)) {
        title->setPosition(size.width / 2, size.height / 2);
        addChild(title);
    }
    auto close = OverlayButton::create(texts.close, {160, 80}, {90, 90, 90, 255}, [onClose] {
        if (onClose) onClose();
    });
    if (!close) return false;
    close->setName("host_interstitial_close");
    close->setPosition(size.width - 100, size.height - 70);
    addChild(close);
    return true;
}
