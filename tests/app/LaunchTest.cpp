// The launch sequence, the first-boot writes, and the splash's ways to the title.
#include <filesystem>
#include <fstream>

#include "app/AppDelegate.hpp"
#include "app/NativeInit.hpp"
#include "app/Splash.hpp"
#include "app/Top.hpp"
#include "engine/nodes/ImageButton.hpp"
#include "tests/menus/MenuTestSupport.hpp"
#include "util/Localize.hpp"

namespace {

using menutest::makeDocument;
using qm::testing::Harness;
using qm::testing::NodeQuery;

// Starts without search paths, so the ones a test finds were added by the launch itself.
class LaunchTest : public menutest::MenuTest {
protected:
    LaunchTest() : MenuTest(/*addSearchPaths=*/false) {
        // The endpoint is static state. The destructor empties it again so that it doesn't carry
        // over into other tests.
        AppInfo::setEndpoint("https://config.invalid");
    }
    ~LaunchTest() override { AppInfo::setEndpoint(""); }

    // The assertion ends this helper but not the test that called it; the test carries on with the
    // failure recorded.
    void launch() { ASSERT_TRUE(app_.applicationDidFinishLaunching()); }
    void saveDocument(const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // launch reads it.
        std::ofstream(te_.writableDir() + "data.json") << text;
    }
    qm::Node* retryButton() {
        return NodeQuery::findTopmostVisible(scene(), "splash/btn_retry.png");
    }

    // Constructing it launches nothing, so a test can prepare settings, files or a view before
    // calling launch().
    AppDelegate app_;
};

TEST_F(LaunchTest, FirstLaunchSetsUpTheEngineOpensTheFirstSectionAndShowsTheSplash) {
    // Clears any language hook first, so the extra host lookup counted below proves that the
    // launch installed one.
    Localize::setLanguageSource({});
    EXPECT_FALSE(director().hasRenderView());
    launch();
    // The string tables ask the host for the language through the hook the launch connected.
    const int lookups = te_.host()->count("getLanguageCode");
    (void)Localize::getImagePath("splash.png");
    EXPECT_EQ(te_.host()->count("getLanguageCode"), lookups + 1);

    EXPECT_EQ(director().getRenderViewName(), "quillmark");
    EXPECT_EQ(director().getDesignResolution().width, 640);
    EXPECT_EQ(director().getDesignResolution().height, 1136);
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 60);
    const auto& paths = te_.engine().files().searchPaths();
    // Guards the iterator arithmetic below, which needs at least four entries. Comparing the last
    // four allows for paths added before them.
    ASSERT_GE(paths.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(paths.end() - 4, paths.end()),
              (std::vector<std::string>{"sound", "data", "particle", "localizable"}));

    EXPECT_EQ(status(1, 1), StageManager::Open);
    EXPECT_FALSE(GameManager::isFirstBoot());

    // Every effect is preloaded before the first scene, and that scene comes without a fade.
    int preloads = 0;
    // rfind with position 0 matches only at the start of the string, and each match adds 1 to the
    // count.
    for (const auto& call : audio().calls) preloads += call.rfind("preload:", 0) == 0;
    EXPECT_EQ(preloads, SoundManager::kSeCount);
    EXPECT_EQ(mainClass(), "Splash");
    EXPECT_FALSE(director().isTransitionRunning());
    // The stage data waits for the configuration answer.
    EXPECT_TRUE(StageManager::getInstance()->stageList.empty());
    ASSERT_EQ(http_->requests.size(), 1u);
    // Just the start of the address is checked, so whatever follows it may vary.
    EXPECT_EQ(http_->requests[0].url.rfind("https://config.invalid/mirune/", 0), 0u);
}

TEST_F(LaunchTest, LaterLaunchLeavesProgressAndAnExistingViewAlone) {
    // Marks the first boot as done. Otherwise the launch would open section (1, 1) and overwrite
    // the cleared status set next.
    te_.engine().settings().setBool("FirstBoot", false);
    setStatus(1, 1, StageManager::Cleared);
    director().createRenderView("host-surface");
    launch();
    EXPECT_EQ(status(1, 1), StageManager::Cleared);
    EXPECT_EQ(director().getRenderViewName(), "host-surface");
}

TEST_F(LaunchTest, BackgroundStopsTheFrameLoopAndForegroundResumesTheSameScene) {
    launch();
    // Kept for comparison: the same pointer after a second in the background shows that the scene
    // was neither replaced nor rebuilt.
    qm::Node* splash = mainLayer();
    app_.applicationDidEnterBackground();
    EXPECT_FALSE(director().isAnimating());
    // The answer is handed over while in the background but nothing moves until we return.
    http_->answer(true, makeDocument({{0, 1}}));
    Harness::advance(1.0);
    EXPECT_EQ(mainLayer(), splash);

    app_.applicationWillEnterForeground();
    EXPECT_TRUE(director().isAnimating());
    // Long enough for the half-second fade to finish once frames run again.
    Harness::advance(0.6);
    EXPECT_EQ(mainClass(), "Top");
}

