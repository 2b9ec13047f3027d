// Answer sheet after a right answer: the answer, its explanation, and list / next / share.
#include "layers/NextLayer.hpp"

#include <algorithm>

#include "content/SoundManager.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/input/TouchListener.hpp"
#include "engine/nodes/ImageButton.hpp"
#include "engine/nodes/ScrollView.hpp"
#include "engine/nodes/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "engine/text/TextAlign.hpp"
#include "util/GroupImage.hpp"
#include "util/Utility.hpp"

namespace {
using Event = qm::ImageButton::TouchEvent;

// The bottom strip of the screen stays free for the rectangle ad.
constexpr float kBottomMargin = 100;
// The lower edge of the list button sits this far above the sheet's bottom edge, and the same 120
// is taken off the sheet's height when the free room is worked out below.
constexpr float kButtonRow = 100 + 20;
constexpr float kExplanationWidth = 500;
constexpr float kExplanationHeight = 260;

// The name of the right choice, or "" when the section's correctId names none: the document
// is outside data, so the position is checked rather than trusted.
std::string correctChoiceName(const StageManager::SectionData& section) {
    // Positions count from 1, so with three choices a correctId of 3 reads choices[2], while 0 or
    // 4 gives the empty name.
    const int position = section.correctId;
    if (position < 1 || position > static_cast<int>(section.choices.size())) return {};
    return section.choices[static_cast<std::size_t>(position - 1)].choiceName;
}
}  // namespace

// The layer is held by a shared pointer before init runs, and a false from init drops the
// half-built layer again.
std::shared_ptr<NextLayer> NextLayer::create(StageManager::SectionData section, int group) {
    auto layer = std::make_shared<NextLayer>();
    return layer->init(std::move(section), group) ? layer : nullptr;
}

