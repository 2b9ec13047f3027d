// Tests find nodes the same way the script driver does.
#pragma once

#include "engine/automation/NodeQuery.hpp"

namespace qm::testing {
using automation::NodeQuery;
}  // namespace qm::testing
