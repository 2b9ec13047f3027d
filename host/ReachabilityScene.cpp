// Scene layers that run the host's network check on entry.
#include "host/ReachabilityScene.hpp"

#include "host/ReachabilityManager.hpp"

void ReachabilityScene::onEnter() {
    qm::Layer::onEnter();
    ReachabilityManager::checkNetwork();
}

void ReachabilityScene::checkNetwork() {
    ReachabilityManager::checkNetwork();
}
