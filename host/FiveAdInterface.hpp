// Five plugin: what every Five ad object offers.
#pragma once

class FiveAdInterface {
public:
    virtual ~FiveAdInterface() = default;
    virtual void loadAd() = 0;
    // FiveAd::kStateLoaded means the ad can be placed now.
    virtual int getState() = 0;
};
