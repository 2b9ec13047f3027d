// The phone build's native side over a real JVM: its load hook and application, which makes the
// Java activity the host; NativeManager's calls reach it (defaults hold when the host lacks a
// method), and its callbacks from its own thread become custom events on the game thread.
#include <gtest/gtest.h>

#include <thread>

#include "app/NativeInit.hpp"
#include "content/AppInfo.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/jni/JniHostBackend.hpp"
#include "engine/testing/TestEngine.hpp"
#include "host/HostClasses.hpp"
#include "host/NativeManager.hpp"
#include "host/ReachabilityManager.hpp"
#include "platform/android/PhoneApplication.hpp"
#include "tests/jni/Jvm.hpp"
#include "tests/support/GameTestState.hpp"

namespace {

// Sends the host activity's calls to another Java class, as a host of an older build would.
class RedirectingBackend : public qm::HostBackend {
public:
    // Shares ownership of the wrapped backend, which can therefore stay in use elsewhere.
    RedirectingBackend(std::shared_ptr<qm::HostBackend> inner, std::string to)
        : inner_(std::move(inner)), to_(std::move(to)) {}
    std::optional<qm::HostValue> invoke(const std::string& classPath, const std::string& name,
                                        const std::string& signature,
                                        const std::vector<qm::HostValue>& args) override {
        // Just the host activity's class path is swapped. Calls to other classes keep theirs, and
        // the method name, signature and arguments pass through unchanged.
        return inner_->invoke(classPath == kHostActivityClass ? to_ : classPath, name, signature,
                              args);
    }

private:
    std::shared_ptr<qm::HostBackend> inner_;
    std::string to_;
};

// Runs each test against a fresh engine whose host calls go through JNI to the test JVM. The JVM's
// call log and switches are reached through free functions, so they are reset for each test
// instead of being rebuilt with the fixture.
class NativeBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppInfo::resetForTesting();
        // Taking the calls empties the log. Tests compare the whole list, so a leftover entry
        // would fail them.
        jvmtest::takeCalls();
        jvmtest::setThrowingMethod("");
        jvmtest::setReadyVideo(false);
        jvmtest::setLanguageCode("ja");
        // Must come before any NativeManager call, because the engine was built without its
        // recording host.
        engine.engine().host().setBackend(jni);
    }
    void TearDown() override { AppInfo::resetForTesting(); }

    // Static because it is called while the fixture's members are still being initialised.
    static qm::testing::TestEngineOptions withoutRecordingHost() {
        qm::testing::TestEngineOptions options;
        options.recordingHost = false;
        return options;
    }

    qm::testing::TestEngine engine{withoutRecordingHost()};
    std::shared_ptr<qm::JniHostBackend> jni = std::make_shared<qm::JniHostBackend>(jvmtest::vm());
};

TEST_F(NativeBridgeTest, TheLoadHookLogsUnderMainAndMakesTheApplication) {
    const auto& log = jvmtest::loadLog();
    // Searches the whole log, so other messages may come before or after this one.
    EXPECT_NE(std::find(log.begin(), log.end(), "main: native library loaded"), log.end());
    EXPECT_NE(quillmarkApplication(), nullptr);
    EXPECT_EQ(qm::JniHostBackend::loadedVm(), jvmtest::vm());
}

TEST_F(NativeBridgeTest, ThePhoneApplicationLaunchesWithTheJavaActivityAsItsHost) {
    GameTestState::reset();
    // Removes the backend that SetUp connected, so the call below can reach Java only if the
    // launch connects a host itself.
    engine.engine().host().setBackend(nullptr);
    AppDelegate* application = quillmarkApplication();
    ASSERT_NE(dynamic_cast<PhoneApplication*>(application), nullptr);
    ASSERT_TRUE(application->applicationDidFinishLaunching());
    // Drops whatever the launch sent, leaving sendScreen as the single expected entry.
    jvmtest::takeCalls();
    NativeManager::sendScreen("トップ");
    EXPECT_EQ(jvmtest::takeCalls(), std::vector<std::string>{"sendScreen(\"トップ\")"});
    GameTestState::reset();
}

TEST_F(NativeBridgeTest, EveryOperationReachesTheJavaHost) {
    AppInfo* info = AppInfo::getInstance();
    // These settings and both pools are fixed before the first call, since the exact sequence of
    // host calls is compared.
    info->rectangleOn = true;
    info->admobRatio = 1;
    info->adgRatio = 1;
    info->adIdPool.rebuild(1, 0, 0);
    info->trapIdPool.rebuild(1, 0, 0);

    NativeManager::setupRectangle(5);
    NativeManager::showRectangle(NativeManager::Result, 20);
    NativeManager::hideRectangle(NativeManager::Result);
    NativeManager::showInterstitial();
    NativeManager::showVideoReward();
    NativeManager::confirmMessage("動画を見てヒントを開きますか？", "見る", "やめる");
    bool shared = false;
    // The flag is checked without running the scheduler, so the completion has to run before the
    // checks begin. The text includes characters outside the basic plane, which Java stores as
    // surrogate pairs.
    NativeManager::shareTwitter("𠮷田さんの事件を解決🔍", "/data/shot.png", [&] { shared = true; });
    NativeManager::openURL("https://example.com/privacy");
    NativeManager::sendScreen("正解1_2");
    NativeManager::sendRetention("retention_3");
    NativeManager::sendEventToTenjin("level_", "7");
    ReachabilityManager::checkNetwork();

    EXPECT_TRUE(shared);
    // Twelve calls give sixteen entries: setting up the rectangle reaches Java twice, showing it
    // three times and hiding it twice, while the other nine give one each. The event's two parts
    // arrive joined, "level_" and "7" as "level_7".
    const std::vector<std::string> expected = {
        "setupRectangle(5)",
        "setupAdgRectangle(5)",
        "showRectangle(3, 20.0)",
        "hideAdgRectangle(3)",
        "hideFooterBanner()",
        "hideRectangle(3)",
        "showFooterBanner()",
        "showInterstitial()",
        "showVideoReward()",
        "confirmMessage(\"動画を見てヒントを開きますか？\", \"見る\", \"やめる\")",
        "shareTwitter(\"𠮷田さんの事件を解決🔍\", \"/data/shot.png\")",
        "openURL(\"https://example.com/privacy\")",
        "sendScreen(\"正解1_2\")",
        "sendRetention(\"retention_3\")",
        "sendEventToTenjin(\"level_7\")",
        "checkNetwork()",
    };
    EXPECT_EQ(jvmtest::takeCalls(), expected);
}

