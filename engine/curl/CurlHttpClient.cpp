// libcurl transfers, one worker thread each, restricted to the schemes the game may use.
#include "engine/curl/CurlHttpClient.hpp"

#include <chrono>

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "engine/Log.hpp"

namespace qm {

namespace {

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Lower-case scheme of `url`, or "" when it has none.
std::string schemeOf(const std::string& url) {
    auto colon = url.find("://");
    if (colon == std::string::npos || colon == 0) return {};
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) {
        auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return {};
        c = static_cast<char>(std::tolower(u));
    }
    return scheme;
}

struct Transfer {
    std::string body;
    std::size_t maxBody = 0;
    bool tooBig = false;
    const std::atomic<bool>* stopping = nullptr;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    if (bytes > transfer->maxBody - transfer->body.size()) {
        transfer->tooBig = true;
        return 0;  // anything but `bytes` makes libcurl abort the transfer
    }
    transfer->body.append(data, bytes);
    return bytes;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    return transfer->stopping->load() ? 1 : 0;
}

HttpResponse perform(const std::string& url, const std::string& scheme, const HttpOptions& options,
                     const std::atomic<bool>& stopping) {
    HttpResponse response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "cannot start a transfer";
        return response;
    }
    Transfer transfer;
    transfer.maxBody = options.maxBodyBytes;
    transfer.stopping = &stopping;
    char errorText[CURL_ERROR_SIZE] = {};

    // file is for the bundled endpoint named by the game itself, never a redirect target.
    std::string redirectProtocols = options.allowPlainHttp ? "https,http" : "https";
    std::string protocols = redirectProtocols + (scheme == "file" ? ",file" : "");

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols.c_str());
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, redirectProtocols.c_str());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, options.maxRedirects)));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Added to the system's certificates (those in the CA folder stay trusted).
    if (!options.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, options.caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(options.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker threads must not get SIGALRM
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "quillmark");

    CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    response.status = status;
    curl_easy_cleanup(curl);

    if (transfer.tooBig || code == CURLE_FILESIZE_EXCEEDED) {
        response.error =
            "the answer is larger than " + std::to_string(options.maxBodyBytes) + " bytes";
        return response;  // a cut body is no body
    }
    if (code != CURLE_OK) {
        response.error = curl_easy_strerror(code);
        if (errorText[0]) response.error += std::string(": ") + errorText;
        response.body = std::move(transfer.body);
        return response;
    }
    response.body = std::move(transfer.body);
    // A file read has no status; for http(s) only a 2xx answer counts.
    if (scheme == "file" || (status >= 200 && status < 300)) {
        response.succeeded = true;
    } else {
        response.error = "HTTP status " + std::to_string(status);
    }
    return response;
}

}  // namespace

CurlHttpClient::CurlHttpClient(Scheduler& scheduler, HttpOptions options)
    : scheduler_(scheduler), options_(std::move(options)) {
    initCurlOnce();
}

CurlHttpClient::~CurlHttpClient() {
    *alive_ = false;
    stopping_ = true;
    std::list<std::unique_ptr<Worker>> workers;
    {
        std::lock_guard lock(workersMutex_);
        workers.swap(workers_);
    }
    for (auto& worker : workers) {
        if (worker->thread.joinable()) worker->thread.join();
    }
}

void CurlHttpClient::get(const std::string& url, Callback callback) {
    reapFinished();
    std::string scheme = schemeOf(url);
    bool allowed =
        scheme == "https" || scheme == "file" || (scheme == "http" && options_.allowPlainHttp);
    if (!allowed) {
        HttpResponse response;
        response.error = "refused URL scheme: " + (scheme.empty() ? std::string("none") : scheme);
        Log::warning(response.error, "http");
        post(std::move(callback), std::move(response));
        return;
    }

    auto worker = std::make_unique<Worker>();
    Worker* raw = worker.get();
    std::lock_guard lock(workersMutex_);
    workers_.push_back(std::move(worker));
    raw->thread = std::thread([this, raw, url, scheme, callback = std::move(callback)]() mutable {
        HttpResponse response = perform(url, scheme, options_, stopping_);
        if (!stopping_) post(std::move(callback), std::move(response));
        raw->done = true;
    });
}

bool CurlHttpClient::waitForTransfers(double maxSeconds) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    for (;;) {
        reapFinished();
        {
            std::lock_guard lock(workersMutex_);
            if (workers_.empty()) return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void CurlHttpClient::post(Callback callback, HttpResponse response) {
    scheduler_.runOnGameThread(
        [alive = alive_, callback = std::move(callback), response = std::move(response)] {
            if (*alive && callback) callback(response);
        });
}

void CurlHttpClient::reapFinished() {
    std::lock_guard lock(workersMutex_);
    for (auto it = workers_.begin(); it != workers_.end();) {
        if ((*it)->done) {
            (*it)->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace qm
