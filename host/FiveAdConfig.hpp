// Five plugin: what the plugin is initialised with.
#pragma once

#include <set>
#include <string>

class FiveAdConfig {
public:
    explicit FiveAdConfig(const char* appId) : appId(appId ? appId : "") {}

    std::string appId;
    // Ad formats the app will ask for; empty until the app adds some.
    std::set<int> formats;
    // The plugin's test-mode flag; the game always runs with it off.
    bool isTest = false;
};
