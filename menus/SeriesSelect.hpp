// The first menu after the title: one banner per story series and a back button.
#pragma once

#include <functional>
#include <memory>

#include "engine/nodes/Scene.hpp"
#include "host/ReachabilityScene.hpp"

namespace qm {
class ImageButton;
class Sprite;
}  // namespace qm
class SeriesSelectLayer;

class SeriesSelect : public ReachabilityScene {
public:
    static std::shared_ptr<SeriesSelect> create();
    static qm::ScenePtr createScene();

    bool init() override;
    // The list is rebuilt from the saved progress on every entry.
    void onEnter() override;

    // Reports the screen and points the back button at the title.
    void backView();

    SeriesSelectLayer* getList() const { return list_.get(); }

private:
    // A series was tapped: play on where it stopped, or pick a stage when it is all cleared.
    void selectSeries(int series);

    std::shared_ptr<qm::Sprite> background_;
    std::shared_ptr<qm::ImageButton> backButton_;
    std::shared_ptr<SeriesSelectLayer> list_;
    std::function<void()> backAction_;
};
