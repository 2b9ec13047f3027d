// Desktop Five ads: a 300 × 250 proportioned box placed in frame pixels over the game.
#include "desktop/DesktopFivePlugin.hpp"

#include "desktop/OverlayText.hpp"
#include "engine/Director.hpp"
#include "engine/Engine.hpp"
#include "engine/LayerColor.hpp"
#include "engine/Log.hpp"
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
    ad.height = width * 250 / 300;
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
    auto box = qm::LayerColor::create({160, 40, 120, 170}, width, height);
    box->setName("host_five_rectangle");
    if (auto label = OverlayText::create("Five レクタングル\n" + ad.slotId, 28, width - 20)) {
        label->setPosition(width / 2, height / 2);
        box->addChild(label);
    }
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
