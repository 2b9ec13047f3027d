// Full-screen black layer that interrupts play to show the trap rectangle ad, with one close
// button.
#pragma once

#include <functional>
#include <memory>

#include "engine/nodes/LayerColor.hpp"

// Game thread; the opener places it at its own centre and adds it on top. It removes itself
// when the player closes it.
class TrapAd : public qm::LayerColor {
public:
    // Null when the layer can't be built.
    static std::shared_ptr<TrapAd> create();
    bool init() override;

    const std::function<void()>& getOnClose() const { return onClose_; }
    // Runs when the player closes the layer, after the trap ad has been hidden.
    void setOnClose(const std::function<void()>& onClose) { onClose_ = onClose; }

    // The height handed to the host for the ad, in frame pixels: one of six design heights
    // (320 … 470, 30 apart) picked at random so the ad doesn't always sit in the same place.
    static float drawAdHeight();

private:
    std::function<void()> onClose_;
    bool closed_ = false;
};
