// The novel panel after a cleared section: the section's closing story, page by page.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "content/StageManager.hpp"
#include "layers/NovelLayer.hpp"

// Game thread. The owner centres it on itself and adds it; paging past the last page calls
// finishCallback, stops the sound effects and removes the layer.
class ContinueTextLayer : public NovelLayer {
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

private:
    using qm::LayerColor::init;
};