TEST_F(NativeBridgeTest, AnswersComeBackFromJava) {
    jvmtest::setReadyVideo(true);
    jvmtest::setLanguageCode("en");
    EXPECT_TRUE(NativeManager::isReadyVideo());
    EXPECT_EQ(NativeManager::getLanguageCode(), "en");

    // The typewriter reveal: length once, then one character at a time.
    const std::string text = "「𠮷」と書いて🐈‍⬛が鳴いた";
    const int length = NativeManager::getStringLength(text);
    EXPECT_EQ(length, 14);  // the black cat is three code points: cat, joiner, black
    std::string joined;
    // Rejoining the pieces shows that length and substring count in the same unit and that no
    // character is split or lost.
    for (int i = 0; i < length; ++i) joined += NativeManager::strSubstring(text, i, 1);
    EXPECT_EQ(joined, text);
    // Index 0 is the opening bracket. The character at index 1 takes two UTF-16 units in Java, so
    // counting those units would return half of it.
    EXPECT_EQ(NativeManager::strSubstring(text, 1, 1), "𠮷");
}

TEST_F(NativeBridgeTest, AHostWithoutTheMethodsGivesTheDefaults) {
    // Wraps the same JNI backend, so the calls still enter the JVM but look for their methods on a
    // different class.
    engine.engine().host().setBackend(
        std::make_shared<RedirectingBackend>(jni, "com/quillmark/app/BareActivity"));
    // Java would answer true here, so the false expected below can only be the default for a
    // missing method.
    jvmtest::setReadyVideo(true);
    bool shared = false;
    NativeManager::shareTwitter("text", "/p.png", [&] { shared = true; });
    EXPECT_FALSE(shared);
    EXPECT_FALSE(NativeManager::isReadyVideo());
    EXPECT_EQ(NativeManager::getLanguageCode(), "");
    EXPECT_EQ(NativeManager::getStringLength("あいう"), 0);
    EXPECT_EQ(NativeManager::strSubstring("あいう", 0, 1), "");
    NativeManager::sendScreen("title");
    // The sendScreen call has no result to default, so the empty log is what shows that it was
    // dropped quietly.
    EXPECT_TRUE(jvmtest::takeCalls().empty());
}

TEST_F(NativeBridgeTest, AThrowingHostMethodDoesNotStopTheGame) {
    jvmtest::setThrowingMethod("shareTwitter");
    bool shared = false;
    NativeManager::shareTwitter("text", "/p.png", [&] { shared = true; });
    // The share did not happen, so it is not reported as done.
    EXPECT_FALSE(shared);
    // A throwing method gives the same 0 as a missing one; the log entry naming the method tells
    // the two apart.
    jvmtest::setThrowingMethod("getStringLength");
    EXPECT_EQ(NativeManager::getStringLength("あいう"), 0);
    EXPECT_TRUE(engine.logged("host failure in getStringLength"));
    jvmtest::setThrowingMethod("");
    // A Java exception left pending would spoil later JNI calls, so a correct answer right
    // afterwards shows that it was cleared.
    EXPECT_EQ(NativeManager::getStringLength("あいう"), 3);
}

TEST_F(NativeBridgeTest, CallbacksFromAJavaThreadArriveOnTheGameThread) {
    const std::vector<std::string> names = {
        "adstir_callback_sccess",
        "adstir_callback_failed",
        "confirm_positive",
        "confirm_negative",
        "rewardBasedVideoAdDidCompletePlaying",
        "did_close_interstitial",
    };
    std::vector<std::string> heard;
    bool allOnGameThread = true;
    const auto gameThread = std::this_thread::get_id();
    for (const auto& name : names) {
        // `name` is captured by copy, while the list and the flag are captured by reference and
        // must outlive the queued run below.
        engine.engine().events().addCustomListener(name, [&, name] {
            heard.push_back(name);
            allOnGameThread = allOnGameThread && std::this_thread::get_id() == gameThread;
        });
    }

    // The return value reaches the Java caller directly, while the events wait in the scheduler's
    // queue.
    EXPECT_FALSE(jvmtest::fireCallbacksFromJavaThread());  // "use_other_rectangle_id" unset
    EXPECT_TRUE(heard.empty());                            // nothing runs on the host's thread
    engine.engine().scheduler().runQueued();
    // Comparing whole lists checks the order as well, and that each event arrived exactly once.
    EXPECT_EQ(heard, names);
    EXPECT_TRUE(allOnGameThread);

    AppInfo::getInstance()->useOtherRectangleFlag = true;
    // The same call now returns true, so the flag is read at each call and not remembered from the
    // first.
    EXPECT_TRUE(jvmtest::fireCallbacksFromJavaThread());
}

}  // namespace
