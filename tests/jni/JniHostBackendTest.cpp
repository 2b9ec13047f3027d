// The JNI backend against a real JVM: arguments, answers, lookups that fail, Java exceptions,
// references and threads.
#include "engine/jni/JniHostBackend.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "engine/testing/TestEngine.hpp"
#include "tests/jni/Jvm.hpp"

namespace {

using qm::HostValue;
using Args = std::vector<HostValue>;

class JniHostBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Taking the calls also empties the record, so leftovers from an earlier test are dropped
        // here.
        jvmtest::takeCalls();
        jvmtest::forgetStrings();
        jvmtest::setThrowingMethod("");
        jvmtest::setReadyVideo(false);
        jvmtest::setLanguageCode("ja");
    }

    std::optional<HostValue> call(const char* name, const char* signature, Args args = {},
                                  const char* classPath = jvmtest::kHost) {
        return backend.invoke(classPath, name, signature, args);
    }

    qm::testing::TestEngine engine;  // captures the log
    // Declared after engine, so it is built once the log is being captured and destroyed before
    // the engine goes.
    qm::JniHostBackend backend{jvmtest::vm()};
};

// Japanese with characters outside the Basic Multilingual Plane (𠮷, 🍚), which modified UTF-8
// would have broken into surrogate halves.
const std::string kText = "𠮷野家でカツ丼🍚を食べた。";

TEST_F(JniHostBackendTest, EveryHostMethodReceivesItsExactArguments) {
    struct Case {
        const char* name;
        const char* signature;
        Args args;
        const char* recorded;
        // Rows that leave this out go to the usual host class; only checkNetwork names another.
        const char* classPath = jvmtest::kHost;
    };
    const std::vector<Case> cases = {
        {"setupRectangle", "(I)V", {5}, "setupRectangle(5)"},
        {"setupAdgRectangle", "(I)V", {5}, "setupAdgRectangle(5)"},
        {"showRectangle", "(IF)V", {3, 20.5f}, "showRectangle(3, 20.5)"},
        {"showAdgRectangle", "(IF)V", {1, -7.25f}, "showAdgRectangle(1, -7.25)"},
        {"hideRectangle", "(I)V", {4}, "hideRectangle(4)"},
        {"hideAdgRectangle", "(I)V", {0}, "hideAdgRectangle(0)"},
        {"hideFooterBanner", "()V", {}, "hideFooterBanner()"},
        {"showFooterBanner", "()V", {}, "showFooterBanner()"},
        {"showInterstitial", "()V", {}, "showInterstitial()"},
        {"showVideoReward", "()V", {}, "showVideoReward()"},
        {"confirmMessage",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         {kText, std::string("はい"), std::string("")},
         "confirmMessage(\"𠮷野家でカツ丼🍚を食べた。\", \"はい\", \"\")"},
        {"shareTwitter",
         "(Ljava/lang/String;Ljava/lang/String;)V",
         {std::string("謎を解いた！ #ミステリー"), std::string("/data/files/shot 1.png")},
         "shareTwitter(\"謎を解いた！ #ミステリー\", \"/data/files/shot 1.png\")"},
        {"openURL",
         "(Ljava/lang/String;)V",
         {std::string("https://example.com/a?b=1&c=%E3%81%82")},
         "openURL(\"https://example.com/a?b=1&c=%E3%81%82\")"},
        {"sendScreen",
         "(Ljava/lang/String;)V",
         {std::string("正解1_2")},
         "sendScreen(\"正解1_2\")"},
        {"sendRetention",
         "(Ljava/lang/String;)V",
         {std::string("day 3")},
         "sendRetention(\"day 3\")"},
        {"sendEventToTenjin",
         "(Ljava/lang/String;)V",
         {std::string("level_start_12")},
         "sendEventToTenjin(\"level_start_12\")"},
        {"checkNetwork", "()V", {}, "checkNetwork()", jvmtest::kReachability},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = call(c.name, c.signature, c.args, c.classPath);
        // Has to stop the test here, since the next line dereferences the optional.
        ASSERT_TRUE(result.has_value());
        EXPECT_TRUE(std::holds_alternative<std::monostate>(*result));
        // Comparing with a one-element list also catches a method called twice, and taking the
        // calls leaves the record empty for the next row.
        EXPECT_EQ(jvmtest::takeCalls(), std::vector<std::string>{c.recorded});
    }
}

