// Full-screen black layer that interrupts play to show the trap rectangle ad, with one close
// button.
#include "host/TrapAd.hpp"

#include "engine/core/Director.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Random.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/input/TouchListener.hpp"
#include "engine/nodes/ImageButton.hpp"
#include "host/NativeManager.hpp"
#include "util/Localize.hpp"

namespace {
// Covers the screen, requests the trap ad at a random height and waits for the close button, which
// hides the ad, runs the owner's callback and detaches the layer. The callback has to be set after
// create, because init clears it. Ad heights are chosen against this design height and then scaled
// to the real frame.
constexpr float kDesignHeight = 1136;
}  // namespace

std::shared_ptr<TrapAd> TrapAd::create() {
    auto layer = std::make_shared<TrapAd>();
    return layer->init() ? layer : nullptr;
}

float TrapAd::drawAdHeight() {
    const int k = qm::Random::range(-2, 3);
    const float frameHeight = qm::Engine::get().director().getFrameSize().height;
    // With k = 1 the design height is 410; a frame 1704 pixels high scales it by 1.5 to 615.
    return frameHeight / kDesignHeight * static_cast<float>(380 + 30 * k);
}

bool TrapAd::init() {
    const qm::Size visible = qm::Engine::get().director().getVisibleSize();
    if (!initWithColor(qm::Color4B{0, 0, 0, 255}, visible.width, visible.height)) return false;
    onClose_ = nullptr;
    setIgnoreAnchorPointForPosition(false);
    setContentSize(visible);

    // Requested only once the base layer is built, so a failed init leaves no ad without a layer
    // to close it.
    NativeManager::showRectangle(NativeManager::Trap, drawAdHeight());

    auto close = qm::ImageButton::create(Localize::getImagePath("0/popup/btn_close.png"));
    if (close) {
        close->setPosition(visible.width / 2, close->getContentSize().height / 2 + 140);
        close->addTouchEventListener([this](qm::ImageButton*, qm::ImageButton::TouchEvent event) {
            // closed_ keeps a second release from hiding the ad and running the callback again.
            if (event != qm::ImageButton::TouchEvent::Ended || closed_) return;
            closed_ = true;
            // The callback may drop the owner's last reference; this one keeps the layer alive
            // through removeFromParent.
            auto self = getSharedPtr();
            NativeManager::hideRectangle(NativeManager::Trap);
            if (onClose_) onClose_();
            removeFromParent();
        });
        addChild(close);
    }

    // Nothing of the game below may react while the ad is up.
    auto blocker = qm::TouchListener::create();
    blocker->setSwallowTouches(true);
    blocker->onTouchBegan = [](const qm::Touch&) { return true; };
    qm::Engine::get().events().addTouchListener(blocker, this);
    return true;
}
