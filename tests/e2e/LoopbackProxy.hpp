// A TCP relay on 127.0.0.1 that turns the first connections away and passes the later ones to
// a server: "the server is down, then back", with no timing involved.
#pragma once

#include <atomic>
#include <thread>
#include <vector>

class LoopbackProxy {
public:
    // Closes the first `refused` connections at once; relays every later one to
    // 127.0.0.1:`targetPort`.
    LoopbackProxy(int targetPort, int refused);
    ~LoopbackProxy();
    LoopbackProxy(const LoopbackProxy&) = delete;
    LoopbackProxy& operator=(const LoopbackProxy&) = delete;

    int port() const { return port_; }
    int connections() const { return connections_.load(); }

private:
    void acceptLoop();
    void relay(int client);

    int targetPort_;
    int refused_;
    int listener_ = -1;
    int stop_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<int> connections_{0};
    std::thread acceptor_;
    std::vector<std::thread> relays_;
};
