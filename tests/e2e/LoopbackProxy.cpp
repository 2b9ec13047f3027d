// The relay: one thread accepts, one thread per relayed connection copies bytes both ways.
#include "LoopbackProxy.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

// Listens on a loopback port, closes the first connections it accepts and copies bytes between the
// later ones and the target port. The constructor opens the sockets and starts acceptLoop(), which
// gives each passed connection its own relay() thread. Every thread also polls the read end of the
// stop_ pipe. The destructor writes one byte there that no thread reads, so the pipe stays
// readable and wakes them all before the joins.
LoopbackProxy::LoopbackProxy(int targetPort, int refused)
    : targetPort_(targetPort), refused_(refused) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname() below reads back which one it was.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe2(stop_, O_CLOEXEC) != 0)
        throw std::runtime_error("proxy: cannot listen on 127.0.0.1");
    port_ = ntohs(address.sin_port);
    // Started last, because the thread polls listener_ and stop_ from its first step.
    acceptor_ = std::thread([this] { acceptLoop(); });
}

LoopbackProxy::~LoopbackProxy() {
    (void)::write(stop_[1], "x", 1);
    // The acceptor is the one thread that appends to relays_, so once it has ended the vector can
    // be walked without a lock.
    acceptor_.join();
    for (auto& t : relays_) t.join();
    ::close(listener_);
    ::close(stop_[0]);
    ::close(stop_[1]);
}

void LoopbackProxy::acceptLoop() {
    for (;;) {
        pollfd fds[2] = {{listener_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[1].revents) return;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        // fetch_add() returns the count before this connection. With refused_ at 1 the first gets
        // 0 and is closed, the second gets 1 and is relayed, and connections() then reads 2.
        if (connections_.fetch_add(1) < refused_) {
            ::close(client);
            continue;
        }
        relays_.emplace_back([this, client] { relay(client); });
    }
}

void LoopbackProxy::relay(int client) {
    const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(targetPort_));
    if (server < 0 || ::connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address)) {
        ::close(client);
        if (server >= 0) ::close(server);
        return;
    }
    char buffer[16384];
    bool open = true;
    while (open) {
        pollfd fds[3] = {{client, POLLIN, 0}, {server, POLLIN, 0}, {stop_[0], POLLIN, 0}};
        if (::poll(fds, 3, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (fds[2].revents) break;
        for (int i = 0; i < 2 && open; ++i) {
            // A hang-up or an error also leads to read(), which then reports it as 0 or less once
            // the remaining bytes are drained.
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
            if (got <= 0) {
                open = false;
                break;
            }
            const int to = i == 0 ? server : client;
            // send() may take fewer bytes than offered, so the rest goes out in further rounds.
            // MSG_NOSIGNAL turns a closed peer into an error result instead of a SIGPIPE that
            // would end the test process.
            for (ssize_t sent = 0; sent < got;) {
                const ssize_t n =
                    ::send(to, buffer + sent, static_cast<size_t>(got - sent), MSG_NOSIGNAL);
                if (n <= 0) {
                    open = false;
                    break;
                }
                sent += n;
            }
        }
    }
    ::close(client);
    ::close(server);
}
