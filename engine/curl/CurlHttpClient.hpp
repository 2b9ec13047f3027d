// HTTP GET through libcurl on worker threads; answers are handed back on the game thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Scheduler.hpp"
#include "engine/platform/HttpClient.hpp"

namespace qm {

class CurlHttpClient : public HttpClient {
public:
    // `scheduler` must outlive this client.
    CurlHttpClient(Scheduler& scheduler, HttpOptions options);
    // Aborts the transfers still running and waits for their threads. Callbacks that were
    // already queued on the scheduler are dropped: none runs after this.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    // Called on the game thread.
    void get(const std::string& url, Callback callback) override;
    bool waitForTransfers(double maxSeconds) override;

    const HttpOptions& options() const { return options_; }

private:
    struct Worker {
        std::thread thread;
        std::atomic<bool> done{false};
    };

    void post(Callback callback, HttpResponse response);
    void reapFinished();

    Scheduler& scheduler_;
    HttpOptions options_;
    std::string trustBlob_;  // the system's certificates and the extra ones, PEM
    // Read and cleared on the game thread only; queued callbacks check it before running.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::atomic<bool> stopping_{false};
    std::mutex workersMutex_;
    std::list<std::unique_ptr<Worker>> workers_;
};

}  // namespace qm
