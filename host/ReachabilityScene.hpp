// Base of the scene layers that check the network whenever they enter the running scene.
#pragma once

#include "engine/nodes/Layer.hpp"

class ReachabilityScene : public qm::Layer {
public:
    // The engine's own entry first, then the network check.
    void onEnter() override;
    // Deliberately not virtual: the play scene calls it again at every section set-up.
    void checkNetwork();
};
