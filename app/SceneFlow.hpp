// Which scene follows which: the game's navigator, installed at start-up.
#pragma once

#include <functional>

#include "engine/nodes/Scene.hpp"
#include "util/Navigator.hpp"

// Game thread.
class SceneFlow : public Navigator {
public:
    using PlayFactory = std::function<qm::ScenePtr(int stageId, int sectionId)>;

    // Seconds of the fade through black between two places; 0 changes the scene at once.
    static double fadeSeconds(Place from, Place to);

    void toTitle(Place from) override;
    void toSeriesList(Place from) override;
    void toStageList(Place from, int series) override;
    void toSection(Place from, int stageId, int sectionId) override;

    // Tests only: sections open these scenes instead of the play scene; empty restores it.
    void setPlayFactoryForTesting(PlayFactory factory);

private:
    static void show(const qm::ScenePtr& scene, Place from, Place to);

    PlayFactory playFactory_;
};
