// A weighted list of ad network ids: AdMob weight times 0, then Five times 1, then
// AdGeneration times 2. Kept as the three weights, so a huge remote ratio costs no memory.
#pragma once

#include <cstdint>

class NetworkPool {
public:
    // Negative weights add nothing, as appending a negative number of ids would.
    void rebuild(int admobWeight, int fiveWeight, int adgWeight);
    void clear() { rebuild(0, 0, 0); }

    std::int64_t size() const { return admob_ + five_ + adg_; }
    bool empty() const { return size() == 0; }
    // The id at a 0-based position; -1 outside the pool.
    int at(std::int64_t index) const;
    // True when some position holds an id other than AdGeneration (2).
    bool hasOtherThanAdg() const { return admob_ + five_ > 0; }

private:
    std::int64_t admob_ = 0;
    std::int64_t five_ = 0;
    std::int64_t adg_ = 0;
};
