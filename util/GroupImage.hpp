// Image paths of a series: a localized pattern with its "%d" filled with the group.
#pragma once

#include <string>

class GroupImage {
public:
    // Localize::getImagePath(pattern) with "%d" = group; the bare localized pattern when it
    // does not take one integer (Utility::format's rule).
    static std::string path(const std::string& pattern, int group);
    // A pattern with "%d" and "%s", e.g. "%d/illust/%s", for an image name from the stage
    // document. A name that could leave the asset folders is refused: one log line, and a path
    // that draws the missing-image placeholder.
    static std::string named(const std::string& pattern, int group, const std::string& name);
};
