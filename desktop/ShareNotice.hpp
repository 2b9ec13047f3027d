// A short notice that a share went out, as the phone's share sheet would confirm it.
#pragma once

#include <memory>
#include <string>

#include "engine/nodes/LayerColor.hpp"

class ShareNotice : public qm::LayerColor {
public:
    // Removes itself `seconds` after it enters, on the director's clock. Touch-transparent.
    static std::shared_ptr<ShareNotice> create(const std::string& text, double seconds);
    void onEnter() override;

private:
    double seconds_ = 0;
};
