// Remote configuration: the request, the order of handling its answer, settings, pools, draws
// and the questionnaire.
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ContentFixture.hpp"
#include "app/HostHooks.hpp"
#include "content/JsonText.hpp"
#include "engine/core/Random.hpp"
#include "engine/platform/HttpClient.hpp"
#include "engine/testing/RecordingHost.hpp"

namespace {

// Remembers the URLs asked for and never answers.
class UrlRecorder : public qm::HttpClient {
public:
    // The list belongs to the test and is held by reference, so the recorder may only be asked for
    // a URL while that list is alive.
    explicit UrlRecorder(std::vector<std::string>& urls) : urls_(urls) {}
    // The callback is dropped, so no answer can ever arrive through this client. A failure seen by
    // a test that uses it must come from AppInfo itself.
    void get(const std::string& url, Callback) override { urls_.push_back(url); }

private:
    std::vector<std::string>& urls_;
};

// Three of these six entries are usable. "two" has no "no", the fourth has a number for its text,
// and the fifth is not an object. An extra member does no harm, and "five" shows that empty
// answers are accepted as long as they are strings.
const char* kQaFile = R"({"data":[
    {"mes":"one","yes":"y1","no":"n1"},
    {"mes":"two","yes":"y2"},
    {"mes":"three","yes":"y3","no":"n3","extra":1},
    {"mes":4,"yes":"y4","no":"n4"},
    [],
    {"mes":"five","yes":"","no":""}]})";

// The settings are pasted in as bare members without outer braces, so an empty string gives an
// empty settings object. The single stage matters: a document with an empty stage list is treated
// as a failure.
std::string documentWith(const std::string& settings) {
    return R"({"status_android":{)" + settings + R"(},"data":[{"stageId":0,"group":0}]})";
}

// A request that went through. The test for a failed request starts from this and then changes the
// outcome, so the body stays good.
qm::HttpResponse answer(std::string body) {
    qm::HttpResponse response;
    response.succeeded = true;
    response.status = 200;
    response.body = std::move(body);
    return response;
}

class AppInfoTest : public ContentTest {
protected:
    // The base set-up must run first: it makes the engine and the scratch folder that writeAsset
    // writes into.
    void SetUp() override {
        ContentTest::SetUp();
        // The rectangle set-up below comes through the hook the start-up connects.
        connectHostHooks();
        writeAsset("data/qa.json", kQaFile);
    }

    // Hands `response` to the handler; records what had happened by the time it called back.
    void handle(const qm::HttpResponse& response) {
        // Flags and recorded host calls are cleared so that a test calling this in a loop judges
        // each answer by itself. The two snapshots are not cleared, and they keep their old values
        // when only the failure callback runs.
        completed = failed = false;
        engine_->host()->clear();
        AppInfo::getInstance()->handleResponse(
            response,
            [this] {
                // The snapshots are taken inside the callback because they have to prove order.
                // Reading the same values after handleResponse returned could not tell work done
                // before the callback from work done after it.
                completed = true;
                qaAtCompletion = AppInfo::getInstance()->qaList.size();
                hostAtCompletion = engine_->host()->names();
            },
            [this] { failed = true; });
    }

    bool completed = false;
    bool failed = false;
    size_t qaAtCompletion = 0;
    std::vector<std::string> hostAtCompletion;
};

