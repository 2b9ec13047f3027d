// The section's answer input: the pannable, zoomable picture for tap questions, or the question
// box with its choice buttons for choice questions. It reports what the player did and never
// judges the answer itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "content/StageManager.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/nodes/Node.hpp"

namespace qm {
class Sprite;
}
class MiruneScrollView;

// Game thread; the node tree owns it once added.
class IllustSprite : public qm::Node {
public:
    // Null when the node cannot be built. An empty image name shows the section's own picture.
    static std::shared_ptr<IllustSprite> create(std::string imageName,
                                                StageManager::SectionData section);
    virtual bool init(std::string imageName, StageManager::SectionData section);

    // Tap mode, after tapCallback: whether the accepted tap lies in the answer area. The area
    // lives in the picture's own space, so the tap is mapped back through the zoom recorded at
    // the end of the tap and the offset the view has now.
    bool answerCheck();
    // Marks the accepted tap and calls tapCallback half a second later.
    void showAnimationFlush();
    // Between an accepted tap and its tapCallback: the verdict is on its way, so the owner
    // opens nothing else meanwhile.
    bool isVerdictPending() const { return verdictPending_; }

    // Set by the owner right after create.
    std::function<void()> tapCallback;
    // Called with 1-4, the pressed button counted from the top.
    std::function<void(int32_t)> choiceCallback;

    StageManager::StageData stageData;
    StageManager::SectionData sectionData;
    std::shared_ptr<MiruneScrollView> scrollView;
    std::shared_ptr<qm::Sprite> illustImage;
    float illustScale = 1.0f;
    float zoomScale = 0.0f;
    float zoomAtTouchStart = 0.0f;
    qm::Vec2 touchStartPoint;
    qm::Vec2 touchEndPoint;
    qm::Vec2 answerCenter;
    bool isAnswered = false;

private:
    using qm::Node::init;

    bool verdictPending_ = false;

    void buildTapMode(const std::string& imageName);
    void buildChoiceMode();
    void choose(int number);
};
