// The curl client against a local HTTPS server: trust, status codes, limits and schemes.
#include "engine/curl/CurlHttpClient.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "TempFolder.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/testing/TestHttpsServer.hpp"

namespace {

// Runs the curl client against local servers and checks what reaches the callback: success flag,
// status, body and error text. The fixture's tests share one HTTPS server and the folder it
// serves, while the plain tests build servers of their own with http switched on. Outside the last
// test, requests go through fetch, which makes a fresh scheduler and client, starts the request
// and lets await pump the queue until the callback has filled the answer. The last test holds the
// client itself, because the client has to die while a transfer is still open.
const std::string kDocument = R"({"status_android": {}, "data": []})";

// Pumps the game-thread queue until the answer arrives (20 s at most).
std::optional<qm::HttpResponse> await(qm::Scheduler& scheduler,
                                      const std::optional<qm::HttpResponse>& answer) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The answer is a reference to the caller's variable, which the callback fills from inside
    // runQueued on this same thread, so the loop sees it without a lock. If the deadline passes
    // first, an empty optional goes back and fetch reports it.
    while (!answer && std::chrono::steady_clock::now() < deadline) {
        scheduler.runQueued();
        std::this_thread::yield();
    }
    return answer;
}

qm::HttpResponse fetch(const std::string& url, qm::HttpOptions options = {}) {
    qm::Scheduler scheduler;
    qm::CurlHttpClient client(scheduler, options);
    std::optional<qm::HttpResponse> answer;
    std::thread::id ranOn;
    client.get(url, [&](const qm::HttpResponse& response) {
        answer = response;
        ranOn = std::this_thread::get_id();
    });
    // Even a refusal is answered later, through the game thread's queue, never inline.
    EXPECT_FALSE(answer.has_value()) << url;
    auto result = await(scheduler, answer);
    EXPECT_TRUE(result.has_value()) << "no answer for " << url;
    // The callback must run on the thread that pumps the queue. Without an answer ranOn stays the
    // empty thread id, so this check fails too, and the next line still returns a default
    // response.
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    return result.value_or(qm::HttpResponse{});
}

// A port on 127.0.0.1 that nothing listens on.
int closedPort() {
    // The zeroed address leaves the port at 0, so bind picks a free one, getsockname reads back
    // which, and close gives it up again. The port is stored in network byte order, hence the
    // ntohs.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

class HttpClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The server takes the folder's path and the redirect table in its constructor, so the
        // folder, its files and the table come first.
        site = std::make_unique<TempFolder>();
        site->write("mirune/app.json", kDocument);
        site->write("big.bin", std::string(64 * 1024, 'b'));
        qm::TestHttpsServer::Options options;
        options.redirects["/to-file"] = "file://" + (*site / "mirune/app.json");
        options.redirects["/moved"] = "/mirune/app.json";
        server = std::make_unique<qm::TestHttpsServer>(site->path(), options);
    }
    static void TearDownTestSuite() {
        server.reset();
        site.reset();
    }

    // Options that accept the suite server's certificate. They can only be built while that server
    // exists, since the path comes from it.
    static qm::HttpOptions trusted() {
        qm::HttpOptions options;
        options.caFile = server->caFile();
        return options;
    }

    static inline std::unique_ptr<TempFolder> site;
    static inline std::unique_ptr<qm::TestHttpsServer> server;
};

TEST_F(HttpClientTest, TrustedHttpsAnswersWithTheBody) {
    auto response = fetch(server->url("/mirune/app.json"), trusted());
    EXPECT_TRUE(response.succeeded) << response.error;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, kDocument);

    // Redirects within https are followed.
    response = fetch(server->url("/moved"), trusted());
    EXPECT_TRUE(response.succeeded) << response.error;
    EXPECT_EQ(response.body, kDocument);
}

