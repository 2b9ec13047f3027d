// The hint of a section: a text in a popup, or a picture drawn over the stage's illustration.
#pragma once

#include <memory>

#include "content/StageManager.hpp"
#include "engine/nodes/LayerColor.hpp"

namespace qm {
class ImageButton;
}

// Game thread; the node tree owns it once added. The owner places it by its centre. Its close
// button removes it; nothing is reported back.
class HintLayer : public qm::LayerColor {
public:
    // `section` is the section played, `stageId` and `group` those of its stage. Null when the
    // layer can't be built.
    static std::shared_ptr<HintLayer> create(StageManager::SectionData section, int stageId,
                                             int group);
    virtual bool init(StageManager::SectionData section, int stageId, int group);

    // A hint naming a picture rather than saying something: any mention of ".png".
    static bool isPictureHint(const std::string& hint);

private:
    using qm::LayerColor::init;
    void buildTextHint(const std::string& text, int group);
    void buildPictureHint(const std::string& picture, int stageId);
    void closeOnTap(qm::ImageButton& button);
};
