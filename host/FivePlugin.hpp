// Five plugin: the platform side that really loads and shows the ads (desktop stand-in,
// recording plugin in tests). FiveAd and FiveAdCustomLayout talk to it.
#pragma once

#include <string>

class FiveAdConfig;

class FivePlugin {
public:
    virtual ~FivePlugin() = default;

    virtual void initialize(const FiveAdConfig& config) = 0;
    virtual void enableLoading(bool enabled) = 0;

    // A new custom-layout ad; the handle names it in the calls below until destroyAd.
    virtual int createAd(const std::string& slotId, int width) = 0;
    virtual void loadAd(int handle) = 0;
    virtual int getState(int handle) = 0;
    virtual int getWidth(int handle) = 0;
    virtual int getHeight(int handle) = 0;
    // Frame pixels, origin at the top-left corner of the render view, y down.
    virtual void add(int handle, int x, int y) = 0;
    virtual void remove(int handle) = 0;
    virtual void destroyAd(int handle) = 0;
};
