// libcurl transfers, one worker thread each, restricted to the schemes the game may use.
#include "engine/curl/CurlHttpClient.hpp"

#include <chrono>

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "engine/core/Log.hpp"
#include "engine/storage/Files.hpp"

namespace qm {

namespace {

// Fetches a URL on a worker thread and hands the answer to the game thread through the scheduler.
// A request passes the scheme check in get, then perform either reads a file from disk or makes
// one libcurl request per redirect hop under a shared deadline, and post queues the callback.
// Workers share the options, the certificate blob and the stopping flag, which the progress
// callback polls to cut a transfer short. The worker list is touched only under its mutex, and the
// destructor joins the threads before those members go away.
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
        // The character functions are undefined for negative char values, so bytes above 127 are
        // converted first.
        auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return {};
        c = static_cast<char>(std::tolower(u));
    }
    return scheme;
}

// State one transfer shares with its two callbacks. It lives on performOnce's stack, so it stays
// valid for as long as curl_easy_perform runs.
struct Transfer {
    std::string body;
    std::size_t maxBody = 0;
    bool tooBig = false;
    const std::atomic<bool>* stopping = nullptr;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    // The body never grows past maxBody, so the subtraction cannot wrap, while adding the sizes
    // could overflow. With a cap of 100 and 90 bytes held, a chunk of 10 is kept and one of 11
    // sets tooBig.
    if (bytes > transfer->maxBody - transfer->body.size()) {
        transfer->tooBig = true;
        return 0;  // anything but `bytes` makes libcurl abort the transfer
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// Returning non-zero aborts the transfer. libcurl calls this even while no data moves, so a
// stalled server does not hold up the destructor's join for the full timeout.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    return transfer->stopping->load() ? 1 : 0;
}

// Host part of an http(s) URL, lower-cased; "" when it has none.
std::string hostOf(const std::string& url) {
    std::string host;
    CURLU* parsed = curl_url();
    char* part = nullptr;
    if (parsed && curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
        host = part;
        curl_free(part);
    }
    curl_url_cleanup(parsed);
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return host;
}

// A redirect may lead to https anywhere; plain http stays allowed only on the host the
// player named, which is on this machine. Never to a file.
bool redirectAllowed(const std::string& target, const std::string& endpointHost,
                     const HttpOptions& options) {
    const std::string scheme = schemeOf(target);
    if (scheme == "https") return true;
    // The empty check matters because hostOf returns "" on failure, and two unreadable hosts would
    // otherwise compare equal.
    return scheme == "http" && options.allowPlainHttp && !endpointHost.empty() &&
           hostOf(target) == endpointHost;
}

// The bundled endpoint: read here rather than by libcurl, whose open would wait forever on a
// FIFO, and only when it is a regular file within the size cap.
HttpResponse readFileUrl(const std::string& url, const HttpOptions& options) {
    HttpResponse response;
    std::string path;
    CURLU* parsed = curl_url();
    char* part = nullptr;
    if (parsed && curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_PATH, &part, CURLU_URLDECODE) == CURLUE_OK) {
        path = part;
        curl_free(part);
    }
    curl_url_cleanup(parsed);
    if (path.empty()) {
        response.error = "not a file URL: " + url;
        return response;
    }
    std::string problem;
    const auto status = Files::readRegularFile(path, true, response.body, problem);
    if (status != Files::ReadStatus::Ok) {
        response.body.clear();
        response.error = path + ": " + (status == Files::ReadStatus::Missing ? "missing" : problem);
        return response;
    }
    // A file of exactly maxBodyBytes passes. As with a transfer, a larger one yields an error and
    // no partial body.
    if (response.body.size() > options.maxBodyBytes) {
        response.body.clear();
        response.error =
            "the answer is larger than " + std::to_string(options.maxBodyBytes) + " bytes";
        return response;
    }
    response.succeeded = true;
    return response;
}