// Builds the sheet first, with answer, explanation and buttons as its children, then measures how
// tall the scrolling page must be, and only then puts the sheet into it. The buttons have to be
// placed before the measuring, which reads the share button's position. A missing background or
// button ends in false.
bool NextLayer::init(StageManager::SectionData section, int group) {
    if (!qm::Layer::init()) return false;
    setIgnoreAnchorPointForPosition(false);
    const qm::Size size = getContentSize();
    const float W = size.width;
    const float H = size.height;

    const std::string backgroundPath = GroupImage::path("%d/result/next/bg.png", group);
    auto background = qm::Sprite::create(backgroundPath);
    if (!background) return false;
    const float bgW = background->getContentSize().width;
    const float bgH = background->getContentSize().height;
    // The second series' sheet has a shorter title strip.
    const float offset = group == 1 ? 30.0f : 53.5f;

    // Trigger 0 is a tap question, answered by a picture; every other trigger shows the name of
    // the right choice in the same place.
    if (section.trigger == 0) {
        auto picture =
            qm::Sprite::create(GroupImage::named("%d/answer/%s", group, section.answerImage));
        picture->setPosition(bgW * 0.5f + 1, bgH * 0.5f + 240 + offset);
        background->addChild(picture);
    } else {
        auto name = Utility::createCustomLabel(correctChoiceName(section), 50, W - 150,
                                               qm::Color4B{250, 250, 250, 255});
        if (name) {
            name->setHorizontalAlignment(qm::TextHAlign::Center);
            name->setVerticalAlignment(qm::TextVAlign::Center);
            name->setPosition(bgW * 0.5f + 1, bgH * 0.5f + 255 + offset);
            background->addChild(name);
        }
    }

    // The explanation scrolls inside its own small box.
    auto explanation = qm::ScrollView::create();
    explanation->setName(kExplanationName);
    explanation->setDirection(qm::ScrollView::Direction::Vertical);
    explanation->setContentSize(qm::Size(kExplanationWidth, kExplanationHeight));
    explanation->setPosition(75, group == 1 ? 330.0f : 300.0f);
    const qm::Color4B textColor =
        group == 1 ? qm::Color4B{255, 255, 255, 255} : qm::Color4B{60, 60, 60, 255};
    auto text = Utility::createCustomLabel(section.answer, 40, W - 150, textColor);
    if (text) {
        text->setLineHeight(42);
        text->setHorizontalAlignment(qm::TextHAlign::Left);
        const float textH = text->getContentSize().height;
        // The inner area is never lower than the box, so a short text still starts at the top. A
        // text 100 high gives an inner height of 260 and a centre at 210, so it spans 160 to 260;
        // one 500 high gives 500 and 250, and scrolls.
        const float innerH = std::max(textH, kExplanationHeight);
        explanation->setInnerContainerSize(qm::Size(kExplanationWidth, innerH));
        text->setPosition(kExplanationWidth / 2, innerH - textH / 2);
        explanation->addChild(text);
    }
    background->addChild(explanation);

    auto list = qm::ImageButton::create(GroupImage::path("%d/result/next/btn_list.png", group));
    auto next = qm::ImageButton::create(GroupImage::path("%d/result/next/btn_next.png", group));
    auto share = qm::ImageButton::create(GroupImage::path("%d/result/next/btn_share.png", group));
    if (!list || !next || !share) return false;
    const qm::Size listSize = list->getContentSize();
    list->setPosition(listSize.width / 2 + 25, listSize.height / 2 + kButtonRow);
    next->setPosition(W - next->getContentSize().width / 2 - 25, list->getPositionY());
    share->setPosition(bgW * 0.5f, list->getPositionY());
    background->addChild(list, 1);
    background->addChild(next, 1);
    background->addChild(share, 1);

    // How tall the page must be for the share button to clear the ad strip, against what the
    // sheet offers; a short sheet is lengthened with copies of its picture underneath.
    const float needed = bgH - share->getPositionY() + share->getContentSize().height / 2 + 50;
    float available = bgH - kButtonRow;
    float contentHeight = needed;
    if (needed < available) {
        share->setPosition((list->getPositionX() + next->getPositionX()) * 0.5f - 10,
                           share->getPositionY());
        // The content is then exactly as tall as the page's view.
        contentHeight = H - kBottomMargin;
    } else if (needed > available && bgH > 0) {
        // Each pass adds one sheet height, so the loop ends only because bgH is above 0. The first
        // copy is centred half a sheet below the bottom edge and joins it without a gap; in the
        // example above one copy lifts 880 to 1880.
        for (int i = 0; available < needed; ++i) {
            auto copy = qm::Sprite::create(backgroundPath);
            copy->setPosition(bgW * 0.5f, -bgH * 0.5f - static_cast<float>(i) * bgH);
            background->addChild(copy, -1);
            available += bgH;
        }
    }

    auto page = qm::ScrollView::create();
    page->setName(kPageName);
    page->setDirection(qm::ScrollView::Direction::Vertical);
    page->setContentSize(qm::Size(W, H - kBottomMargin));
    page->setInnerContainerSize(qm::Size(W - 100, contentHeight));
    // Lines the sheet's top up with the top of the content. With 930 and a sheet of 1000 the
    // centre is at 430, so the lowest 70 hang below the content and share keeps its 50 of room.
    background->setPosition(W * 0.5f, contentHeight - bgH * 0.5f);
    page->addChild(background);
    page->setPosition(0, H - (H - kBottomMargin));
    addChild(page);

    list->addTouchEventListener([this](qm::ImageButton*, Event event) {
        if (event != Event::Ended) return;
        SoundManager::getInstance()->playSe(SoundManager::Tap);
        // Keeps the layer alive through the callback, in which the owner may drop its reference.
        // List and share leave the layer on screen.
        auto self = getSharedPtr();
        if (listCallback) listCallback();
    });
    next->addTouchEventListener([this](qm::ImageButton*, Event event) {
        if (event != Event::Ended) return;
        SoundManager::getInstance()->playSe(SoundManager::Tap);
        // Needed beyond the callback here, since removeFromParent still runs on this layer
        // afterwards.
        auto self = getSharedPtr();
        if (nextCallback) nextCallback();
        removeFromParent();
    });
    share->addTouchEventListener([this](qm::ImageButton*, Event event) {
        if (event != Event::Ended) return;
        SoundManager::getInstance()->playSe(SoundManager::Tap);
        auto self = getSharedPtr();
        if (shareCallback) shareCallback();
    });

    // Nothing under the answer sheet may react while it is up.
    auto blocker = qm::TouchListener::create();
    blocker->setSwallowTouches(true);
    // Claims a touch wherever it lands, so the strip below the page is covered too.
    blocker->onTouchBegan = [](const qm::Touch&) { return true; };
    qm::Engine::get().events().addTouchListener(blocker, this);
    return true;
}
