// What the string tables and the remote settings need from the host, handed down at start-up.
#include "app/HostHooks.hpp"

#include "content/AppInfo.hpp"
#include "host/NativeManager.hpp"
#include "util/Localize.hpp"

namespace {
// One ad slot for each NativeManager::RectanglePlace.
constexpr int kRectanglePlaces = NativeManager::Config + 1;
}  // namespace

void connectHostHooks() {
    Localize::setLanguageSource(&NativeManager::getLanguageCode);
    AppInfo::setOnSettingsReady([] { NativeManager::setupRectangle(kRectanglePlaces); });
}
