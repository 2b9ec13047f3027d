// Tests drive the game with the same fingers and clock as the script driver.
#pragma once

#include "engine/automation/Harness.hpp"

namespace qm::testing {
using automation::Harness;
}  // namespace qm::testing
