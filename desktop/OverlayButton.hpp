// A plain coloured button with a title, for the desktop host's dialogs and stand-ins.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/input/TouchListener.hpp"
#include "engine/nodes/LayerColor.hpp"

class OverlayButton : public qm::LayerColor {
public:
    // Positioned by its centre. `onTap` runs when a finger is lifted inside the button.
    static std::shared_ptr<OverlayButton> create(const std::string& title, qm::Size size,
                                                 qm::Color4B color, std::function<void()> onTap);

    const std::string& getTitle() const { return title_; }
    std::string text() const override { return title_; }

private:
    bool initButton(const std::string& title, qm::Size size, qm::Color4B color,
                    std::function<void()> onTap);
    bool contains(qm::Vec2 location) const;

    std::string title_;
    std::function<void()> onTap_;
    qm::TouchListenerPtr listener_;
};
