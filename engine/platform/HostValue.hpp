// A typed argument or result of a host call.
#pragma once

#include <string>
#include <variant>

namespace qm {

// monostate is "void" (no result, or no argument value).
using HostValue = std::variant<std::monostate, int, float, bool, std::string>;

}  // namespace qm
