// A Five plugin for tests: every ad operation is written into a shared list of steps.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "host/FiveAdConfig.hpp"
#include "host/FivePlugin.hpp"

// Stands in for the real plugin by appending a line of text to the caller's list for each
// operation that changes an ad. HostFixture passes in the list that its host hook also writes to,
// which keeps ad steps and host calls in one order. The list is held by reference and must outlive
// the plugin.
class RecordingFivePlugin : public FivePlugin {
public:
    explicit RecordingFivePlugin(std::vector<std::string>& steps) : steps_(steps) {}

    // What the next ads report.
    int state = 3;
    int width = 600;
    int height = 500;
    int liveAds = 0;

    void initialize(const FiveAdConfig& config) override {
        std::string formats;
        for (int f : config.formats) formats += (formats.empty() ? "" : ",") + std::to_string(f);
        // The doubled braces print as literal ones, so a single format 7 reads as {7}.
        steps_.push_back(
            fmt::format("Five.initialize({},{{{}}},{})", config.appId, formats, config.isTest));
    }
    void enableLoading(bool enabled) override {
        steps_.push_back(fmt::format("Five.enableLoading({})", enabled));
    }
    int createAd(const std::string& slotId, int adWidth) override {
        steps_.push_back(fmt::format("Five.create({},{})", slotId, adWidth));
        ++liveAds;
        // Handles start at 1 and are not reused.
        return ++lastHandle_;
    }
    void loadAd(int) override { steps_.push_back("Five.load"); }
    // The queries record nothing, so asking for state or size does not disturb the expected steps.
    int getState(int) override { return state; }
    int getWidth(int) override { return width; }
    int getHeight(int) override { return height; }
    void add(int, int x, int y) override { steps_.push_back(fmt::format("Five.add({},{})", x, y)); }
    void remove(int) override { steps_.push_back("Five.remove"); }
    void destroyAd(int) override {
        steps_.push_back("Five.destroy");
        // Only destroying lowers the count; an ad that was removed but not destroyed still counts
        // as live.
        --liveAds;
    }

private:
    std::vector<std::string>& steps_;
    int lastHandle_ = 0;
};
