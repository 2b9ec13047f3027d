// Five plugin: process-wide set-up, and which platform plugin serves the ads.
#pragma once

#include <memory>

class FiveAdConfig;
class FivePlugin;

class FiveAd {
public:
    // State in which a custom-layout ad can be placed.
    static constexpr int kStateLoaded = 3;

    static void initialize(const FiveAdConfig& config);
    static void enableLoading(bool enabled);

    // Game thread. Without a plugin every ad stays unloaded and nothing shows.
    static void setPlugin(std::shared_ptr<FivePlugin> plugin);
    static std::shared_ptr<FivePlugin> plugin();
};
