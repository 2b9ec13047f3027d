// The desktop's rewarded video: a countdown and a close button instead of a real ad.
#pragma once

#include <functional>
#include <memory>

#include "desktop/ModalOverlay.hpp"
#include "desktop/StandInTexts.hpp"
#include "engine/text/Label.hpp"

class VideoStandIn : public ModalOverlay {
public:
    // `onEnd(true)` when the countdown reached zero, `onEnd(false)` when closed early. Runs
    // once; the opener removes the overlay.
    static std::shared_ptr<VideoStandIn> create(double seconds, std::function<void(bool)> onEnd,
                                                const StandInTexts& texts);

    void update(float dt) override;
    void onEnter() override;
    // Ends the video now, as watched or as closed early; false when it has already ended.
    bool finish(bool watched);
    double getRemaining() const { return remaining_; }

private:
    bool initVideo(double seconds, std::function<void(bool)> onEnd, const StandInTexts& texts);
    void showRemaining();

    double remaining_ = 0;
    int shownSeconds_ = -1;
    bool ended_ = false;
    std::function<void(bool)> onEnd_;
    qm::LabelPtr countdown_;
    StandInTexts texts_;
};