TEST_F(AppInfoTest, GoodDocumentIsSavedReadAndFollowedByQuestionnaireAndAdSetup) {
    writeFile(dataFilePath(), "old");
    const std::string body = documentWith(
        R"("share_link":"https://example.test/app","trap_count":3,"trap_time":1.5,
           "interstitial_count":4,"tenjin_stage_id":5,"cpe_stage_id":6,"qa_trap_count":7,
           "question_num":8,"trap_on":1,"rectangle_on":1,"use_other_rectangle_id":1,
           "admob_ratio":1,"five_ratio":0,"adg_ratio":2,
           "trap_admob_ratio":0,"trap_five_ratio":0,"trap_adg_ratio":1,"unknown":"x")");
    // The length 5 is given explicitly because the literal starts with a NUL byte. Without it the
    // string constructor would stop at once and append nothing, and the cut at the first NUL would
    // go untested.
    handle(answer(body + std::string("\0tail", 5)));

    EXPECT_TRUE(completed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(readFile(dataFilePath()), body);  // up to the first NUL byte

    const auto* info = AppInfo::getInstance();
    EXPECT_EQ(info->shareLink, "https://example.test/app");
    EXPECT_EQ(info->trapCount, 3);
    EXPECT_FLOAT_EQ(info->trapTime, 1.5f);
    EXPECT_EQ(info->interstitialCount, 4);
    EXPECT_EQ(info->tenjinStageId, 5);
    EXPECT_EQ(info->cpeStageId, 6);
    EXPECT_EQ(info->qaTrapCount, 7);
    EXPECT_EQ(info->questionNum, 8);
    EXPECT_TRUE(info->trapOn);
    EXPECT_TRUE(info->rectangleOn);
    EXPECT_TRUE(info->useOtherRectangleFlag);
    // A pool's size is the sum of its weights: 1 + 0 + 2 = 3 for the rectangle pool and 0 + 0 + 1
    // = 1 for the trap pool.
    EXPECT_EQ(info->adIdPool.size(), 3);
    EXPECT_EQ(info->trapIdPool.size(), 1);
    EXPECT_TRUE(info->needSetupAdMob());
    EXPECT_TRUE(info->needSetupAdg());
    // Five has weight 0 in both pools, so no draw can give it and it needs no set-up.
    EXPECT_FALSE(info->needSetupFive());

    // The questionnaire and the rectangle set-up both happened before the call back.
    EXPECT_EQ(qaAtCompletion, 3u);
    // The list is compared whole, so the order of the two calls counts, and so does the absence of
    // a call for Five.
    EXPECT_EQ(hostAtCompletion, (std::vector<std::string>{"setupRectangle", "setupAdgRectangle"}));
    ASSERT_FALSE(engine_->host()->calls().empty());
    EXPECT_EQ(engine_->host()->calls()[0].args, std::vector<qm::HostValue>{5});
}

TEST_F(AppInfoTest, SettingsFallBackWhenAbsentOrOfAnotherType) {
    struct Case {
        const char* what;
        std::string settings;
        int trapCount;
        float trapTime;
        bool trapOn;
        std::string shareLink;
    };
    // Only the integer 1 switches trap_on on: 2, true and 1.0 all read as off. trap_time takes an
    // integer as well as a fraction, and 1e300 is pinned because a float cannot hold it.
    // 4294967296 is 2 to the power 32, too large for an int, so trap_count falls back to 0.
    const std::vector<Case> cases = {
        {"absent", "", 0, 0, false, ""},
        {"trap_on 2 is off, integer trap_time", R"("trap_on":2,"trap_time":2)", 0, 2, false, ""},
        {"wrong types", R"("trap_count":"3","trap_time":"1","trap_on":true,"share_link":1)", 0, 0,
         false, ""},
        {"trap_count beyond 32 bits", R"("trap_count":4294967296,"trap_on":1.0)", 0, 0, false, ""},
        {"huge trap_time is pinned", R"("trap_time":1e300,"share_link":"s")", 0,
         std::numeric_limits<float>::max(), false, "s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh AppInfo for each case, so a value left by the case before cannot pass for a
        // fallback.
        Singleton<AppInfo>::resetForTesting();
        handle(answer(documentWith(c.settings)));
        ASSERT_TRUE(completed);
        const auto* info = AppInfo::getInstance();
        EXPECT_EQ(info->trapCount, c.trapCount);
        EXPECT_FLOAT_EQ(info->trapTime, c.trapTime);
        EXPECT_EQ(info->trapOn, c.trapOn);
        EXPECT_EQ(info->shareLink, c.shareLink);
    }
}

// An answer with nothing to play is no better than no answer: the saved copy stays, and the
// splash goes on as after a failed request (saved stages, or the retry button).
TEST_F(AppInfoTest, UnusableDocumentsKeepTheSavedCopyAndCountAsFailures) {
    // The cut after 30 characters falls right behind "trap_on":1 and leaves both objects open. In
    // the oversized case the padding alone is as long as the limit, so the whole document exceeds
    // it although it is well formed and has a stage.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not JSON", "<html>oops</html>"},
        {"empty", ""},
        {"cut off", documentWith(R"("trap_on":1)").substr(0, 30)},
        {"trailing comma", R"({"status_android":{},"data":[],})"},
        {"no settings", R"({"data":[{"stageId":0}]})"},
        {"settings not an object", R"({"status_android":[],"data":[{"stageId":0}]})"},
        {"no stage list", R"({"status_android":{"trap_on":1}})"},
        {"stage list not an array", R"({"status_android":{"trap_on":1},"data":{}})"},
        {"no stages", R"({"status_android":{"trap_on":1},"data":[]})"},
        {"maintenance notice", R"({"message":"down for maintenance until 6:00"})"},
        {"root not an object", R"([{"status_android":{},"data":[]}])"},
        {"oversized", documentWith(R"("pad":")" + std::string(JsonText::kMaxBytes, ' ') + "\"")},
    };
    for (const auto& [what, body] : cases) {
        SCOPED_TRACE(what);
        writeFile(dataFilePath(), "saved earlier");
        Singleton<AppInfo>::resetForTesting();
        // The log keeps growing over the cases. The search below starts at this count, so a line
        // written for an earlier case cannot satisfy a later one.
        const auto linesBefore = engine_->logLines().size();
        handle(answer(body));

        EXPECT_FALSE(completed);
        EXPECT_TRUE(failed);
        EXPECT_EQ(readFile(dataFilePath()), "saved earlier");
        auto* info = AppInfo::getInstance();
        // Several cases carry a readable trap_on of 1 beside a bad or empty stage list. It must
        // still be off here, so the whole document has to be judged before any setting is stored.
        EXPECT_FALSE(info->trapOn);
        EXPECT_TRUE(info->adIdPool.empty());
        EXPECT_TRUE(info->qaList.empty());              // the questionnaire is not read
        EXPECT_TRUE(engine_->host()->calls().empty());  // the rectangle ads are not prepared
        // A refused answer must not be handed out either, or the stages would be loaded from a
        // document whose settings were rejected.
        EXPECT_FALSE(info->takeReceivedDocument());
        const auto lines = engine_->logLines();
        EXPECT_NE(std::find(lines.begin() + linesBefore, lines.end(), "quillmark: parse error!!"),
                  lines.end());
    }
}