TEST_F(HttpClientTest, BundledFileUrlsAreRead) {
    auto response = fetch("file://" + (*site / "mirune/app.json"));
    EXPECT_TRUE(response.succeeded) << response.error;
    EXPECT_EQ(response.body, kDocument);

    EXPECT_FALSE(fetch("file://" + (*site / "mirune/none.json")).succeeded);

    // Not a file: a folder, or a FIFO nobody writes (an open that waited would never end).
    TempFolder odd;
    std::filesystem::create_directories(odd / "folder.json");
    ASSERT_EQ(::mkfifo((odd / "fifo.json").c_str(), 0600), 0);
    for (const char* name : {"folder.json", "fifo.json"}) {
        const auto answer = fetch("file://" + (odd / name));
        EXPECT_FALSE(answer.succeeded) << name;
        // The reason is checked as well as the failure, so that a different error doesn't pass for
        // the right refusal.
        EXPECT_NE(answer.error.find("not a regular file"), std::string::npos) << answer.error;
    }
    // The body cap holds for files too: the document is 34 bytes long, over the limit of 10.
    qm::HttpOptions smallCap;
    smallCap.maxBodyBytes = 10;
    EXPECT_FALSE(fetch("file://" + (*site / "mirune/app.json"), smallCap).succeeded);
}

// The extra certificate joins the system's instead of replacing them: a server the system
// trusts stays trusted. Here a second test server stands for the system's bundle.
TEST_F(HttpClientTest, AnExtraCertificateAddsToTheSystemOnes) {
    qm::TestHttpsServer systemTrusted(site->path());
    qm::HttpOptions options;
    options.systemCaBundle = systemTrusted.caFile();
    EXPECT_TRUE(fetch(systemTrusted.url("/mirune/app.json"), options).succeeded);
    // The suite's server has to fail at this point. If it were trusted already, its success
    // further down wouldn't show that caFile added anything.
    EXPECT_FALSE(fetch(server->url("/mirune/app.json"), options).succeeded);

    options.caFile = server->caFile();
    for (const auto* trusted : {&systemTrusted, server.get()}) {
        const auto answer = fetch(trusted->url("/mirune/app.json"), options);
        EXPECT_TRUE(answer.succeeded) << trusted->url("") << ": " << answer.error;
        EXPECT_EQ(answer.body, kDocument);
    }
}

TEST_F(HttpClientTest, FailuresAreReportedAsFailures) {
    qm::HttpOptions smallCap = trusted();
    smallCap.maxBodyBytes = 1000;
    qm::HttpOptions exactCap = trusted();
    // 64 * 1024 is 65536, the exact size of big.bin, so the cap is inclusive: that body passes
    // here, while the cap of 1000 stops it.
    exactCap.maxBodyBytes = 64 * 1024;
    qm::HttpOptions noRedirects = trusted();
    noRedirects.maxRedirects = 0;

    // The status is 0 where no HTTP response came in, as with a rejected certificate or a refused
    // connection. A transfer that fails later keeps the status it received: 200 for a body over
    // the cap, 302 for a redirect that isn't followed.
    struct Case {
        const char* what;
        std::string url;
        qm::HttpOptions options;
        bool succeeded;
        long status;
    } cases[] = {
        {"untrusted certificate", server->url("/mirune/app.json"), {}, false, 0},
        {"not found", server->url("/mirune/none.json"), trusted(), false, 404},
        {"refused connection", "https://127.0.0.1:" + std::to_string(closedPort()) + "/", trusted(),
         false, 0},
        {"body over the cap", server->url("/big.bin"), smallCap, false, 200},
        {"body exactly at the cap", server->url("/big.bin"), exactCap, true, 200},
        {"redirect to a file", server->url("/to-file"), trusted(), false, 302},
        {"too many redirects", server->url("/moved"), noRedirects, false, 302},
    };
    for (const auto& c : cases) {
        auto response = fetch(c.url, c.options);
        EXPECT_EQ(response.succeeded, c.succeeded) << c.what << ": " << response.error;
        EXPECT_EQ(response.status, c.status) << c.what;
        EXPECT_EQ(response.error.empty(), c.succeeded) << c.what;
        // Only the row over the cap gets here. Its response began well, but no cut-off part of the
        // body may be handed on.
        if (!c.succeeded && c.status == 200) {
            EXPECT_TRUE(response.body.empty()) << c.what;
        }
    }
}

TEST_F(HttpClientTest, OnlyAllowedSchemesAreFetched) {
    // The default options leave plain http off, and writing it in capitals makes no difference. An
    // address without a scheme and an empty one are refused too, not completed by a guess.
    for (const char* url : {"ftp://127.0.0.1/x", "gopher://127.0.0.1/", "127.0.0.1/data.json", "",
                            "HTTP://127.0.0.1/", "dict://127.0.0.1/"}) {
        auto response = fetch(url);
        EXPECT_FALSE(response.succeeded) << url;
        EXPECT_NE(response.error.find("refused"), std::string::npos)
            << url << ": " << response.error;
    }
}