// One request, redirects not followed: `location` gets the target of a 3xx answer.
HttpResponse performOnce(const std::string& url, const HttpOptions& options,
                         const std::string& trustBlob, long timeoutMs,
                         const std::atomic<bool>& stopping, std::string& location) {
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

    const std::string protocols = options.allowPlainHttp ? "https,http" : "https";
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols.c_str());
    // Each redirect is checked and followed by hand (see perform).
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!trustBlob.empty()) {
        // NOCOPY makes libcurl read the bytes in place, so trustBlob must outlive the transfer. It
        // is the client's member, and the destructor joins the workers before it is destroyed.
        curl_blob blob{const_cast<char*>(trustBlob.data()), trustBlob.size(), CURL_BLOB_NOCOPY};
        curl_easy_setopt(curl, CURLOPT_CAINFO_BLOB, &blob);
    }
    // Connecting may not take longer than what is left overall: with a connect limit of 5000 ms
    // and 2000 ms left, it gets 2000.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     std::min(options.connectTimeoutMs, timeoutMs));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    // Refuses an answer whose announced length is over the cap before its body is read; onBody
    // catches those that announce no length.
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
    char* redirect = nullptr;
    // libcurl gives the target as an absolute URL even when the Location header is relative. The
    // string belongs to the handle, so it is copied before the cleanup below.
    if (code == CURLE_OK && status >= 300 && status < 400 &&
        curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &redirect) == CURLE_OK && redirect)
        location = redirect;
    curl_easy_cleanup(curl);

    // Tested before the general failure branch, since an abort from onBody would otherwise be
    // reported as a plain write error.
    if (transfer.tooBig || code == CURLE_FILESIZE_EXCEEDED) {
        response.error =
            "the answer is larger than " + std::to_string(options.maxBodyBytes) + " bytes";
        return response;  // a cut body is no body
    }
    // The status and the part of the body that arrived are kept, but succeeded is not set, so
    // callers must test that rather than the body.
    if (code != CURLE_OK) {
        response.error = curl_easy_strerror(code);
        if (errorText[0]) response.error += std::string(": ") + errorText;
        response.body = std::move(transfer.body);
        return response;
    }
    response.body = std::move(transfer.body);
    if (status >= 200 && status < 300) {
        response.succeeded = true;
    } else {
        response.error = "HTTP status " + std::to_string(status);
    }
    return response;
}

HttpResponse perform(const std::string& url, const std::string& scheme, const HttpOptions& options,
                     const std::string& trustBlob, const std::atomic<bool>& stopping) {
    // file is for the bundled endpoint named by the game itself, never a redirect target.
    if (scheme == "file") return readFileUrl(url, options);

    // One deadline covers the whole chain of hops. With a total of 10000 ms and a first hop that
    // took 4000, the second gets about 6000.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(options.totalTimeoutMs);
    // Taken from the first URL and not updated per hop, so a redirect through another host cannot
    // widen where plain http may go.
    const std::string endpointHost = hostOf(url);
    std::string current = url;
    for (int redirects = 0;; ++redirects) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        std::string location;
        // At least 1 ms is passed even when the deadline is over, because libcurl reads a timeout
        // of 0 as no limit.
        HttpResponse response =
            performOnce(current, options, trustBlob, std::max<long>(1, left), stopping, location);
        if (location.empty()) return response;
        response.body.clear();
        // With maxRedirects at 3, hops 0, 1 and 2 are followed and a fourth redirect ends in the
        // error. A negative setting counts as 0.
        if (redirects >= std::max(0, options.maxRedirects)) {
            response.error = "more than " + std::to_string(options.maxRedirects) + " redirects";
            return response;
        }
        if (!redirectAllowed(location, endpointHost, options)) {
            response.error = "refused redirect to " + location;
            return response;
        }
        current = location;
    }
}

