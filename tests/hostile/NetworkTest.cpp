// The configuration server misbehaving: redirects to a file, to plain http, four in a row, and
// a certificate the game was not told to trust. Nothing is taken from such an answer.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "HostileFixture.hpp"
#include "engine/testing/TestHttpsServer.hpp"

namespace {

class NetworkTest : public HostileTest {};

TEST_F(NetworkTest, RefusedAnswersOfferARetryOrFallBackToTheSavedDocument) {
    const std::string document = std::string(QUILLMARK_SOURCE_DIR) + "/endpoint";
    const std::string path = "/mirune/quillmark_ja.json";
    // A second server only for its certificate, which the game does not trust.
    qm::TestHttpsServer stranger(document);
    qm::TestHttpsServer::Options options;
    options.redirects = {
        {"/file" + path, "file:///etc/passwd"},
        {"/plain" + path, "http://127.0.0.1:" + std::to_string(stranger.port()) + path},
        {"/hop1" + path, "/hop2" + path},
        {"/hop2" + path, "/hop3" + path},
        {"/hop3" + path, "/hop4" + path},
        {"/hop4" + path, path},
        {"/two" + path, "/hop4" + path},
    };
    qm::TestHttpsServer server(document, options);

    const struct {
        const char* name;
        std::string endpoint;
        std::string ca;
        bool works;
    } cases[] = {
        {"to-a-file", server.url("/file"), server.caFile(), false},
        {"to-plain-http", server.url("/plain"), server.caFile(), false},
        {"four-redirects", server.url("/hop1"), server.caFile(), false},
        {"untrusted-certificate", server.url(""), stranger.caFile(), false},
        {"no-certificate-given", server.url(""), "", false},
        {"two-redirects", server.url("/two"), server.caFile(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A first launch: nothing to fall back on.
        const std::string fresh = folder(std::string("fresh-") + c.name);
        auto run = this->options(std::string(c.name) + "-fresh", fresh,
                                 c.works ? "wait 2\nexpect top/btn_start.png\nquit\n"
                                         : "wait 2\nexpect splash/btn_retry.png\nquit\n");
        run.endpoint = c.endpoint;
        run.caFile = c.ca;
        const auto result = GameProcess::run(run);
        expectNoFault(result, c.name);
        EXPECT_EQ(std::filesystem::exists(fresh + "/data.json"), c.works);
        if (!c.works) {
            EXPECT_TRUE(printed(result, "configuration request failed and no saved stage data"))
                << result.output;
        }

        // With progress and a saved document: play goes on from them.
        const std::string saved = seededData(std::string("saved-") + c.name);
        run = this->options(std::string(c.name) + "-saved", saved, pokeAround());
        run.endpoint = c.endpoint;
        run.caFile = c.ca;
        const auto again = GameProcess::run(run);
        expectNoFault(again, c.name);
        expectSeedProgress(saved, c.name);
        EXPECT_EQ(SavedState::readFile(saved + "/data.json"), bundledDocument());
        EXPECT_EQ(printed(again, "playing with the saved stage data"), !c.works) << again.output;
    }
}

}  // namespace
