// Where host calls go: the desktop host, a recording host in tests, or the JVM.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/HostValue.hpp"

namespace qm {

class HostBackend {
public:
    virtual ~HostBackend() = default;
    // Calls the static method `name` with JNI `signature` of the class at `classPath`.
    // nullopt when the class or method cannot be found: a normal outcome, not an error.
    virtual std::optional<HostValue> invoke(const std::string& classPath, const std::string& name,
                                            const std::string& signature,
                                            const std::vector<HostValue>& args) = 0;
};

}  // namespace qm
