// A full-screen overlay that takes every touch, as the phone's system dialogs do.
#pragma once

#include "engine/input/TouchListener.hpp"
#include "engine/nodes/LayerColor.hpp"

class ModalOverlay : public qm::LayerColor {
protected:
    // Covers the visible area with `color` and swallows every touch that begins on it, so
    // nothing of the game below reacts while it is open.
    bool initModal(qm::Color4B color);

private:
    qm::TouchListenerPtr blocker_;
};