TEST(HttpClientPlainTest, PlainHttpOnlyWhenAllowed) {
    TempFolder site;
    site.write("doc.json", kDocument);
    qm::TestHttpsServer::Options plain;
    plain.plainHttp = true;
    plain.redirects["/to-file"] = "file://" + (site / "doc.json");
    qm::TestHttpsServer server(site.path(), plain);

    auto refused = fetch(server.url("/doc.json"));
    EXPECT_FALSE(refused.succeeded);
    EXPECT_NE(refused.error.find("refused"), std::string::npos) << refused.error;

    qm::HttpOptions local;
    local.allowPlainHttp = true;
    auto allowed = fetch(server.url("/doc.json"), local);
    EXPECT_TRUE(allowed.succeeded) << allowed.error;
    EXPECT_EQ(allowed.body, kDocument);
    // Allowing http still doesn't open file:// to redirects.
    EXPECT_FALSE(fetch(server.url("/to-file"), local).succeeded);
}

// Plain http is allowed for the local server the player named, not for wherever it sends us:
// a redirect goes on in plain http only to that same host.
TEST(HttpClientPlainTest, PlainRedirectsStayOnTheNamedHost) {
    TempFolder site;
    site.write("doc.json", kDocument);
    qm::TestHttpsServer::Options plain;
    plain.plainHttp = true;
    // The target comes first, because its port must be in the redirect table before the second
    // server is built from it.
    qm::TestHttpsServer target(site.path(), plain);
    const std::string port = std::to_string(target.port());
    plain.redirects["/same-host"] = "http://127.0.0.1:" + port + "/doc.json";
    plain.redirects["/other-host"] = "http://localhost:" + port + "/doc.json";
    qm::TestHttpsServer named(site.path(), plain);

    qm::HttpOptions local;
    local.allowPlainHttp = true;
    // The redirect leads to the other server's port, so a change of port alone doesn't count as
    // leaving the host.
    const auto same = fetch(named.url("/same-host"), local);
    EXPECT_TRUE(same.succeeded) << same.error;
    EXPECT_EQ(same.body, kDocument);
    // localhost normally leads to this same machine, yet the redirect is refused: the host is
    // compared as written, not by the address behind it.
    const auto other = fetch(named.url("/other-host"), local);
    EXPECT_FALSE(other.succeeded);
    EXPECT_NE(other.error.find("refused redirect"), std::string::npos) << other.error;
    EXPECT_TRUE(other.body.empty());
}

// A server that accepts the connection but never says a word: the client must still go away
// promptly and its callback must never run afterwards.
TEST(HttpClientLifetimeTest, DestroyingTheClientAbortsAndDropsCallbacks) {
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The system completes connections to a listening socket by itself, so the client gets through
    // and then waits for a TLS reply that nobody sends.
    ASSERT_EQ(::listen(listener, 4), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    std::string url = "https://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";

    qm::Scheduler scheduler;
    bool called = false;
    int connection = -1;
    {
        // Time-outs far beyond the test's own limit: only the abort can end this transfer.
        qm::HttpOptions options;
        options.connectTimeoutMs = 600000;
        options.totalTimeoutMs = 600000;
        qm::CurlHttpClient client(scheduler, options);
        client.get(url, [&](const qm::HttpResponse&) { called = true; });
        // Refused for its scheme, so its answer is due through the queue, which nobody pumps until
        // the client is gone. The test thus covers an undelivered answer as well as an open
        // transfer.
        client.get("ftp://refused/", [&](const qm::HttpResponse&) { called = true; });
        // Wait until the transfer is really under way: its connection has arrived.
        pollfd incoming{listener, POLLIN, 0};
        ASSERT_EQ(::poll(&incoming, 1, 20000), 1);
        connection = ::accept(listener, nullptr, nullptr);
        ASSERT_GE(connection, 0);
    }
    scheduler.runQueued();
    EXPECT_FALSE(called);
    ::close(connection);
    ::close(listener);
}

}  // namespace
