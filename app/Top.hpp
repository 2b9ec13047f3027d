// The title: start button to the series list, privacy button, and a hidden trigger.
#pragma once

#include <memory>

#include "engine/nodes/Scene.hpp"
#include "host/ReachabilityScene.hpp"

class Top : public ReachabilityScene {
public:
    // The trigger fires on this counted touch.
    static constexpr int kTriggerTouch = 40;

    static std::shared_ptr<Top> create();
    static qm::ScenePtr createScene();

    ~Top() override;
    bool init() override;

    int getTouchCount() const { return touchCount_; }

private:
    // Touches on the screen outside the buttons, since this layer was made.
    int touchCount_ = 0;
};
