// Shows a list of images one after another on a sprite, each for the same time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/actions/IntervalAction.hpp"

namespace qm {

class FrameAnimation : public IntervalAction {
public:
    // Lasts frames × delay seconds; the target must be a Sprite (others are left alone).
    static std::shared_ptr<FrameAnimation> create(std::vector<std::string> framePaths,
                                                  double delayPerFrame);
    FrameAnimation(std::vector<std::string> framePaths, double delayPerFrame);

    const std::vector<std::string>& frames() const { return frames_; }

protected:
    void onStart() override;
    void apply(float progress) override;

private:
    std::vector<std::string> frames_;
    int shown_ = -1;
};

}  // namespace qm
