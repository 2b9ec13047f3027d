// The desktop host: its answers, its overlays driven by touches and the virtual clock, and
// the log lines it writes.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/AppInfo.hpp"
#include "desktop/DesktopFivePlugin.hpp"
#include "desktop/DesktopHost.hpp"
#include "desktop/RectanglePlaceholders.hpp"
#include "desktop/ScriptDriver.hpp"
#include "engine/core/Director.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/input/TouchListener.hpp"
#include "engine/nodes/Layer.hpp"
#include "engine/nodes/Scene.hpp"
#include "engine/testing/NodeQuery.hpp"
#include "engine/testing/TestEngine.hpp"
#include "engine/text/Label.hpp"
#include "host/FiveAd.hpp"
#include "host/HostClasses.hpp"
#include "host/NativeManager.hpp"
#include "host/ReachabilityManager.hpp"
#include "host/VelaFiveManager.hpp"
#include "util/Localize.hpp"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppInfo::resetForTesting();
        Localize::resetForTesting();
        qm::testing::TestEngineOptions options;
        options.recordingHost = false;
        engine_ = std::make_unique<qm::testing::TestEngine>(options);
        DesktopHostOptions hostOptions;
        hostOptions.clock = [this] { return director().getTime(); };
        hostOptions.openBrowser = [this](const std::string& url) { opened.push_back(url); };
        hostOptions.hostLogPath = engine_->writableDir() + "host.log";
        install(hostOptions);

        // A game scene below whose listener notes every touch that reaches it.
        auto scene = qm::Scene::create();
        auto game = qm::Layer::create();
        auto listener = qm::TouchListener::create();
        listener->onTouchBegan = [this](const qm::Touch&) {
            ++gameTouches;
            return true;
        };
        engine().events().addTouchListener(listener, game.get());
        scene->addChild(game);
        director().runWithScene(scene);

        for (const char* event : {"confirm_positive", "confirm_negative", "adstir_callback_sccess",
                                  "adstir_callback_failed", "did_close_interstitial"})
            engine().events().addCustomListener(event, [this, event] { events.push_back(event); });
    }
    void TearDown() override {
        VelaFiveManager::hideFIVERectangle();
        host.reset();
        engine_.reset();
        AppInfo::resetForTesting();
        Localize::resetForTesting();
    }

    void install(DesktopHostOptions options) { host = DesktopHost::install(std::move(options)); }
    qm::Engine& engine() { return engine_->engine(); }
    qm::Director& director() { return engine().director(); }
    qm::Node* overlayNode(const std::string& name) {
        return qm::testing::NodeQuery::findByName(director().overlay(), name);
    }
    void tapNode(const std::string& name) {
        qm::Node* node = overlayNode(name);
        ASSERT_NE(node, nullptr) << name;
        const qm::Rect box = node->getWorldBoundingBox();
        tapAt({box.midX(), box.midY()});
    }
    void tapAt(qm::Vec2 at) {
        director().touchDown(1, at);
        director().advance(0.05);
        director().touchUp(1, at);
        director().advance(1.0 / 60);
    }
    std::vector<std::string> logLines() {
        std::ifstream in(engine_->writableDir() + "host.log");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    std::shared_ptr<DesktopHost> host;
    std::vector<std::string> events;
    std::vector<std::string> opened;
    int gameTouches = 0;

private:
    std::unique_ptr<qm::testing::TestEngine> engine_;
};

TEST_F(DesktopHostTest, ConfirmDialogAnswersWithTheButtonTheFingerReleases) {
    NativeManager::confirmMessage("ヒントを見ますか？", "はい", "いいえ");
    ASSERT_TRUE(host->isConfirmOpen());
    EXPECT_EQ(qm::testing::NodeQuery::findByName(director().getRunningScene(), "host_confirm"),
              nullptr)
        << "the game's own tree never sees the host's dialog";

    tapAt({20, 20});  // outside the panel: swallowed, nothing answers
    EXPECT_EQ(gameTouches, 0);
    EXPECT_TRUE(host->isConfirmOpen());

    tapNode("host_confirm_positive");
    EXPECT_FALSE(host->isConfirmOpen());
    EXPECT_THAT(events, ElementsAre("confirm_positive"));

    NativeManager::confirmMessage("もう一度？", "はい", "いいえ");
    EXPECT_TRUE(host->answerConfirm(false));
    EXPECT_FALSE(host->answerConfirm(false)) << "nothing open any more";
    director().advance(1.0 / 60);
    EXPECT_THAT(events, ElementsAre("confirm_positive", "confirm_negative"));

    tapAt({20, 20});
    EXPECT_EQ(gameTouches, 1) << "with the dialog gone the game gets its touches again";
}

