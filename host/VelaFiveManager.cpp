// The Five rectangle: one custom-layout ad, placed at once when it is ready, else never.
#include "host/VelaFiveManager.hpp"

#include <algorithm>
#include <memory>

#include "engine/core/Director.hpp"
#include "engine/core/Engine.hpp"
#include "host/FiveAd.hpp"
#include "host/FiveAdConfig.hpp"
#include "host/FiveAdCustomLayout.hpp"
#include "host/NativeManager.hpp"
#include "util/Localize.hpp"

namespace {

constexpr int kCustomLayoutFormat = 7;

std::unique_ptr<FiveAdCustomLayout>& currentAd() {
    static std::unique_ptr<FiveAdCustomLayout> ad;
    return ad;
}

}  // namespace

void VelaFiveManager::setupFIVEAd() {
    const std::string appId = Localize::getString("five_app_id_android");
    FiveAdConfig config(appId.c_str());
    config.formats.insert(kCustomLayoutFormat);
    config.isTest = false;
    FiveAd::initialize(config);
    FiveAd::enableLoading(true);
}

void VelaFiveManager::showFIVERectangle(int place) {
    const qm::Size frame = qm::Engine::get().director().getFrameSize();
    const int fw = static_cast<int>(frame.width);
    const int fh = static_cast<int>(frame.height);

    hideFIVERectangle();

    const std::string slotId = Localize::getString("five_rectangle_id_android");
    auto& ad = currentAd();
    ad = std::make_unique<FiveAdCustomLayout>(slotId.c_str(), std::min(fw, fh));
    ad->loadAd();
    // No retry and no waiting for the plugin's notices: an ad not ready now is not shown.
    if (ad->getState() != FiveAd::kStateLoaded) return;

    const int w = ad->getWidth();
    const int h = ad->getHeight();
    const int x = fw / 2 - w / 2;
    const int y =
        place == NativeManager::Trap ? fh / 2 - h / 2 - 140 : static_cast<int>(fh - 1.5 * h);
    ad->add(x, y);
}

void VelaFiveManager::hideFIVERectangle() {
    auto& ad = currentAd();
    if (!ad) return;
    ad->remove();
    ad.reset();
}