// The stages come from the answer in memory, whatever became of the save: a folder or a FIFO
// where data.json belongs is moved aside (as a bad settings file is) and the save goes on.
TEST_F(AppInfoTest, ANonFileInPlaceOfTheDataFileIsMovedAsideAndTheAnswerIsUsedAsReceived) {
    const std::string body = documentWith(R"("trap_on":1)");
    for (const char* what : {"folder", "fifo"}) {
        SCOPED_TRACE(what);
        namespace fs = std::filesystem;
        const std::string path = dataFilePath();
        fs::remove_all(path);
        // The first pass leaves its folder under this name. It is cleared so that the second pass
        // can expect the same suffix, -1, again.
        fs::remove_all(path + ".corrupt-1");
        if (std::string(what) == "folder") {
            fs::create_directories(path);
            // The file inside makes the folder non-empty, so removing it as an empty directory
            // would not clear the path for the save.
            writeFile(path + "/inside", "kept");
        } else {
            // Nothing reads from this FIFO, so a save that simply opened it for writing would
            // block and the test would hang.
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        }
        Singleton<AppInfo>::resetForTesting();
        std::optional<std::string> received;
        // The document is taken inside the success callback, where the stages would be loaded from
        // it. The failure callback is empty: if the answer were refused, received would stay
        // without a value and the comparison below would fail.
        AppInfo::getInstance()->handleResponse(
            answer(body), [&] { received = AppInfo::getInstance()->takeReceivedDocument(); }, {});

        EXPECT_EQ(received, body);
        EXPECT_FALSE(AppInfo::getInstance()->takeReceivedDocument());  // handed out once
        // symlink_status looks at the path itself and follows no link, so the saved copy must be a
        // regular file in its own right.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
        EXPECT_EQ(readFile(path), body);
        // The thing that was in the way keeps its type under the new name, which shows that it was
        // renamed and not deleted or rewritten.
        const auto kept = fs::symlink_status(path + ".corrupt-1").type();
        EXPECT_EQ(kept,
                  std::string(what) == "folder" ? fs::file_type::directory : fs::file_type::fifo);
    }
}

