// The menus' one way into the play scene, so they can be exercised without a whole play scene.
#pragma once

#include <functional>

#include "engine/Scene.hpp"

class PlayEntry {
public:
    using Factory = std::function<qm::ScenePtr(int stageId, int sectionId)>;

    // The play scene for that stage, entered at that section; null when it could not be made.
    static qm::ScenePtr createScene(int stageId, int sectionId);

    // Tests only: makes the scenes instead of the play scene. An empty factory restores it.
    static void setFactoryForTesting(Factory factory);
};
