// Five plugin: a custom-layout ad forwarded to the plugin it was made with.
#include "host/FiveAdCustomLayout.hpp"

#include <string>

#include "host/FiveAd.hpp"
#include "host/FivePlugin.hpp"

// Forwards each call to the plugin captured at construction, using the handle that plugin issued,
// so a later FiveAd::setPlugin does not redirect an existing ad. The shared pointer keeps the
// plugin alive until the destructor has destroyed the ad. Without a plugin, actions do nothing and
// queries return 0, which is not kStateLoaded.
FiveAdCustomLayout::FiveAdCustomLayout(const char* slotId, int width) : plugin_(FiveAd::plugin()) {
    if (plugin_) handle_ = plugin_->createAd(slotId ? slotId : "", width);
}

FiveAdCustomLayout::~FiveAdCustomLayout() {
    if (plugin_) plugin_->destroyAd(handle_);
}

void FiveAdCustomLayout::loadAd() {
    if (plugin_) plugin_->loadAd(handle_);
}

int FiveAdCustomLayout::getState() {
    return plugin_ ? plugin_->getState(handle_) : 0;
}

int FiveAdCustomLayout::getWidth() {
    return plugin_ ? plugin_->getWidth(handle_) : 0;
}

int FiveAdCustomLayout::getHeight() {
    return plugin_ ? plugin_->getHeight(handle_) : 0;
}

void FiveAdCustomLayout::add(int x, int y) {
    if (plugin_) plugin_->add(handle_, x, y);
}

void FiveAdCustomLayout::remove() {
    if (plugin_) plugin_->remove(handle_);
}
