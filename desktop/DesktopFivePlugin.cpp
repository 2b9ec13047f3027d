// Desktop Five ads: a 16 : 9 box, the shape of a Five video ad, placed in frame pixels.
#include "desktop/DesktopFivePlugin.hpp"

#include "desktop/OverlayAdBox.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/nodes/LayerColor.hpp"
#include "host/FiveAd.hpp"
#include "host/FiveAdConfig.hpp"

namespace {
// Above the game, below the modal stand-ins.
constexpr int kAdZOrder = 10;
}  // namespace

void DesktopFivePlugin::initialize(const FiveAdConfig& config) {
    initialized_ = true;
    qm::Log::info("Five initialised for " + config.appId, "desktop");
}

void DesktopFivePlugin::enableLoading(bool) {}

int DesktopFivePlugin::createAd(const std::string& slotId, int width) {
    Ad ad;
    ad.slotId = slotId;
    ad.width = width;
    // A 300 × 250 box as tall as the screen is wide would cover half the screen and the
    // buttons of the layer it stands beside; Five's custom layout shows a 16 : 9 video.
    ad.height = width * 9 / 16;
    ads_[++lastHandle_] = std::move(ad);
    return lastHandle_;
}

void DesktopFivePlugin::loadAd(int handle) {
    if (auto it = ads_.find(handle); it != ads_.end()) it->second.loaded = true;
}

int DesktopFivePlugin::getState(int handle) {
    const auto it = ads_.find(handle);
    return it != ads_.end() && it->second.loaded ? FiveAd::kStateLoaded : 0;
}

int DesktopFivePlugin::getWidth(int handle) {
    const auto it = ads_.find(handle);
    return it == ads_.end() ? 0 : it->second.width;
}

int DesktopFivePlugin::getHeight(int handle) {
    const auto it = ads_.find(handle);
    return it == ads_.end() ? 0 : it->second.height;
}

void DesktopFivePlugin::add(int handle, int x, int y) {
    const auto it = ads_.find(handle);
    if (it == ads_.end()) return;
    Ad& ad = it->second;
    if (ad.box) ad.box->removeFromParent();
    qm::Director& director = qm::Engine::get().director();
    const float scale = director.getDesignScale();
    const float width = ad.width / scale;
    const float height = ad.height / scale;
    // The plugin counts from the top-left corner, y down; the box's corner is its lower left.
    const qm::Vec2 topLeft = director.frameToDesign({static_cast<float>(x), static_cast<float>(y)});
    auto box = OverlayAdBox::create("Five" + texts_.rectangle + ad.slotId, width, height,
                                    {200, 40, 150, 255});
    box->setName("host_five_rectangle");
    box->setPosition(topLeft.x, topLeft.y - height);
    director.overlay()->addChild(box, kAdZOrder);
    ad.box = box;
}

void DesktopFivePlugin::remove(int handle) {
    const auto it = ads_.find(handle);
    if (it == ads_.end() || !it->second.box) return;
    it->second.box->removeFromParent();
    it->second.box.reset();
}

void DesktopFivePlugin::destroyAd(int handle) {
    remove(handle);
    ads_.erase(handle);
}

qm::Node* DesktopFivePlugin::placedBox(int handle) const {
    const auto it = ads_.find(handle);
    return it == ads_.end() ? nullptr : it->second.box.get();
}