TEST_F(AppInfoTest, FailedRequestChangesNothingAndOnlyReportsTheFailure) {
    writeFile(dataFilePath(), "saved earlier");
    // The body is a good document on purpose. Only the outcome of the request is bad, so the
    // handler has to look at that before it looks at the body.
    qm::HttpResponse response = answer(documentWith(R"("trap_on":1)"));
    response.succeeded = false;
    response.status = 503;
    handle(response);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(failed);
    EXPECT_EQ(readFile(dataFilePath()), "saved earlier");
    EXPECT_FALSE(AppInfo::getInstance()->trapOn);
    EXPECT_TRUE(AppInfo::getInstance()->qaList.empty());
}

TEST_F(AppInfoTest, RequestGoesToTheEndpointWithTheKeyAsOnePathSegment) {
    std::vector<std::string> urls;
    // The engine takes ownership of the recorder, while the list of URLs stays here for the
    // checks.
    engine_->engine().setHttp(std::make_unique<UrlRecorder>(urls));
    AppInfo::setEndpoint("https://config.example.test/");
    // The endpoint ends in a slash and the expected URL has just one at that place, so the two
    // parts are joined without doubling it.
    AppInfo::getInstance()->initialize("quillmark_ja", [] {});
    EXPECT_EQ(urls,
              std::vector<std::string>{"https://config.example.test/mirune/quillmark_ja.json"});

    // Each of these keys could change the path, start a query or fragment, or break the URL. They
    // are refused before the client is asked, which is why the count of URLs after the loop is
    // still the 1 from the good key.
    for (const char* key :
         {"../admin", "a/b", "a?x=1", "a#b", "a%2fb", "a b", "a\tb", "a\nb", ".."}) {
        SCOPED_TRACE(key);
        bool complete = false, failure = false;
        AppInfo::getInstance()->initialize(
            key, [&] { complete = true; }, [&] { failure = true; });
        EXPECT_FALSE(failure);  // reported on the next frame, like a real failure
        // The failure waits in the scheduler's queue until it is run. A caller can therefore
        // finish its own set-up after initialize returns before its failure callback is entered.
        engine_->engine().scheduler().runQueued();
        EXPECT_TRUE(failure);
        EXPECT_FALSE(complete);
    }
    EXPECT_EQ(urls.size(), 1u);

    // With an empty endpoint even a good key sends no request. It fails in the same delayed way as
    // a bad key.
    AppInfo::setEndpoint("");
    bool failure = false;
    AppInfo::getInstance()->initialize(
        "quillmark_ja", [] {}, [&] { failure = true; });
    engine_->engine().scheduler().runQueued();
    EXPECT_TRUE(failure);
    EXPECT_EQ(urls.size(), 1u);
}