TEST_F(DesktopHostTest, VideoPaysOnlyWhenWatchedToTheEnd) {
    EXPECT_TRUE(NativeManager::isReadyVideo());
    NativeManager::showVideoReward();
    ASSERT_TRUE(host->isVideoOpen());
    director().advance(2.9);
    EXPECT_TRUE(host->isVideoOpen());
    EXPECT_THAT(events, IsEmpty());
    director().advance(0.2);
    EXPECT_FALSE(host->isVideoOpen());
    EXPECT_THAT(events, ElementsAre("adstir_callback_sccess"));

    events.clear();
    NativeManager::showVideoReward();
    director().advance(1);
    tapNode("host_video_close");
    EXPECT_FALSE(host->isVideoOpen());
    director().advance(5);
    EXPECT_THAT(events, ElementsAre("adstir_callback_failed"));

    events.clear();
    NativeManager::showVideoReward();
    EXPECT_TRUE(host->finishVideo(true));
    EXPECT_FALSE(host->finishVideo(true));
    director().advance(1.0 / 60);
    EXPECT_THAT(events, ElementsAre("adstir_callback_sccess"));
}

TEST_F(DesktopHostTest, WithoutVideoTheHostSaysSoAndFailsAnyRequest) {
    DesktopHostOptions options;
    options.videoReady = false;
    install(options);
    EXPECT_FALSE(NativeManager::isReadyVideo());
    NativeManager::showVideoReward();
    EXPECT_FALSE(host->isVideoOpen());
    EXPECT_FALSE(host->finishVideo(true));
    director().advance(1.0 / 60);
    EXPECT_THAT(events, ElementsAre("adstir_callback_failed"));
}

TEST_F(DesktopHostTest, InterstitialCoversTheGameUntilClosed) {
    NativeManager::showInterstitial();
    ASSERT_TRUE(host->isInterstitialOpen());
    tapAt({320, 568});
    EXPECT_EQ(gameTouches, 0);
    tapNode("host_interstitial_close");
    EXPECT_FALSE(host->isInterstitialOpen());
    EXPECT_THAT(events, ElementsAre("did_close_interstitial"));

    EXPECT_FALSE(host->closeInterstitial());
    NativeManager::showInterstitial();
    EXPECT_TRUE(host->closeInterstitial());
}

TEST_F(DesktopHostTest, RectanglesAndBannerShowWhereTheBridgeSendsThem) {
    AppInfo* info = AppInfo::getInstance();
    info->rectangleOn = true;
    info->adIdPool.rebuild(0, 0, 1);
    NativeManager::showRectangle(NativeManager::Result, 20);
    RectanglePlaceholders* ads = host->placeholders();
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(ads->isShown("AdGeneration", NativeManager::Result));
    EXPECT_FALSE(ads->isFooterVisible());
    // 20 frame pixels above the frame's bottom edge, letterbox included.
    const qm::Rect box = overlayNode("host_rect_AdGeneration_Result")->getWorldBoundingBox();
    const float expectedBottom =
        (20 - director().getDesignOffset().y) / director().getDesignScale();
    EXPECT_NEAR(box.minY(), expectedBottom, 0.01);

    tapAt({box.midX(), box.midY()});
    EXPECT_EQ(gameTouches, 1) << "placeholders let touches through";

    NativeManager::hideRectangle(NativeManager::Retry);
    EXPECT_TRUE(ads->isShown("AdGeneration", NativeManager::Result))
        << "hiding names its place: the Result rectangle stays";
    NativeManager::hideRectangle(NativeManager::Result);
    EXPECT_FALSE(ads->isShown("AdGeneration", NativeManager::Result));
    EXPECT_TRUE(ads->isFooterVisible());

    // Five through the desktop plugin: ready at once, placed as a box of the ad's size.
    director().setFrameSize(640, 960);
    VelaFiveManager::showFIVERectangle(NativeManager::Trap);
    qm::Node* five = overlayNode("host_five_rectangle");
    ASSERT_NE(five, nullptr);
    const float scale = director().getDesignScale();
    EXPECT_NEAR(five->getContentSize().width, 640 / scale, 0.5);
    VelaFiveManager::hideFIVERectangle();
    EXPECT_EQ(overlayNode("host_five_rectangle"), nullptr);
}

