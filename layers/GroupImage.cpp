// Image paths of a series, with the name check for names from the stage document.
#include "layers/GroupImage.hpp"

#include <fmt/printf.h>

#include "content/ContentPaths.hpp"
#include "engine/Log.hpp"
#include "util/Localize.hpp"

std::string GroupImage::path(const std::string& pattern, int group) {
    const std::string localized = Localize::getImagePath(pattern);
    try {
        return fmt::sprintf(localized, group);
    } catch (const fmt::format_error&) {
        return localized;
    }
}

std::string GroupImage::named(const std::string& pattern, int group, const std::string& name) {
    const std::string localized = Localize::getImagePath(pattern);
    if (!ContentPaths::isSafeName(name)) {
        qm::Log::info("refused image name from the stage data: " + name);
        // No such file: the sprite shows the placeholder.
        return path("%d/illust/refused-image-name", group);
    }
    try {
        return fmt::sprintf(localized, group, name);
    } catch (const fmt::format_error&) {
        return localized;
    }
}
