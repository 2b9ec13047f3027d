// Registry of host backends: each call is looked up anew, as the phone's host would be.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/HostBackend.hpp"

namespace qm {

class HostCalls {
public:
    // Called on the game thread. The backend replaces any earlier one; null means "no host".
    void setBackend(std::shared_ptr<HostBackend> backend) { backend_ = std::move(backend); }
    HostBackend* backend() const { return backend_.get(); }

    // Runs before every call: what the host is told the player has seen, so the engine makes
    // sure the saved progress is on disk first.
    void setBeforeCall(std::function<void()> hook) { beforeCall_ = std::move(hook); }

    // nullopt when there is no backend or the method is not found.
    std::optional<HostValue> call(const std::string& classPath, const std::string& name,
                                  const std::string& signature,
                                  const std::vector<HostValue>& args = {});

private:
    std::shared_ptr<HostBackend> backend_;
    std::function<void()> beforeCall_;
};

}  // namespace qm
