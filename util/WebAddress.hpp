// The one rule for addresses the game hands to the system to open: web pages only.
#pragma once

#include <string>

class WebAddress {
public:
    // http:// or https:// (any case) with something after it, and no space or control
    // character anywhere: anything else could start another program or hide what it opens.
    static bool isOpenable(const std::string& url);
};