TEST_F(AppInfoTest, FetchesAndHandlesTheBundledStyleDocumentFromAFileEndpoint) {
    const std::string endpointDir = engine_->writableDir() + "endpoint";
    const std::string body = documentWith(R"("share_link":"s","five_ratio":1)");
    writeFile(endpointDir + "/mirune/app.json", body);
    // No client is replaced in this test, so the engine's own one reads the file and the whole
    // path from request to saved copy is run.
    AppInfo::setEndpoint("file://" + endpointDir);

    bool complete = false, failure = false;
    AppInfo::getInstance()->initialize(
        "app", [&] { complete = true; }, [&] { failure = true; });
    // The answer need not be queued yet when initialize returns, so the loop keeps running the
    // queue and yields in between. The limit on the number of turns makes a lost answer end in a
    // failed assertion and not in an endless wait.
    for (int spin = 0; spin < 1000000 && !complete && !failure; ++spin) {
        engine_->engine().scheduler().runQueued();
        std::this_thread::yield();
    }
    ASSERT_TRUE(complete);
    EXPECT_EQ(readFile(dataFilePath()), body);
    EXPECT_EQ(AppInfo::getInstance()->qaList.size(), 3u);

    // The stage manager is started only after the completion callback, when the document has been
    // received. It finds the one stage documentWith puts in.
    StageManager::getInstance()->initialize();
    EXPECT_EQ(StageManager::getInstance()->stageList.size(), 1u);
}

TEST_F(AppInfoTest, PoolsHoldEachNetworkWeightTimesInOrder) {
    NetworkPool pool;
    // Weights 1, 1 and 2 lay the pool out as 0, 1, 2, 2. Index 4 is one past the end and gives -1,
    // the value for no network.
    pool.rebuild(1, 1, 2);
    ASSERT_EQ(pool.size(), 4);
    EXPECT_EQ(pool.at(0), 0);
    EXPECT_EQ(pool.at(1), 1);
    EXPECT_EQ(pool.at(2), 2);
    EXPECT_EQ(pool.at(3), 2);
    EXPECT_EQ(pool.at(4), -1);

    // rebuild replaces the old contents. The weights -5, 2 and 0 leave 1, 1, so the first entry is
    // now network 1.
    pool.rebuild(-5, 2, 0);  // a negative weight adds nothing
    EXPECT_EQ(pool.size(), 2);
    EXPECT_EQ(pool.at(0), 1);

    // The sum is 6442450941, which does not fit in 32 bits, so size and index need 64. The pool
    // cannot hold one element per unit of weight either; an entry has to be worked out from the
    // weights.
    pool.rebuild(2147483647, 2147483647, 2147483647);  // costs no memory
    EXPECT_EQ(pool.size(), 3 * std::int64_t{2147483647});
    EXPECT_EQ(pool.at(3 * std::int64_t{2147483647} - 1), 2);
}

TEST_F(AppInfoTest, RectangleDrawFollowsTheWeights) {
    handle(answer(documentWith(R"("admob_ratio":1,"five_ratio":1,"adg_ratio":2)")));
    // A fixed seed makes the draws the same on each run, so the tolerances below cannot fail by
    // chance now and then.
    qm::Random::seed(7);
    auto* info = AppInfo::getInstance();
    int counts[3] = {};
    for (int i = 0; i < 4000; ++i) {
        const int id = info->getUseAdId();
        // These two are assertions that stop the test because id indexes counts below: a -1 would
        // write outside the array.
        ASSERT_GE(id, 0);
        ASSERT_LE(id, 2);
        EXPECT_EQ(info->lastAdId, id);
        ++counts[id];
    }
    // The weights sum to 4, so 4000 draws should give about 2000, 1000 and 1000. The margin of 150
    // is roughly five standard deviations, wide enough for a fair draw and too narrow for swapped
    // or equal weights.
    EXPECT_NEAR(counts[2], 2000, 150);
    EXPECT_NEAR(counts[0], 1000, 150);
    EXPECT_NEAR(counts[1], 1000, 150);
}

