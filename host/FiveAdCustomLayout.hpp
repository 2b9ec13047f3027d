// Five plugin: one ad whose width the app chooses and whose place it gives in frame pixels.
#pragma once

#include <memory>

#include "host/FiveAdInterface.hpp"

class FivePlugin;

class FiveAdCustomLayout : public FiveAdInterface {
public:
    // Width in device pixels. The ad stays bound to the plugin installed at construction.
    FiveAdCustomLayout(const char* slotId, int width);
    ~FiveAdCustomLayout() override;
    FiveAdCustomLayout(const FiveAdCustomLayout&) = delete;
    FiveAdCustomLayout& operator=(const FiveAdCustomLayout&) = delete;

    void loadAd() override;
    int getState() override;
    int getWidth();
    int getHeight();
    // Shows the ad over the game with its top-left corner at (x, y), frame pixels, y down.
    void add(int x, int y);
    void remove();

private:
    std::shared_ptr<FivePlugin> plugin_;
    int handle_ = 0;
};