// What a recording notes: every answer a finger gives the overlays, and no countdown's end.
TEST_F(DesktopHostTest, AnswersAreToldAsScriptLines) {
    std::vector<std::string> answers;
    DesktopHostOptions options;
    options.onAnswer = [&](const std::string& line) { answers.push_back(line); };
    install(options);

    NativeManager::confirmMessage("?", "yes", "no");
    tapNode("host_confirm_positive");
    NativeManager::confirmMessage("?", "yes", "no");
    tapNode("host_confirm_negative");
    NativeManager::showVideoReward();
    director().advance(DesktopHost::kVideoSeconds + 0.1);  // watched: nobody answered
    NativeManager::showVideoReward();
    tapNode("host_video_close");
    NativeManager::showInterstitial();
    tapNode("host_interstitial_close");
    EXPECT_THAT(answers, ElementsAre("host confirm yes", "host confirm no", "host video failed",
                                     "host interstitial close"));
    // Each line is one the script driver reads back.
    for (const std::string& line : answers) EXPECT_TRUE(ScriptDriver::parse(line).ok) << line;
}

TEST_F(DesktopHostTest, LooksUpMethodsByClassNameAndExactSignature) {
    EXPECT_FALSE(host->invoke("com/other/App", "sendScreen", "(Ljava/lang/String;)V", {}));
    EXPECT_FALSE(host->invoke(kHostActivityClass, "sendScreen", "(Ljava/lang/String;)I", {}));
    EXPECT_FALSE(host->invoke(kHostActivityClass, "noSuchMethod", "()V", {}));
    EXPECT_TRUE(host->invoke(kReachabilityClass, "checkNetwork", "()V", {}));
    EXPECT_EQ(NativeManager::getLanguageCode(), "jp");
}

TEST_F(DesktopHostTest, CharacterCountsAndPiecesJoinBackIntoTheText) {
    const std::string texts[] = {"",
                                 "ABC",
                                 "謎解き、はじめ！",
                                 "e\xcc\x81 😀 x",
                                 "bad\xff\xe3\x81",
                                 "\xed\xa0\x80 overlong \xc0\xaf"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const int length = NativeManager::getStringLength(text);
        std::string joined;
        for (int i = 0; i < length; ++i) joined += NativeManager::strSubstring(text, i, 1);
        EXPECT_EQ(joined, text);
    }
    EXPECT_EQ(NativeManager::getStringLength("謎解き😀"), 4);
    const struct {
        int start, count;
        std::string expected;
    } cuts[] = {{1, 2, "解き"}, {3, 9, "😀"}, {4, 1, ""}, {-1, 2, "謎"}, {0, -1, ""}, {9, 1, ""}};
    for (const auto& c : cuts)
        EXPECT_EQ(NativeManager::strSubstring("謎解き😀", c.start, c.count), c.expected)
            << c.start << "," << c.count;
}

TEST_F(DesktopHostTest, OnlyWebAddressesReachTheBrowser) {
    for (const char* url : {"https://example.com/privacy", "http://example.com/a?b=c#d",
                            "HTTPS://EXAMPLE.COM", "file:///etc/passwd", "javascript:alert(1)",
                            "https://a b", "https://a\nb", "https://", "-https://x", ""})
        NativeManager::openURL(url);
    EXPECT_THAT(opened, ElementsAre("https://example.com/privacy", "http://example.com/a?b=c#d",
                                    "HTTPS://EXAMPLE.COM"));
}

