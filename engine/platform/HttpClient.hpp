// HTTP GET with the answer handed back on the game thread.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace qm {

struct HttpResponse {
    bool succeeded = false;  // the transfer finished with a 2xx status
    long status = 0;         // 0 when no HTTP answer came
    std::string body;
    std::string error;  // why it failed, for the log
};

struct HttpOptions {
    bool allowPlainHttp = false;  // only for an explicitly configured local endpoint
    std::string caFile;           // extra trusted certificate(s), PEM, added to the system's
    std::string systemCaBundle;   // the system's bundle; empty = libcurl's built-in path
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
    std::size_t maxBodyBytes = 8u << 20;
    int maxRedirects = 3;  // each to https, or with plain http allowed to the same host
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    virtual ~HttpClient() = default;
    // Returns at once; `callback` runs later on the game thread (through the scheduler).
    // Only https:// and file:// URLs, and http:// when the options allow it.
    virtual void get(const std::string& url, Callback callback) = 0;
    // Blocks until no transfer is in flight (their answers are then queued for the game
    // thread), or `maxSeconds` passed; false on time-out. Virtual-clock runs call it before
    // each frame, so an answer always lands on the frame after its request, however long the
    // network took: the same script gives the same run.
    virtual bool waitForTransfers(double maxSeconds) {
        (void)maxSeconds;
        return true;
    }
};

}  // namespace qm
