// Forwards host calls to the installed backend.
#include "engine/platform/HostCalls.hpp"

namespace qm {

std::optional<HostValue> HostCalls::call(const std::string& classPath, const std::string& name,
                                         const std::string& signature,
                                         const std::vector<HostValue>& args) {
    // Held for the call, so a backend that swaps itself out while answering stays alive.
    std::shared_ptr<HostBackend> backend = backend_;
    if (!backend) return std::nullopt;
    if (beforeCall_) beforeCall_();
    return backend->invoke(classPath, name, signature, args);
}

}  // namespace qm
