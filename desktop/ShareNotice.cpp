// Share notice: a strip near the top that goes away by itself.
#include "desktop/ShareNotice.hpp"

#include "desktop/OverlayText.hpp"
#include "engine/actions/CallFunc.hpp"
#include "engine/actions/Sequence.hpp"
#include "engine/actions/Wait.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/Engine.hpp"

// Builds a dark strip sized to its text and takes it off the screen after a set time. The factory
// fixes the size, place and delay, but the countdown starts only when the node enters a scene, so
// time spent before that is not counted.
std::shared_ptr<ShareNotice> ShareNotice::create(const std::string& text, double seconds) {
    auto notice = std::make_shared<ShareNotice>();
    const qm::Size visible = qm::Engine::get().director().getVisibleSize();
    const float width = visible.width - 80;
    auto label = OverlayText::create(text, 28, width - 30);
    // The strip grows with the wrapped text: a label 60 high gives 100, and with no label it is
    // 70.
    const float height = (label ? label->getContentSize().height : 30) + 40;
    if (!notice->initWithColor({30, 30, 30, 220}, width, height)) return nullptr;
    notice->seconds_ = seconds;
    notice->setName("host_share_notice");
    notice->setPosition(40, visible.height - height - 60);
    if (label) {
        label->setPosition(width / 2, height / 2);
        notice->addChild(label);
    }
    return notice;
}

void ShareNotice::onEnter() {
    qm::LayerColor::onEnter();
    runAction(qm::Sequence::create(
        {qm::Wait::create(seconds_), qm::CallFunc::create([this] { removeFromParent(); })}));
}
