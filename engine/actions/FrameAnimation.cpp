// Frame animation: picks the frame for the elapsed time and swaps the sprite's image.
#include "engine/actions/FrameAnimation.hpp"

#include <algorithm>

#include "engine/nodes/Sprite.hpp"

namespace qm {

// Maps progress to a frame index and sets the sprite's texture only when that index changes.
std::shared_ptr<FrameAnimation> FrameAnimation::create(std::vector<std::string> framePaths,
                                                       double delayPerFrame) {
    return std::make_shared<FrameAnimation>(std::move(framePaths), delayPerFrame);
}

// The base is initialised first, so size() is read before the list is moved into frames_.
FrameAnimation::FrameAnimation(std::vector<std::string> framePaths, double delayPerFrame)
    : IntervalAction(static_cast<double>(framePaths.size()) * std::max(0.0, delayPerFrame)),
      frames_(std::move(framePaths)) {}

void FrameAnimation::onStart() {
    // -1 matches no index, so a restart sets the first frame again.
    shown_ = -1;
    apply(0);
}

void FrameAnimation::apply(float progress) {
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    if (!sprite || frames_.empty()) return;
    const int n = static_cast<int>(frames_.size());
    // With 4 frames, progress 0.5 gives index 2 and progress 1 gives 4, clamped to 3; the small
    // addend absorbs rounding just below a boundary.
    const int index = std::clamp(static_cast<int>(progress * n + 1e-4f), 0, n - 1);
    if (index == shown_) return;
    shown_ = index;
    sprite->setTexture(frames_[index]);
}

}  // namespace qm
