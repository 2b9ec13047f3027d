// The host's network check; any notice to the player is the host's.
#pragma once

class ReachabilityManager {
public:
    // Game thread. Does nothing when the host has no reachability helper.
    static void checkNetwork();
};
