// The settings popup of the play scene: share, the sound switch and close.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/nodes/LayerColor.hpp"

namespace qm {
class ImageButton;
class Sprite;
}  // namespace qm

// Game thread; the node tree owns it once added. The owner places it by its centre. The close
// button removes it.
class ConfigLayer : public qm::LayerColor {
public:
    // `group` is the stage's series; it picks the images. Null when the layer can't be built.
    static std::shared_ptr<ConfigLayer> create(int group);
    virtual bool init(int group);

    // Set by the owner right after create. Runs when the close button is pressed; may be
    // empty.
    std::function<void()> closeCallback;
    // Runs at every press of the share button; must be set. The popup stays up.
    std::function<void()> shareCallback;
    int32_t group = 0;

    // The sound button's image for the switch's state.
    std::string soundImage(bool soundOn) const;

private:
    using qm::LayerColor::init;
    // (Re)places the sound button showing the switch's current state.
    void placeSoundButton();
    void toggleSound();

    std::shared_ptr<qm::Sprite> panel_;
    std::shared_ptr<qm::ImageButton> soundButton_;
    float rowY_ = 0;
};
