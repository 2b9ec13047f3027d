// Weighted ad network list without spelling out every entry.
#include "content/NetworkPool.hpp"

#include <algorithm>

void NetworkPool::rebuild(int admobWeight, int fiveWeight, int adgWeight) {
    admob_ = std::max(admobWeight, 0);
    five_ = std::max(fiveWeight, 0);
    adg_ = std::max(adgWeight, 0);
}

int NetworkPool::at(std::int64_t index) const {
    if (index < 0 || index >= size()) return -1;
    if (index < admob_) return 0;
    if (index < admob_ + five_) return 1;
    return 2;
}
