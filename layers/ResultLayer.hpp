// Shared body of the one-button result screens: the verdict sound, the picture and its button.
#pragma once

#include <functional>

#include "content/SoundManager.hpp"
#include "engine/nodes/Layer.hpp"

// Game thread; the node tree owns it once added. It never removes itself: the owner takes it
// off the screen in the step that follows the button.
class ResultLayer : public qm::Layer {
public:
    // Set by the owner right after create; runs on every press of the button, after the
    // result rectangle ad has been hidden.
    std::function<void()> nextCallback;

protected:
    // What tells one result screen from another.
    struct Look {
        SoundManager::SeType sound;
        // GroupImage patterns, "%d" being the series.
        const char* background;
        const char* button;
        // Between the picture's centre and the button's lower edge.
        float buttonGap;
    };

    // `group` is the stage's series; false when an image is missing.
    bool initResult(int group, const Look& look);
};
