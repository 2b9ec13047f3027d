// The recording host: answers by return type, chosen answers, missing methods, and the hook.
#include "engine/testing/RecordingHost.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/HostCalls.hpp"

namespace {

// Checks the recording host that stands in for the platform side in tests. A call arrives through
// invoke, directly or by way of HostCalls, is noted with its class, name, signature and arguments,
// and gets the answer set for its name or else the zero of its return type. The tests then read
// the record back.
const std::string kHost = "org/quillmark/app/AppActivity";

TEST(RecordingHostTest, UnansweredMethodsReturnTheZeroOfTheirType) {
    qm::RecordingHost host;
    // Only the part after the closing bracket decides the value. A signature that can't be parsed
    // gives the same empty value as a void method.
    struct Case {
        const char* signature;
        qm::HostValue expected;
    } cases[] = {
        {"()I", 0},
        {"(Ljava/lang/String;)Z", false},
        {"(II)F", 0.0f},
        {"()Ljava/lang/String;", std::string()},
        {"(Ljava/lang/String;I)V", std::monostate{}},
        {"(Ljava/lang/String;)Ljava/lang/String;", std::string()},
        {"garbage", std::monostate{}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(host.invoke(kHost, "m", c.signature, {}), c.expected) << c.signature;
    }
}

TEST(RecordingHostTest, RecordsCallsAndAnswersAsToldThroughHostCalls) {
    auto host = std::make_shared<qm::RecordingHost>();
    qm::HostCalls calls;
    // Without a backend the result is nullopt, as for a missing method below; a void call that
    // went through gives monostate instead.
    EXPECT_EQ(calls.call(kHost, "getLanguageCode", "()Ljava/lang/String;"), std::nullopt);
    calls.setBackend(host);

    host->setAnswer("getLanguageCode", std::string("en"));
    host->setMissing("showFooter");
    EXPECT_EQ(calls.call(kHost, "getLanguageCode", "()Ljava/lang/String;"),
              qm::HostValue(std::string("en")));
    EXPECT_EQ(calls.call(kHost, "showFooter", "()V"), std::nullopt);
    EXPECT_EQ(calls.call(kHost, "sendScreen", "(Ljava/lang/String;)V", {std::string("タイトル")}),
              qm::HostValue(std::monostate{}));

    // Missing methods are lookups that failed, not calls.
    EXPECT_EQ(host->names(), (std::vector<std::string>{"getLanguageCode", "sendScreen"}));
    const auto& last = host->calls().back();
    EXPECT_EQ(last.classPath, kHost);
    EXPECT_EQ(last.signature, "(Ljava/lang/String;)V");
    EXPECT_EQ(last.args, (std::vector<qm::HostValue>{std::string("タイトル")}));
    host->clear();
    EXPECT_TRUE(host->calls().empty());
}

TEST(RecordingHostTest, TheHookMayCallTheHostAgain) {
    qm::RecordingHost host;
    // The call is recorded before the hook runs, which is why showConfirm comes first in the list.
    // The name test keeps the nested call from starting another.
    host.onCall = [&](const qm::RecordingHost::Call& call) {
        if (call.name == "showConfirm") host.invoke(kHost, "answered", "()V", {call.args[0]});
    };
    host.invoke(kHost, "showConfirm", "(Ljava/lang/String;)V", {std::string("ok?")});
    EXPECT_EQ(host.names(), (std::vector<std::string>{"showConfirm", "answered"}));
    EXPECT_EQ(host.calls()[1].args[0], qm::HostValue(std::string("ok?")));
}

TEST(RecordingHostTest, CountsCallsAndListsTheirFirstTextArguments) {
    qm::RecordingHost host;
    host.invoke(kHost, "sendScreen", "(Ljava/lang/String;)V", {std::string("a")});
    host.invoke(kHost, "sendScreen", "()V", {});
    host.invoke(kHost, "sendScreen", "(I)V", {7});
    host.invoke(kHost, "sendScreen", "(Ljava/lang/String;I)V", {std::string("b"), 1});
    host.invoke(kHost, "other", "(Ljava/lang/String;)V", {std::string("c")});
    EXPECT_EQ(host.count("sendScreen"), 4);
    EXPECT_EQ(host.count("missing"), 0);
    // Calls with no arguments or with a number first still count above, but they add nothing here,
    // not even an empty string.
    EXPECT_EQ(host.firstStrings("sendScreen"), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