TEST_F(JniHostBackendTest, AnswersComeBackTyped) {
    // The variant compares its type as well as its value, so an int 0 would not pass for false.
    EXPECT_EQ(call("isReadyVideo", "()Z"), HostValue(false));
    jvmtest::setReadyVideo(true);
    EXPECT_EQ(call("isReadyVideo", "()Z"), HostValue(true));

    jvmtest::setLanguageCode("zh-Hant");
    EXPECT_EQ(call("getLanguageCode", "()Ljava/lang/String;"), HostValue(std::string("zh-Hant")));

    // Characters are code points on both sides, so the pieces join back into the text.
    EXPECT_EQ(call("getStringLength", "(Ljava/lang/String;)I", {kText}), HostValue(13));
    std::string joined;
    // kText has 13 code points but 15 UTF-16 units, as 𠮷 and 🍚 take two each. Asking for one
    // character at each of 0 to 12 must therefore give whole characters, not surrogate halves.
    for (int i = 0; i < 13; ++i) {
        auto piece =
            call("strSubstring", "(Ljava/lang/String;II)Ljava/lang/String;", {kText, i, 1});
        ASSERT_TRUE(piece && std::holds_alternative<std::string>(*piece));
        if (i == 0) {
            EXPECT_EQ(std::get<std::string>(*piece), "𠮷");
        }
        // Tells code points from UTF-16 units: 𠮷 would fill units 0 and 1, so unit 7 would be 丼
        // and not 🍚.
        if (i == 7) {
            EXPECT_EQ(std::get<std::string>(*piece), "🍚");
        }
        joined += std::get<std::string>(*piece);
    }
    EXPECT_EQ(joined, kText);
    // The last two arguments are a start and a length, not an end: 7 and 3 give characters 7, 8
    // and 9.
    EXPECT_EQ(call("strSubstring", "(Ljava/lang/String;II)Ljava/lang/String;", {kText, 7, 3}),
              HostValue(std::string("🍚を食")));
}

TEST_F(JniHostBackendTest, FailedLookupsAreQuietAndLeaveNothingPending) {
    struct Case {
        const char* classPath;
        const char* name;
        const char* signature;
        Args args;
    };
    const std::vector<Case> cases = {
        {jvmtest::kHost, "noSuchMethod", "()V", {}},
        {jvmtest::kHost, "getStringLength", "(I)I", {1}},   // right name, wrong signature
        {jvmtest::kHost, "takeCalls", "()[B", {}},          // a type we don't marshal
        {jvmtest::kHost, "hideRectangle", "(I)V", {1.0f}},  // argument of the wrong type
        {jvmtest::kHost, "hideRectangle", "(I)V", {}},      // argument missing
        {jvmtest::kHost, "hideRectangle", "(I", {1}},       // malformed
        {"com/quillmark/app/NoSuchActivity",
         "sendScreen",
         "(Ljava/lang/String;)V",
         {std::string("x")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.classPath) + "." + c.name + c.signature);
        // A wrong class, method, signature or argument list gives the same empty answer, with no
        // C++ exception.
        EXPECT_EQ(backend.invoke(c.classPath, c.name, c.signature, c.args), std::nullopt);
        // A failed JNI lookup leaves a Java exception pending, and most JNI calls are not allowed
        // until it is cleared.
        EXPECT_FALSE(jvmtest::env()->ExceptionCheck());
    }
    // No row may have got as far as running a recorded host method.
    EXPECT_TRUE(jvmtest::takeCalls().empty());
    // A normal call right after still works.
    EXPECT_EQ(call("isReadyVideo", "()Z"), HostValue(false));
}