TEST_F(AppInfoTest, TrapDrawNeverGivesAdGeneration) {
    struct Case {
        const char* what;
        std::string ratios;
        int id;  // -1: no network
    };
    // The redraw from the rectangle pool happens only after the trap pool has given AdGeneration.
    // An empty trap pool gives -1 at once, even with AdMob waiting in the other pool. In the last
    // case AdMob has one chance in 2147483648 per draw, so redrawing until it turns up would
    // practically never end and the search has to give up with -1.
    const std::vector<Case> cases = {
        {"AdGeneration from the trap pool is redrawn from the rectangle pool",
         R"("trap_adg_ratio":1,"admob_ratio":1)", 0},
        {"Five straight from the trap pool", R"("trap_five_ratio":3,"adg_ratio":1)", 1},
        {"rectangle pool of nothing but AdGeneration", R"("trap_adg_ratio":1,"adg_ratio":4)", -1},
        {"rectangle pool empty", R"("trap_adg_ratio":1)", -1},
        {"trap pool empty", R"("admob_ratio":1)", -1},
        {"AdMob against two billion AdGeneration does not hang",
         R"("trap_adg_ratio":1,"admob_ratio":1,"adg_ratio":2147483647)", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Singleton<AppInfo>::resetForTesting();
        handle(answer(documentWith(c.ratios)));
        qm::Random::seed(3);
        auto* info = AppInfo::getInstance();
        EXPECT_EQ(info->getUseTrapId(), c.id);
        EXPECT_EQ(info->lastTrapId, c.id);
        // The redraw must not go through the record of the rectangle draw. With a rectangle pool
        // of nothing but AdGeneration, a recorded draw would have left 2 here and not the initial
        // 0.
        EXPECT_EQ(info->lastAdId, 0);  // the rectangle draw's record is the trap draw's own
    }
}

TEST_F(AppInfoTest, RectangleDrawOnAnEmptyPoolGivesNoNetwork) {
    auto* info = AppInfo::getInstance();
    // The initial 0 is also the id of a network, so it does not show that a draw was made. A draw
    // from an empty pool does leave its mark: it stores -1.
    EXPECT_EQ(info->lastAdId, 0);
    EXPECT_EQ(info->getUseAdId(), -1);
    EXPECT_EQ(info->lastAdId, -1);
}

TEST_F(AppInfoTest, QuestionnaireKeepsCompleteQuestionsInFileOrder) {
    auto* info = AppInfo::getInstance();
    info->initQaData();
    ASSERT_EQ(info->qaList.size(), 3u);
    EXPECT_EQ(info->qaList[0].mes, "one");
    EXPECT_EQ(info->qaList[0].yes, "y1");
    EXPECT_EQ(info->qaList[0].no, "n1");
    EXPECT_EQ(info->qaList[1].mes, "three");
    EXPECT_EQ(info->qaList[2].mes, "five");

    // The flag tells whether a log line is expected. Text that does not parse is logged, while
    // well-formed JSON of the wrong shape empties the list silently.
    const std::vector<std::pair<std::string, bool>> unusable = {
        {"", true}, {"{not json", true}, {R"({"questions":[]})", false}, {R"({"data":{}})", false}};
    for (const auto& [text, logged] : unusable) {
        SCOPED_TRACE(text);
        const auto linesBefore = engine_->logLines().size();
        // The three questions from above are still loaded when the first unusable text comes in,
        // so the list has to be emptied and not just left as it was.
        info->initQaDataFromText(text);
        EXPECT_TRUE(info->qaList.empty());
        EXPECT_EQ(engine_->logLines().size() > linesBefore, logged);
    }

    std::filesystem::remove(assetDir_ + "data/qa.json");
    info->initQaData();
    EXPECT_TRUE(info->qaList.empty());
    EXPECT_TRUE(engine_->logged("parse error!!"));
}

}  // namespace
