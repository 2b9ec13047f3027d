// The Five plugin on the desktop: every ad is ready at once and shows as a labelled box.
#pragma once

#include <map>
#include <string>

#include "desktop/StandInTexts.hpp"
#include "engine/nodes/Node.hpp"
#include "host/FivePlugin.hpp"

class DesktopFivePlugin : public FivePlugin {
public:
    explicit DesktopFivePlugin(const StandInTexts& texts) : texts_(texts) {}
    void initialize(const FiveAdConfig& config) override;
    void enableLoading(bool enabled) override;
    int createAd(const std::string& slotId, int width) override;
    void loadAd(int handle) override;
    int getState(int handle) override;
    int getWidth(int handle) override;
    int getHeight(int handle) override;
    void add(int handle, int x, int y) override;
    void remove(int handle) override;
    void destroyAd(int handle) override;

    // The box of a placed ad, or null.
    qm::Node* placedBox(int handle) const;
    bool isInitialized() const { return initialized_; }

private:
    struct Ad {
        std::string slotId;
        int width = 0;
        int height = 0;
        bool loaded = false;
        qm::NodePtr box;
    };
    std::map<int, Ad> ads_;
    int lastHandle_ = 0;
    bool initialized_ = false;
    StandInTexts texts_;
};
