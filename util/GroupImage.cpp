// Image paths of a series, with the name check for names from the stage document.
#include "util/GroupImage.hpp"

#include "engine/core/Log.hpp"
#include "util/ContentPaths.hpp"
#include "util/Localize.hpp"
#include "util/Utility.hpp"

std::string GroupImage::path(const std::string& pattern, int group) {
    return Utility::format(Localize::getImagePath(pattern), group);
}

std::string GroupImage::named(const std::string& pattern, int group, const std::string& name) {
    if (!ContentPaths::isSafeName(name)) {
        qm::Log::info("refused image name from the stage data: " + name);
        // No such file: the sprite shows the placeholder.
        return path("%d/illust/refused-image-name", group);
    }
    return Utility::format(Localize::getImagePath(pattern), group, name);
}
