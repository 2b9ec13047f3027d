// The vertical list of series banners; the second series stays closed until the first is done.
#include "menus/SeriesSelectLayer.hpp"

#include <algorithm>

#include "content/SoundManager.hpp"
#include "content/StageManager.hpp"
#include "engine/nodes/ImageButton.hpp"
#include "engine/nodes/ScrollView.hpp"
#include "engine/nodes/Sprite.hpp"
#include "util/GroupImage.hpp"
#include "util/Localize.hpp"

std::shared_ptr<SeriesSelectLayer> SeriesSelectLayer::create(
    std::shared_ptr<qm::Sprite> background) {
    auto layer = std::make_shared<SeriesSelectLayer>(std::move(background));
    return layer->init() ? layer : nullptr;
}

SeriesSelectLayer::SeriesSelectLayer(std::shared_ptr<qm::Sprite> background)
    : background_(background) {}

bool SeriesSelectLayer::init() {
    if (!qm::Layer::init()) return false;
    // The owner places this list by its centre.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(qm::Vec2(0.5f, 0.5f));
    setContentSize(qm::Size(640, 900));

    scrollView_ = qm::ScrollView::create();
    scrollView_->setDirection(qm::ScrollView::Direction::Vertical);
    scrollView_->setAnchorPoint(qm::Vec2(0.5f, 0.5f));
    scrollView_->setContentSize(getContentSize());
    scrollView_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(scrollView_);
    return true;
}

void SeriesSelectLayer::resetScroll() {
    auto* inner = scrollView_->getInnerContainer();
    inner->removeAllChildren();
    container_.reset();

    auto* stages = StageManager::getInstance();
    const int groups = stages->groupCount;

    // Every banner is as tall as the first one; it is only measured, never shown.
    auto measure = qm::Sprite::create(Localize::getImagePath("series/series_0.png"));
    const float rowHeight = measure->getContentSize().height + 20;

    container_ = qm::Layer::create();
    container_->setIgnoreAnchorPointForPosition(false);
    container_->setAnchorPoint(qm::Vec2(0.5f, 0.5f));
    container_->setContentSize(qm::Size(640, rowHeight));

    const int allFirst = stages->getAllStageCount(0);
    const int clearedFirst = stages->getStageCount(StageManager::Cleared, 0);
    const bool firstFinished = clearedFirst >= allFirst;

    if (groups >= 0) {
        float y0 = 280;
        for (int i = 0; i <= groups; ++i) {
            // One banner more than there are series, always closed: what is still to come.
            const bool inactive = i == groups || (i == 1 && !firstFinished);
            const std::string image = (i == 1 && inactive)
                                          ? Localize::getImagePath("series/series_1_close.png")
                                          : GroupImage::path("series/series_%d.png", i);
            auto banner = qm::ImageButton::create(image);
            banner->setTag(i);
            banner->setPosition(container_->getContentSize().width / 2,
                                y0 + rowHeight - banner->getContentSize().height / 2);
            if (!inactive) {
                banner->addTouchEventListener(
                    [this](qm::ImageButton* sender, qm::ImageButton::TouchEvent event) {
                        if (event != qm::ImageButton::TouchEvent::Ended) return;
                        SoundManager::getInstance()->playSe(SoundManager::Tap);
                        if (selectCallback) selectCallback(sender->getTag());
                    });
            }
            container_->addChild(banner);
            y0 -= rowHeight + 40;
        }
    }

    // The banners hang below the container's own box, so the inner area is never made
    // smaller than the view: the list then sits in the view without scrolling.
    const auto view = scrollView_->getContentSize();
    const auto content = container_->getContentSize();
    scrollView_->setInnerContainerSize(
        qm::Size(std::max(view.width, content.width), std::max(view.height, content.height)));
    const auto innerSize = inner->getContentSize();
    container_->setPosition(innerSize.width / 2, innerSize.height / 2);
    inner->addChild(container_);
}
