// The desktop's interstitial: a full-screen placeholder with a close button.
#pragma once

#include <functional>
#include <memory>

#include "desktop/ModalOverlay.hpp"
#include "desktop/StandInTexts.hpp"

class InterstitialStandIn : public ModalOverlay {
public:
    // `onClose` runs when the close button is released; the opener removes the overlay.
    static std::shared_ptr<InterstitialStandIn> create(std::function<void()> onClose,
                                                       const StandInTexts& texts);

private:
    bool initInterstitial(std::function<void()> onClose, const StandInTexts& texts);
};
