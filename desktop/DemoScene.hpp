// A small scene that shows the engine on its own: a background colour, a wrapped Japanese
// label, a button and a picture that pans and pinch-zooms. `quillmark --demo` runs it.
#pragma once

#include <memory>

#include "engine/nodes/Layer.hpp"
#include "engine/nodes/Scene.hpp"

namespace qm {
class Label;
}
class MiruneScrollView;

class DemoScene : public qm::Layer {
public:
    // Texts the demo shows, for scripts and tests.
    static constexpr const char* kButtonTitle = "押してね";
    static constexpr const char* kPressedText = "押されました";
    static constexpr const char* kWaitingText = "まだ押されていません";

    // A scene holding a DemoScene layer named "main_layer".
    static qm::ScenePtr createScene();
    static std::shared_ptr<DemoScene> create();
    bool init() override;
    void update(float dt) override;

    int pressCount() const { return presses_; }
    MiruneScrollView* picture() const { return picture_.get(); }

private:
    // Draws the demo's two images into the writable folder (once) and returns their paths.
    static std::string makeImage(const std::string& name, int width, int height, bool button);

    std::shared_ptr<qm::Label> status_;
    std::shared_ptr<qm::Label> zoomLabel_;
    std::shared_ptr<MiruneScrollView> picture_;
    int presses_ = 0;
    float shownZoom_ = 0;
};
