// The novel panel after a cleared section: the section's closing story, page by page.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/StageManager.hpp"
#include "engine/LayerColor.hpp"

namespace qm {
class ImageButton;
class Label;
class Sprite;
}  // namespace qm

// Game thread. The owner centres it on itself and adds it; paging past the last page calls
// finishCallback, stops the sound effects and removes the layer.
class ContinueTextLayer : public qm::LayerColor {
public:
    // The image name is not used. Null when the layer cannot be built.
    static std::shared_ptr<ContinueTextLayer> create(int stageId, StageManager::SectionData section,
                                                     std::string imageName);
    virtual bool init(int stageId, StageManager::SectionData section, std::string imageName);

    void setText();
    void backText();
    void animationText();
    void skipAnimation();

    // Set by the owner right after create.
    std::function<void()> finishCallback;

    std::string script;
    int charPosition = 0;
    int pageIndex = -1;
    std::vector<std::string> pages;
    // For each page, charPosition after it.
    std::vector<int> pageEnds;
    bool needPageLabel = true;
    std::shared_ptr<qm::Label> pageLabel;
    std::shared_ptr<qm::Sprite> background;
    std::shared_ptr<qm::Label> textLabel;
    std::shared_ptr<qm::ImageButton> nextButton;
    std::shared_ptr<qm::ImageButton> backButton;

private:
    using qm::LayerColor::init;

    void setButtonsEnabled(bool enabled);
};
