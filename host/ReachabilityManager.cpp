// Asks the host's reachability helper to check the network.
#include "host/ReachabilityManager.hpp"

#include "engine/core/Engine.hpp"
#include "host/HostClasses.hpp"

void ReachabilityManager::checkNetwork() {
    qm::Engine::get().host().call(kReachabilityClass, "checkNetwork", "()V");
}