TEST_F(JniHostBackendTest, AThrowingHostMethodIsLoggedAndSurvived) {
    jvmtest::setThrowingMethod("getStringLength");
    // The caller sees the same empty answer as for a failed lookup; the log line checked below is
    // what tells the two apart.
    EXPECT_EQ(call("getStringLength", "(Ljava/lang/String;)I", {kText}), std::nullopt);
    EXPECT_FALSE(jvmtest::env()->ExceptionCheck());
    EXPECT_TRUE(engine.logged("IllegalStateException: host failure in getStringLength"));

    jvmtest::setThrowingMethod("strSubstring");
    // The same again for a method that returns an object rather than an int.
    EXPECT_EQ(call("strSubstring", "(Ljava/lang/String;II)Ljava/lang/String;", {kText, 0, 1}),
              std::nullopt);
    jvmtest::setThrowingMethod("");
    // Once the switch is off the same method answers again, so the failure left nothing behind.
    // The text is 2 characters in 6 bytes of UTF-8.
    EXPECT_EQ(call("getStringLength", "(Ljava/lang/String;)I", {std::string("あい")}),
              HostValue(2));
}

TEST_F(JniHostBackendTest, NoStringOutlivesItsCall) {
    // Many calls on this thread, which stays attached: a forgotten local reference would keep
    // its string alive until the thread ends.
    for (int i = 0; i < 50; ++i) {
        call("confirmMessage", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
             {kText, std::string("はい"), std::string("いいえ")});
        // The remainder keeps the start within the 13 characters of kText.
        call("strSubstring", "(Ljava/lang/String;II)Ljava/lang/String;", {kText, i % 13, 1});
        call("getLanguageCode", "()Ljava/lang/String;");
    }
    // The path through a Java exception must let go of its argument string too.
    jvmtest::setThrowingMethod("sendScreen");
    call("sendScreen", "(Ljava/lang/String;)V", {kText});
    EXPECT_TRUE(jvmtest::stringsReleased());
}

TEST_F(JniHostBackendTest, ANativeThreadIsAttachedForTheCallAndDetachedAfter) {
    std::optional<HostValue> answer;
    // Starts as the opposite of the expected state, so the check cannot pass unless the worker
    // really set it.
    jint stateAfter = JNI_OK;
    std::thread worker([&] {
        answer = call("getStringLength", "(Ljava/lang/String;)I", {kText});
        void* env = nullptr;
        // GetEnv only reports whether the thread is attached and does not attach it, so it can
        // look without changing the result.
        stateAfter = jvmtest::vm()->GetEnv(&env, JNI_VERSION_1_6);
    });
    // Both locals are written by the worker without a lock; joining first makes them ready to
    // read.
    worker.join();
    EXPECT_EQ(answer, HostValue(13));
    EXPECT_EQ(stateAfter, JNI_EDETACHED);
}

TEST_F(JniHostBackendTest, AThreadAttachedByItsOwnerStaysAttached) {
    jint stateAfter = JNI_EDETACHED;
    std::optional<HostValue> answer;
    std::thread worker([&] {
        JNIEnv* env = nullptr;
        // A failed ASSERT leaves only this lambda. stateAfter then keeps its starting value and
        // the check after the join fails as well.
        ASSERT_EQ(jvmtest::vm()->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr),
                  JNI_OK);
        answer = call("isReadyVideo", "()Z");
        void* again = nullptr;
        // Must be asked before the detach below, or it would report the test's own detach instead
        // of the backend's behaviour.
        stateAfter = jvmtest::vm()->GetEnv(&again, JNI_VERSION_1_6);
        // A native thread that attached itself has to detach before it ends.
        jvmtest::vm()->DetachCurrentThread();
    });
    worker.join();
    EXPECT_EQ(answer, HostValue(false));
    EXPECT_EQ(stateAfter, JNI_OK);
}

// Needs no fixture, hence the separate suite name: GoogleTest does not allow TEST and TEST_F in
// one suite. A null VM must give the same empty answer as a method that is not there.
TEST(JniHostBackend, WithoutAVmEveryCallIsNotFound) {
    qm::JniHostBackend none(nullptr);
    EXPECT_EQ(none.invoke(jvmtest::kHost, "isReadyVideo", "()Z", {}), std::nullopt);
}

}  // namespace