TEST_F(LaunchTest, AnswerLoadsTheStagesAndFadesToTheTitleInHalfASecond) {
    launch();
    // Three entries across groups 0 and 1 give the three stages and two groups expected below.
    http_->answer(true, makeDocument({{0, 2}, {0, 1}, {1, 1}}));
    Harness::step();
    EXPECT_EQ(StageManager::getInstance()->stageList.size(), 3u);
    EXPECT_EQ(StageManager::getInstance()->groupCount, 2);
    EXPECT_TRUE(director().isTransitionRunning());
    // The two advances bracket the fade: it still runs after 0.45 seconds and is over after 0.55.
    Harness::advance(0.45);
    EXPECT_TRUE(director().isTransitionRunning());
    Harness::advance(0.1);
    EXPECT_FALSE(director().isTransitionRunning());
    EXPECT_EQ(mainClass(), "Top");
}

TEST_F(LaunchTest, FailedRequestPlaysOnWithTheSavedDocumentAndDefaultSettings) {
    // An earlier launch saved a document whose settings would switch the trap on.
    saveDocument(R"({"status_android":{"share_link":"x","trap_on":1,"cpe_stage_id":9},)"
                 R"("data":[{"stageId":0,"group":0,"section":[]},{"stageId":1,"group":0}]})");
    launch();
    http_->answer(false);
    Harness::advance(0.6);
    EXPECT_EQ(mainClass(), "Top");
    // Both saved stages load, though the second has no "section" entry. The saved trap_on of 1 and
    // cpe_stage_id of 9 must not be applied, so the checks below expect false and 0.
    EXPECT_EQ(StageManager::getInstance()->stageList.size(), 2u);
    EXPECT_FALSE(AppInfo::getInstance()->trapOn);
    EXPECT_EQ(AppInfo::getInstance()->cpeStageId, 0);
    EXPECT_TRUE(te_.logged("playing with the saved stage data"));
}

TEST_F(LaunchTest, FailedRequestWithoutSavedDataOffersARetryThatAsksAgain) {
    launch();
    http_->answer(false);
    Harness::advance(0.1);
    EXPECT_EQ(mainClass(), "Splash");
    ASSERT_NE(retryButton(), nullptr);
    // Hidden labels are left out, so the count of one means the error text is the only text on
    // screen.
    const auto labels = NodeQuery::findAll(scene(), [](qm::Node* n) {
        return n->typeName() == std::string("Label") && n->isEffectivelyVisible();
    });
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->text(), Localize::getString("network_error"));
    EXPECT_TRUE(te_.logged("offering a retry"));

    // Still failing: the retry comes back.
    ASSERT_TRUE(Harness::tapOn("splash/btn_retry.png"));
    // The button goes away as soon as it is tapped, before the new request is answered, so a
    // second tap can't start another.
    EXPECT_EQ(retryButton(), nullptr);
    ASSERT_EQ(http_->requests.size(), 2u);
    http_->answer(false);
    Harness::step();
    ASSERT_NE(retryButton(), nullptr);

    ASSERT_TRUE(Harness::tapOn("splash/btn_retry.png"));
    ASSERT_EQ(http_->requests.size(), 3u);
    http_->answer(true, makeDocument({{0, 1}, {0, 1}}));
    Harness::advance(0.6);
    EXPECT_EQ(mainClass(), "Top");
    EXPECT_EQ(StageManager::getInstance()->stageList.size(), 2u);
    // A successful answer is also written to disk, where a later launch whose request fails can
    // find it.
    EXPECT_TRUE(std::filesystem::exists(te_.writableDir() + "data.json"));
}

// Needs no launch fixture. The engine is created first so that it can capture the log messages,
// and the second init must keep the existing application object.
TEST(NativeInitTest, MakesOneApplicationObjectAndLogsUnderMain) {
    qm::testing::TestEngine te;
    quillmarkNativeInit();
    AppDelegate* first = quillmarkApplication();
    ASSERT_NE(first, nullptr);
    quillmarkNativeInit();
    EXPECT_EQ(quillmarkApplication(), first);
    EXPECT_TRUE(te.logged("main: "));
}

TEST(ContextAttributesTest, AskForEightBitColourDepth24Stencil8AndNoMultisampling) {
    // The attributes are read from a temporary delegate, so they can be had before any launch or
    // view. One vector comparison covers all seven in the order listed.
    const auto a = AppDelegate().initGLContextAttrs();
    EXPECT_EQ((std::vector<int>{a.redBits, a.greenBits, a.blueBits, a.alphaBits, a.depthBits,
                                a.stencilBits, a.multisamplingCount}),
              (std::vector<int>{8, 8, 8, 8, 24, 8, 0}));
}

}  // namespace