// The certificates to trust: the system's bundle with the extra file after it, so that
// --ca-file adds to what the system trusts instead of replacing it. Empty: libcurl's default.
std::string trustedCertificates(const HttpOptions& options) {
    // With neither file configured the blob stays empty and performOnce leaves libcurl's own trust
    // settings alone. Otherwise the blob replaces them, so the system's certificates have to be
    // read in here.
    if (options.caFile.empty() && options.systemCaBundle.empty()) return {};
    std::string system = options.systemCaBundle;
    // The bundle is looked up in order: the configured path, the path built into libcurl where its
    // version can tell, then a common Linux location.
    if (system.empty()) {
#if LIBCURL_VERSION_NUM >= 0x075400
        CURL* curl = curl_easy_init();
        char* builtIn = nullptr;
        if (curl && curl_easy_getinfo(curl, CURLINFO_CAINFO, &builtIn) == CURLE_OK && builtIn)
            system = builtIn;
        curl_easy_cleanup(curl);
#endif
        if (system.empty()) system = "/etc/ssl/certs/ca-certificates.crt";
    }
    std::string bundle;
    std::string extra;
    std::string problem;
    // An unreadable file is logged and does not stop the client from being built.
    if (Files::readRegularFile(system, true, bundle, problem) != Files::ReadStatus::Ok)
        Log::warning("cannot read the system certificates " + system, "http");
    if (!options.caFile.empty() &&
        Files::readRegularFile(options.caFile, true, extra, problem) != Files::ReadStatus::Ok)
        Log::warning("cannot read the certificate file " + options.caFile, "http");
    // Without the line break, the last END line of the bundle and the first BEGIN line of the
    // extra file would run together and spoil both certificates.
    if (!bundle.empty() && bundle.back() != '\n') bundle += '\n';
    return bundle + extra;
}

}  // namespace

CurlHttpClient::CurlHttpClient(Scheduler& scheduler, HttpOptions options)
    : scheduler_(scheduler), options_(std::move(options)) {
    // Must come before the first handle, which trustedCertificates may create, and before a worker
    // starts, since global initialisation is not thread-safe in every libcurl.
    initCurlOnce();
    trustBlob_ = trustedCertificates(options_);
}

CurlHttpClient::~CurlHttpClient() {
    *alive_ = false;
    // Set before the joins: running transfers see it in onProgress and abort, and workers that
    // finish from now on post nothing.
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
    // Finished threads are collected on each new request, so their records do not pile up when
    // nobody calls waitForTransfers.
    reapFinished();
    std::string scheme = schemeOf(url);
    bool allowed =
        scheme == "https" || scheme == "file" || (scheme == "http" && options_.allowPlainHttp);
    if (!allowed) {
        HttpResponse response;
        response.error = "refused URL scheme: " + (scheme.empty() ? std::string("none") : scheme);
        Log::warning(response.error, "http");
        // A refusal also goes through the queue, so the callback runs in a later runQueued and not
        // inside get.
        post(std::move(callback), std::move(response));
        return;
    }

    auto worker = std::make_unique<Worker>();
    Worker* raw = worker.get();
    // Held until the thread is assigned: a very fast worker could otherwise be marked done and
    // reaped while its thread member is still empty.
    std::lock_guard lock(workersMutex_);
    workers_.push_back(std::move(worker));
    raw->thread = std::thread([this, raw, url, scheme, callback = std::move(callback)]() mutable {
        HttpResponse response = perform(url, scheme, options_, trustBlob_, stopping_);
        if (!stopping_) post(std::move(callback), std::move(response));
        // Set last, after the post, so that a reaped worker has already queued its answer and
        // joining it takes almost no time.
        raw->done = true;
    });
}

// True means the answers are queued, not that the callbacks have run; that takes a runQueued on
// the game thread. The list is checked before the deadline, so a limit of 0 still makes one check.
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
    // The flag is captured by value and tested when the function runs, so an answer still queued
    // when the client is destroyed is dropped without calling back.
    scheduler_.runOnGameThread(
        [alive = alive_, callback = std::move(callback), response = std::move(response)] {
            if (*alive && callback) callback(response);
        });
}

// Each thread is joined before its record is erased, because destroying a joinable std::thread
// terminates the program.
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
