// The stages of one series: back to the series list, the cleared counter and the stage panel.
#pragma once

#include <memory>

#include "engine/nodes/Scene.hpp"
#include "host/ReachabilityScene.hpp"

namespace qm {
class Sprite;
}
class StageSelectLayer;

class StageSelect : public ReachabilityScene {
public:
    static std::shared_ptr<StageSelect> create(int series);
    static qm::ScenePtr createScene(int series);

    bool init(int series);
    // Makes and places the stage panel; a picked stage fades into the play scene.
    void setStageLayer(int series);

    StageSelectLayer* getStageLayer() const { return stageLayer_.get(); }

private:
    using ReachabilityScene::init;

    std::shared_ptr<qm::Sprite> background_;
    std::shared_ptr<StageSelectLayer> stageLayer_;
};