TEST_F(DesktopHostTest, EveryCallAndCallbackIsOneJsonLine) {
    director().advance(1.5);
    NativeManager::sendScreen("ステージ1_1");
    NativeManager::showRectangle(NativeManager::Trap, 350.5f);
    NativeManager::shareTwitter("\"解けた\"\n", "/tmp/a.png", nullptr);
    NativeManager::confirmMessage("m", "y", "n");
    host->answerConfirm(true);
    ReachabilityManager::checkNetwork();
    EXPECT_THAT(
        logLines(),
        ElementsAre(
            R"({"t": 1.500, "call": "sendScreen", "args": ["ステージ1_1"]})",
            R"({"t": 1.500, "call": "hideRectangle", "args": [1]})",
            R"({"t": 1.500, "call": "hideAdgRectangle", "args": [1]})",
            R"({"t": 1.500, "call": "hideFooterBanner", "args": []})",
            R"({"t": 1.500, "call": "shareTwitter", "args": ["\"解けた\"\n", "/tmp/a.png"]})",
            R"({"t": 1.500, "call": "confirmMessage", "args": ["m", "y", "n"]})",
            R"({"t": 1.500, "callback": "confirmPositive"})",
            R"({"t": 1.500, "call": "checkNetwork", "args": []})"));
    EXPECT_EQ(host->log().lines(), logLines());
    EXPECT_NE(overlayNode("host_share_notice"), nullptr);
    director().advance(DesktopHost::kShareNoticeSeconds + 0.1);
    EXPECT_EQ(overlayNode("host_share_notice"), nullptr);
}

namespace {

// Every text the host's overlays show, depth first.
void overlayTexts(const qm::Node* node, std::vector<std::string>& out) {
    if (const auto* label = dynamic_cast<const qm::Label*>(node))
        if (!label->getString().empty()) out.push_back(label->getString());
    for (const auto& child : node->getChildren()) overlayTexts(child.get(), out);
}

bool hasJapanese(const std::string& text) {
    // Kana, kanji and full-width punctuation all start with E3..E9 in UTF-8.
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0xE3 && byte <= 0xE9;
    });
}

}  // namespace

TEST(DesktopHostLanguageTest, StandInsSpeakTheLanguageOfTheRun) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    struct Case {
        const char* code;
        bool japanese;
    };
    // A language without a table of its own plays in the base texts, and so do the stand-ins.
    for (const Case& c : {Case{"en", false}, Case{"jp", true}, Case{"xx", true}}) {
        AppInfo::resetForTesting();
        Localize::resetForTesting();
        qm::testing::TestEngineOptions options;
        options.graphics = true;  // the overlays' labels need their font
        options.recordingHost = false;
        qm::testing::TestEngine engine(options);
        DesktopHostOptions hostOptions;
        hostOptions.languageCode = c.code;
        auto host = DesktopHost::install(hostOptions);
        engine.engine().director().runWithScene(qm::Scene::create());

        NativeManager::showVideoReward();
        NativeManager::showInterstitial();
        NativeManager::shareTwitter("text", "", {});
        host->invoke(kHostActivityClass, "showFooterBanner", "()V", {});
        VelaFiveManager::showFIVERectangle(NativeManager::Trap);
        AppInfo::getInstance()->rectangleOn = true;
        AppInfo::getInstance()->adIdPool.rebuild(0, 0, 1);
        NativeManager::showRectangle(NativeManager::Result, 20);
        engine.engine().director().advance(1.0 / 60);

        std::vector<std::string> texts;
        overlayTexts(engine.engine().director().overlay(), texts);
        // Video title, countdown and close; interstitial title and close; share; footer; the
        // rectangle (and Five's, once it is ready).
        EXPECT_GE(texts.size(), 8u) << c.code;
        for (const std::string& text : texts)
            EXPECT_EQ(hasJapanese(text), c.japanese) << c.code << ": " << text;
        VelaFiveManager::hideFIVERectangle();
        engine.engine().host().setBackend(nullptr);
        host.reset();
        AppInfo::resetForTesting();
        Localize::resetForTesting();
    }
}
