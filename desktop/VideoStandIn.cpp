// Rewarded video stand-in: counts down on the director's clock.
#include "desktop/VideoStandIn.hpp"

#include <cmath>
#include <string>

#include "desktop/OverlayButton.hpp"
#include "desktop/OverlayText.hpp"

// Shows a countdown that ends by itself or by the close button, and reports which through one
// callback. Each update takes the frame time off the remaining seconds and rewrites the label when
// the whole number changes. Both endings go through finish, which lets only the first one report:
// true when time ran out, false when closed.
std::shared_ptr<VideoStandIn> VideoStandIn::create(double seconds, std::function<void(bool)> onEnd,
                                                   const StandInTexts& texts) {
    auto video = std::make_shared<VideoStandIn>();
    if (!video->initVideo(seconds, std::move(onEnd), texts)) return nullptr;
    return video;
}

bool VideoStandIn::initVideo(double seconds, std::function<void(bool)> onEnd,
                             const StandInTexts& texts) {
    texts_ = texts;
    if (!initModal({10, 10, 30, 255})) return false;
    setName("host_video");
    remaining_ = seconds;
    onEnd_ = std::move(onEnd);
    const qm::Size size = getContentSize();

    if (auto title = OverlayText::create(texts_.videoTitle, 36, size.width - 80)) {
        title->setPosition(size.width / 2, size.height / 2 + 80);
        addChild(title);
    }
    countdown_ = OverlayText::create("", 48, 0);
    if (countdown_) {
        countdown_->setPosition(size.width / 2, size.height / 2 - 20);
        addChild(countdown_);
    }
    showRemaining();

    auto close = OverlayButton::create(texts_.close, {160, 80}, {90, 90, 90, 255},
                                       [this] { finish(false); });
    if (!close) return false;
    close->setName("host_video_close");
    close->setPosition(size.width - 100, size.height - 70);
    addChild(close);
    return true;
}

void VideoStandIn::onEnter() {
    ModalOverlay::onEnter();
    scheduleUpdate();
}

void VideoStandIn::update(float dt) {
    if (ended_) return;
    remaining_ -= dt;
    // Frames of 1/60 s leave a rounding rest; a hair's breadth counts as the end.
    if (remaining_ <= 1e-6) {
        remaining_ = 0;
        finish(true);
        return;
    }
    showRemaining();
}

void VideoStandIn::showRemaining() {
    // Rounds up, so 1.2 s left shows 2; the small offset keeps 2.0000003 from showing as 3.
    const int seconds = static_cast<int>(std::ceil(remaining_ - 1e-6));
    if (seconds == shownSeconds_ || !countdown_) return;
    shownSeconds_ = seconds;
    countdown_->setString(texts_.secondsLeft(seconds));
}

bool VideoStandIn::finish(bool watched) {
    if (ended_) return false;
    // Set before the callback runs, so a second ending that comes from inside it returns false and
    // reports nothing.
    ended_ = true;
    unscheduleUpdate();
    // The callback may drop the last other reference to this node; this one keeps it alive until
    // the method returns.
    auto keep = getSharedPtr();
    if (onEnd_) onEnd_(watched);
    return true;
}
