// Five plugin: forwards the process-wide calls to the installed platform plugin.
#include "host/FiveAd.hpp"

#include "host/FivePlugin.hpp"

namespace {
std::shared_ptr<FivePlugin>& installed() {
    static std::shared_ptr<FivePlugin> plugin;
    return plugin;
}
}  // namespace

void FiveAd::initialize(const FiveAdConfig& config) {
    if (auto p = installed()) p->initialize(config);
}

void FiveAd::enableLoading(bool enabled) {
    if (auto p = installed()) p->enableLoading(enabled);
}

void FiveAd::setPlugin(std::shared_ptr<FivePlugin> plugin) {
    installed() = std::move(plugin);
}

std::shared_ptr<FivePlugin> FiveAd::plugin() {
    return installed();
}
