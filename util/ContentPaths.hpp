// The one check every image name from the stage document passes before it becomes a path.
#pragma once

#include <string_view>

struct ContentPaths {
    // True when `name` stays inside the asset folders once joined to one: not empty, not
    // absolute, no ".." component, no backslash, no NUL, and no "scheme:" prefix such as
    // "file:". Names come from the downloaded document, so they are treated as untrusted.
    static bool isSafeName(std::string_view name);
};
