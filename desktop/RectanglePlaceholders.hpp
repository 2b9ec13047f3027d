// The desktop's rectangle ads and footer banner: labelled boxes where the phone shows ads.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "desktop/StandInTexts.hpp"
#include "engine/nodes/Node.hpp"

// Drawn above the game but touch-transparent, so scripts can still reach what lies beneath.
class RectanglePlaceholders : public qm::Node {
public:
    static std::shared_ptr<RectanglePlaceholders> create(const StandInTexts& texts);

    // `value` is the ad's bottom edge in frame pixels above the frame's bottom edge.
    void show(const std::string& network, int place, float value);
    void hide(const std::string& network, int place);
    bool isShown(const std::string& network, int place) const;
    void setFooterVisible(bool visible);
    bool isFooterVisible() const;

    static std::string placeName(int place);

private:
    std::map<std::pair<std::string, int>, qm::NodePtr> boxes_;
    qm::NodePtr footer_;
    StandInTexts texts_;
};
