// A button drawn from images (normal, pressed, disabled) with an optional title. It hit-tests
// its own bounding box, swallows the touches it claims and reports began, moved, ended and
// cancelled; "ended" only when the finger is lifted inside.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/input/TouchListener.hpp"
#include "engine/nodes/Node.hpp"
#include "engine/platform/Texture.hpp"

namespace qm {

class Label;

class ImageButton : public Node {
public:
    enum class TouchEvent { Began, Moved, Ended, Canceled };
    using Callback = std::function<void(ImageButton* sender, TouchEvent event)>;

    // Empty pressed or disabled paths fall back to the normal image (the pressed state then
    // darkens it a little). Anchor (0.5, 0.5); content size = the normal image.
    static std::shared_ptr<ImageButton> create(const std::string& normal,
                                               const std::string& pressed = "",
                                               const std::string& disabled = "");
    ImageButton();
    ~ImageButton() override;
    bool initWithImages(const std::string& normal, const std::string& pressed,
                        const std::string& disabled);

    void addTouchEventListener(Callback callback) { callback_ = std::move(callback); }

    void setTitleText(const std::string& text);
    std::string getTitleText() const { return title_; }
    void setTitleFontName(const std::string& fontPath);
    const std::string& getTitleFontName() const { return titleFont_; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return titleSize_; }
    void setTitleColor(Color3B color);
    Color3B getTitleColor() const { return titleColor_; }
    // The title's label; null until a title is set.
    Label* getTitleLabel() const { return titleLabel_.get(); }

    // A disabled button ignores touches and shows its disabled image.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isHighlighted() const { return pressed_; }
    // Swallowing is on by default.
    void setSwallowTouches(bool swallow);

    void onEnter() override;
    void draw(Renderer& renderer, const Transform& world, float opacity) override;
    const char* typeName() const override { return "ImageButton"; }
    std::string imagePath() const override { return normalPath_; }
    std::string text() const override { return title_; }

private:
    void fire(TouchEvent event);
    bool hits(Vec2 worldPoint) const;
    void updateTitle();

    std::string normalPath_, pressedPath_, disabledPath_;
    std::shared_ptr<Texture> normal_, pressedTex_, disabled_;
    Callback callback_;
    TouchListenerPtr listener_;
    std::string title_;
    std::string titleFont_ = "fonts/ipag.ttf";
    float titleSize_ = 24;
    Color3B titleColor_ = Color3B::white();
    std::shared_ptr<Label> titleLabel_;
    bool enabled_ = true;
    bool pressed_ = false;
    bool swallow_ = true;
};

using ImageButtonPtr = std::shared_ptr<ImageButton>;

}  // namespace qm
