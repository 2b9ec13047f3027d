// A throwaway HTTPS server on 127.0.0.1 for tests: python3 serves a folder with a fresh
// self-signed certificate that tests trust through HttpOptions::caFile.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace qm {

class TestHttpsServer {
public:
    struct Options {
        // Request path (e.g. "/old.json") → Location sent back with a 302.
        std::map<std::string, std::string> redirects;
        // Serve plain http instead, for the code paths that must refuse or allow it.
        bool plainHttp = false;
    };

    // Starts the server on an ephemeral port and waits until it listens. Throws
    // std::runtime_error when it cannot start.
    explicit TestHttpsServer(std::string folder) : TestHttpsServer(std::move(folder), Options()) {}
    TestHttpsServer(std::string folder, Options options);
    // Kills the server and removes the certificate folder.
    ~TestHttpsServer();
    TestHttpsServer(const TestHttpsServer&) = delete;
    TestHttpsServer& operator=(const TestHttpsServer&) = delete;

    int port() const { return port_; }
    // PEM file of the server's certificate.
    const std::string& caFile() const { return caFile_; }
    // "https://127.0.0.1:<port>" followed by `path` (which should start with '/').
    std::string url(std::string_view path) const;

private:
    std::string tempDir_;
    std::string caFile_;
    bool plainHttp_ = false;
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace qm
