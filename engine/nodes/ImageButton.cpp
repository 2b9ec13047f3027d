// Image buttons: state images, title label, and the touch rules (claim inside, swallow,
// ended only when released inside).
#include "engine/nodes/ImageButton.hpp"

#include "engine/core/Engine.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/nodes/Sprite.hpp"
#include "engine/platform/Renderer.hpp"
#include "engine/text/Label.hpp"

namespace qm {

namespace {
// Pressed feedback when there is no pressed image: a slight darkening.
constexpr uint8_t kPressedShade = 210;
}  // namespace

// Draws a textured button and turns touches into callbacks. Initialisation loads the textures and
// builds a touch listener, which is registered with the dispatcher once the button enters a
// running tree. The listener's handlers hit-test in the button's own space, update the pressed
// flag and then report the event; drawing picks its texture from the enabled and pressed flags.
// The title is a child label, made only when there is text to show.
std::shared_ptr<ImageButton> ImageButton::create(const std::string& normal,
                                                 const std::string& pressed,
                                                 const std::string& disabled) {
    auto button = std::make_shared<ImageButton>();
    return button->initWithImages(normal, pressed, disabled) ? button : nullptr;
}

ImageButton::ImageButton() = default;

ImageButton::~ImageButton() {
    // The listener's handlers hold a raw this, so it must leave the dispatcher before the button
    // is gone. The engine may already have been torn down.
    if (listener_ && Engine::exists()) Engine::get().events().removeTouchListener(listener_.get());
}

bool ImageButton::initWithImages(const std::string& normal, const std::string& pressed,
                                 const std::string& disabled) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    normalPath_ = normal;
    pressedPath_ = pressed;
    disabledPath_ = disabled;
    // A throw-away sprite does the loading, so a button sizes itself the same way a sprite does,
    // with or without graphics.
    auto probe = Sprite::create(normal);
    // Without a normal image there is no button: create() then returns null.
    if (!probe) return false;
    normal_ = probe->getTexture();
    // Read before the probe takes the other images, so the button keeps the normal image's size.
    setContentSize(probe->getContentSize());
    if (!pressed.empty()) {
        probe->setTexture(pressed);
        pressedTex_ = probe->getTexture();
    }
    if (!disabled.empty()) {
        probe->setTexture(disabled);
        disabled_ = probe->getTexture();
    }

    listener_ = TouchListener::create();
    listener_->setSwallowTouches(swallow_);
    listener_->onTouchBegan = [this](const Touch& touch) {
        if (!enabled_ || !isEffectivelyVisible() || !hits(touch.location)) return false;
        // Set before the event fires, so a callback that asks isHighlighted() sees the new state.
        pressed_ = true;
        fire(TouchEvent::Began);
        return true;
    };
    listener_->onTouchMoved = [this](const Touch& touch) {
        // Sliding off releases the pressed look and sliding back restores it; Moved is reported
        // either way.
        pressed_ = hits(touch.location);
        fire(TouchEvent::Moved);
    };
    listener_->onTouchEnded = [this](const Touch& touch) {
        pressed_ = false;
        // The enabled flag is read again because a callback may have disabled the button since the
        // touch began; a release inside then counts as Canceled.
        fire(hits(touch.location) && enabled_ ? TouchEvent::Ended : TouchEvent::Canceled);
    };
    listener_->onTouchCancelled = [this](const Touch&) {
        pressed_ = false;
        fire(TouchEvent::Canceled);
    };
    return true;
}

void ImageButton::onEnter() {
    Node::onEnter();
    // Registered on entering, so a button taken out with cleanup and put back works again.
    EventDispatcher& events = Engine::get().events();
    // Leaving without cleanup keeps the registration, so entering again must not add the listener
    // twice.
    if (!events.hasTouchListener(this)) events.addTouchListener(listener_, this);
}

bool ImageButton::hits(Vec2 worldPoint) const {
    // Shrunk to nothing (the first frame of a pop-in), the button covers no point at all.
    const Transform world = getNodeToWorldTransform();
    if (!world.isInvertible()) return false;
    const Size& size = getContentSize();
    // A 100x40 button centred at (200, 100) maps world point (160, 110) to (10, 30), which is
    // inside.
    return Rect(0, 0, size.width, size.height).containsPoint(world.inverse().apply(worldPoint));
}

void ImageButton::fire(TouchEvent event) {
    // A copy: the listener may replace itself or drop the button while it runs.
    Callback callback = callback_;
    // Nothing here reads a member after this call, as the callback may have released the last
    // reference to the button.
    if (callback) callback(this, event);
}

void ImageButton::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (listener_) listener_->setEnabled(enabled);
    // Otherwise a button disabled in mid-touch would look pressed when enabled again.
    if (!enabled) pressed_ = false;
}

void ImageButton::setSwallowTouches(bool swallow) {
    swallow_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

void ImageButton::setTitleText(const std::string& text) {
    title_ = text;
    updateTitle();
}

void ImageButton::setTitleFontName(const std::string& fontPath) {
    titleFont_ = fontPath;
    // Font and size are given to the label only when it is created, so a change discards it and
    // updateTitle() builds a new one.
    if (titleLabel_) {
        titleLabel_->removeFromParent();
        titleLabel_.reset();
    }
    updateTitle();
}

void ImageButton::setTitleFontSize(float size) {
    titleSize_ = size;
    if (titleLabel_) {
        titleLabel_->removeFromParent();
        titleLabel_.reset();
    }
    updateTitle();
}

void ImageButton::setTitleColor(Color3B color) {
    titleColor_ = color;
    if (titleLabel_) titleLabel_->setTextColor(Color4B{color.r, color.g, color.b, 255});
}

void ImageButton::updateTitle() {
    if (!titleLabel_) {
        // No label is made for empty text, but an existing label is kept and set to the empty
        // string.
        if (title_.empty()) return;
        titleLabel_ = Label::create(title_, titleFont_, titleSize_, Size(0, 0), TextHAlign::Center,
                                    TextVAlign::Center);
        // The label stays null after a failure, so the next title change tries again.
        if (!titleLabel_) return;
        titleLabel_->setTextColor(Color4B{titleColor_.r, titleColor_.g, titleColor_.b, 255});
        addChild(titleLabel_, 1);
    }
    titleLabel_->setString(title_);
    const Size& size = getContentSize();
    titleLabel_->setPosition(size.width / 2, size.height / 2);
}

void ImageButton::draw(Renderer& renderer, const Transform& world, float opacity) {
    const Texture* texture = normal_.get();
    uint8_t shade = 255;
    if (!enabled_) {
        // Without a disabled image the normal one is drawn, unshaded.
        if (disabled_) texture = disabled_.get();
    } else if (pressed_) {
        if (pressedTex_)
            texture = pressedTex_.get();
        else
            shade = kPressedShade;
    }
    if (!texture) return;
    const Color3B c = getColor();
    // The product is computed as int, so it cannot overflow a byte: 128 at shade 210 gives 26880 /
    // 255 = 105.
    const auto mul = [shade](uint8_t v) { return static_cast<uint8_t>(v * shade / 255); };
    const Size& size = getContentSize();
    renderer.drawTexture(
        *texture,
        Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
        world, Rect(0, 0, size.width, size.height),
        Color4B{mul(c.r), mul(c.g), mul(c.b), static_cast<uint8_t>(opacity * 255 + 0.5f)});
}

}  // namespace qm
