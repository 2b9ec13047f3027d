// The host bridge: which host methods run, with which arguments, in which order.
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/HostClasses.hpp"
#include "host/NativeManager.hpp"
#include "tests/host/HostFixture.hpp"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Place = NativeManager::RectanglePlace;

namespace {

// Drives the bridge through its public calls and compares the recorded steps with tables of
// expected ones. A test fills the weight pools so that the next draw is certain, shows or hides a
// rectangle, and reads the list shared by the host and the Five plugin, which makes the order
// across both part of the check. A show remembers its draw, and a later hide acts on that memory,
// with the trap kept apart from the other places. The remaining tests cover setup, plain calls
// with their signatures, and the defaults given when a method or the whole host is absent.
constexpr int kNone = -1;  // what a draw yields when no network has a weight

const Place kPlaces[] = {NativeManager::Hint, NativeManager::Trap, NativeManager::Retry,
                         NativeManager::Result, NativeManager::Config};

// The show table, with {p} the place, {v} the vertical value and {y} the Five rectangle's top
// on a 640 × 960 frame with a 600 × 500 ad. A Five rectangle is already up when each show
// starts, so its removal is visible.
std::vector<std::string> expectedShow(int id) {
    // The drawn network is shown first, the others are then hidden, and the footer banner goes
    // last. With no network drawn, all three are hidden.
    switch (id) {
        case 0:
            return {"showRectangle({p},{v})", "Five.remove", "Five.destroy",
                    "hideAdgRectangle({p})", "hideFooterBanner()"};
        case 1:
            // The old Five ad is taken down before the new one is created, so two are never live
            // at once. The 20 in the add step equals (640 − 600) / 2, which centres the ad across
            // the frame.
            return {"Five.remove",
                    "Five.destroy",
                    "Five.create(slot-9,640)",
                    "Five.load",
                    "Five.add(20,{y})",
                    "hideRectangle({p})",
                    "hideAdgRectangle({p})",
                    "hideFooterBanner()"};
        case 2:
            return {"showAdgRectangle({p},{v})", "Five.remove", "Five.destroy",
                    "hideRectangle({p})", "hideFooterBanner()"};
        default:
            return {"hideRectangle({p})", "Five.remove", "Five.destroy", "hideAdgRectangle({p})",
                    "hideFooterBanner()"};
    }
}

// Replaces the named markers in each step and leaves steps without markers unchanged. For Trap and
// 350, "showRectangle({p},{v})" becomes "showRectangle(1,350)". The value goes through the same
// fmt formatting as the recorded arguments, so both sides print a float alike.
std::vector<std::string> fill(std::vector<std::string> steps, Place place, float value) {
    for (auto& step : steps)
        step = fmt::format(fmt::runtime(step), fmt::arg("p", static_cast<int>(place)),
                           fmt::arg("v", value),
                           fmt::arg("y", place == NativeManager::Trap ? 90 : 210));
    return steps;
}

}  // namespace

// Adds a known frame size and switched-on rectangles to the host fixture. The base setup has to
// run first, because it creates the engine and resets the settings that are changed here. The 640
// frame width is also the width expected in the Five create step.
class NativeManagerTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        engine().director().setFrameSize(640, 960);
        info()->rectangleOn = true;
    }

    // Puts a Five rectangle up and forgets the steps that took.
    void fiveRectangleUp() {
        // Goes straight to the Five manager, so the tests can have an ad up without choosing it
        // through a pool. Clearing the steps afterwards leaves only what the tested call does.
        VelaFiveManager::showFIVERectangle(NativeManager::Hint);
        steps.clear();
    }
};

TEST_F(NativeManagerTest, ShowFollowsTheDrawnNetworkAtEveryPlace) {
    struct Draw {
        int trapPool;  // what the trap pool holds (trap place only)
        int adPool;    // what the rectangle pool holds
        int acts;      // the network whose row of the table applies
    };
    const std::vector<Draw> rectangleDraws = {
        {kNone, 0, 0}, {kNone, 1, 1}, {kNone, 2, 2}, {kNone, kNone, kNone}};
    // The trap never goes through AdGeneration: a 2 is drawn again from the rectangle pool.
    const std::vector<Draw> trapDraws = {{0, 2, 0}, {1, 2, 1},     {2, 0, 0},
                                         {2, 1, 1}, {2, 2, kNone}, {kNone, 0, kNone}};

    for (Place place : kPlaces) {
        const bool trap = place == NativeManager::Trap;
        const float value = trap ? 350.0f : 20.0f;
        // In the trap rows, {2, 1, 1} draws 2 from the trap pool, draws again from the rectangle
        // pool, gets 1 and shows Five. {2, 2, kNone} gets 2 both times and shows nothing. {kNone,
        // 0, kNone} shows that an empty trap pool does not fall back to the rectangle pool.
        for (const Draw& draw : trap ? trapDraws : rectangleDraws) {
            SCOPED_TRACE(fmt::format("place {} trap pool {} pool {}", static_cast<int>(place),
                                     draw.trapPool, draw.adPool));
            poolOf(info()->trapIdPool, draw.trapPool);
            poolOf(info()->adIdPool, draw.adPool);
            fiveRectangleUp();
            NativeManager::showRectangle(place, value);
            EXPECT_EQ(steps, fill(expectedShow(draw.acts), place, value));
            // A draw of 1 replaces the old ad, which leaves one alive. Every other outcome must
            // destroy the old ad, not merely take it off the screen.
            EXPECT_EQ(five->liveAds, draw.acts == 1 ? 1 : 0);
            for (const auto& call : host()->calls()) EXPECT_EQ(call.classPath, kHostActivityClass);
            host()->clear();
        }
    }
}

TEST_F(NativeManagerTest, RectanglesSwitchedOffShowOnlyTheTrapButStillHide) {
    info()->rectangleOn = false;
    // A draw from this pool would leave 2 in lastAdId, so the 0 checked below proves that the
    // switch is consulted before drawing.
    poolOf(info()->adIdPool, 2);
    poolOf(info()->trapIdPool, 0);
    for (Place place : kPlaces) {
        if (place == NativeManager::Trap) continue;
        NativeManager::showRectangle(place, 20);
    }
    EXPECT_THAT(steps, IsEmpty());
    EXPECT_EQ(info()->lastAdId, 0) << "no draw was made";

    // Hiding ignores the switch and goes by lastAdId, which is still 0, so the step is
    // hideRectangle with Result's number, 3.
    NativeManager::hideRectangle(NativeManager::Result);
    EXPECT_THAT(steps, ElementsAre("hideRectangle(3)", "showFooterBanner()"));

    steps.clear();
    // The trap does not depend on rectangleOn. No Five steps are expected, because no Five
    // rectangle was put up in this test.
    NativeManager::showRectangle(NativeManager::Trap, 320);
    EXPECT_THAT(steps,
                ElementsAre("showRectangle(1,320)", "hideAdgRectangle(1)", "hideFooterBanner()"));
}

TEST_F(NativeManagerTest, HideUsesTheLastDrawOfItsKind) {
    // The trap consults its own last draw; every other place shares the rectangle draw.
    const std::vector<std::pair<int, std::vector<std::string>>> table = {
        {0, {"hideRectangle({p})", "showFooterBanner()"}},
        {1, {"Five.remove", "Five.destroy", "showFooterBanner()"}},
        {2, {"hideAdgRectangle({p})", "showFooterBanner()"}},
        {kNone, {"showFooterBanner()"}},
    };
    for (Place place : kPlaces) {
        for (const auto& [id, expected] : table) {
            SCOPED_TRACE(fmt::format("place {} last id {}", static_cast<int>(place), id));
            const bool trap = place == NativeManager::Trap;
            // The other kind's last draw holds something that would act differently.
            info()->lastTrapId = trap ? id : 2;
            info()->lastAdId = trap ? 2 : id;
            // A Five ad is up in every case, yet only the row for 1 expects it to be removed.
            // Hiding acts on the remembered network alone and does not sweep the others as a show
            // does.
            fiveRectangleUp();
            NativeManager::hideRectangle(place);
            // The value passed here has no effect, since no hide step contains the {v} marker.
            EXPECT_EQ(steps, fill(expected, place, 0));
        }
    }
}

TEST_F(NativeManagerTest, HidingAnotherPlaceUsesTheLatestRectangleDraw) {
    poolOf(info()->adIdPool, 2);
    NativeManager::showRectangle(NativeManager::Hint, 20);
    poolOf(info()->trapIdPool, 0);
    NativeManager::showRectangle(NativeManager::Trap, 380);
    steps.clear();

    // Config was never shown, but it shares the rectangle draw made for Hint, so it hides network
    // 2. The later trap draw of 0 must not overwrite that memory; if it did, this step would be
    // hideRectangle(4).
    NativeManager::hideRectangle(NativeManager::Config);
    NativeManager::hideRectangle(NativeManager::Trap);
    EXPECT_THAT(steps, ElementsAre("hideAdgRectangle(4)", "showFooterBanner()", "hideRectangle(1)",
                                   "showFooterBanner()"));
}

TEST_F(NativeManagerTest, AMissingShowMethodSkipsOnlyThatStep) {
    host()->setMissing("showRectangle");
    poolOf(info()->adIdPool, 0);
    NativeManager::showRectangle(NativeManager::Retry, 20);
    // The missing method leaves no step of its own, and the rest of the row for network 0 still
    // runs in order.
    EXPECT_THAT(steps, ElementsAre("hideAdgRectangle(2)", "hideFooterBanner()"));
}

TEST_F(NativeManagerTest, SetupPreparesTheNetworksWithAWeight) {
    struct Case {
        int admob, five, adg, trapAdmob, trapFive, trapAdg;
        std::vector<std::string> expected;
    };
    // The braces are literal text here, because these steps are compared without going through
    // fill. The app id comes from the fixture's string table.
    const std::string fiveInit = "Five.initialize(app-1,{7},false)";
    const std::vector<Case> table = {
        {0, 0, 0, 0, 0, 0, {}},
        {1, 0, 0, 0, 0, 0, {"setupRectangle(5)"}},
        {0, 0, 0, 1, 0, 0, {"setupRectangle(5)"}},
        {0, 0, 1, 0, 0, 0, {"setupAdgRectangle(5)"}},
        {0, 0, 0, 0, 0, 1, {"setupAdgRectangle(5)"}},
        {0, 0, 0, 0, 1, 0, {fiveInit, "Five.enableLoading(true)"}},
        {1,
         1,
         1,
         0,
         0,
         0,
         {"setupRectangle(5)", "setupAdgRectangle(5)", fiveInit, "Five.enableLoading(true)"}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(fmt::format("{} {} {} / {} {} {}", c.admob, c.five, c.adg, c.trapAdmob,
                                 c.trapFive, c.trapAdg));
        // All six weights are set in each round because the cases share one AppInfo, and a weight
        // left from the case before would add steps. A weight in either the rectangle or the trap
        // group is enough to prepare a network.
        AppInfo* a = info();
        a->admobRatio = c.admob;
        a->fiveRatio = c.five;
        a->adgRatio = c.adg;
        a->trapAdmobRatio = c.trapAdmob;
        a->trapFiveRatio = c.trapFive;
        a->trapAdgRatio = c.trapAdg;
        steps.clear();
        // The last two cases both expect the Five initialisation, so a repeated setup has to run
        // it again.
        NativeManager::setupRectangle(5);
        EXPECT_EQ(steps, c.expected);
    }
}

TEST_F(NativeManagerTest, PlainCallsPassTheirArgumentsWithExactSignatures) {
    struct Case {
        std::function<void()> run;
        std::string name;
        std::string signature;
        std::vector<qm::HostValue> args;
    };
    const std::string s1 = "(Ljava/lang/String;)V";
    const std::vector<Case> table = {
        {[] { NativeManager::showInterstitial(); }, "showInterstitial", "()V", {}},
        {[] { NativeManager::isReadyVideo(); }, "isReadyVideo", "()Z", {}},
        {[] { NativeManager::showVideoReward(); }, "showVideoReward", "()V", {}},
        {[] { NativeManager::confirmMessage("消しますか？", "はい", "いいえ"); },
         "confirmMessage",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         {std::string("消しますか？"), std::string("はい"), std::string("いいえ")}},
        {[] { NativeManager::shareTwitter("解けた！", "/tmp/shot.png", nullptr); },
         "shareTwitter",
         "(Ljava/lang/String;Ljava/lang/String;)V",
         {std::string("解けた！"), std::string("/tmp/shot.png")}},
        {[] { NativeManager::openURL("https://example.com/p"); },
         "openURL",
         s1,
         {std::string("https://example.com/p")}},
        {[] { NativeManager::sendScreen("ステージ1_1"); },
         "sendScreen",
         s1,
         {std::string("ステージ1_1")}},
        {[] { NativeManager::sendRetention("cpe_5"); },
         "sendRetention",
         s1,
         {std::string("cpe_5")}},
        {[] { NativeManager::sendEventToTenjin("level_", "12"); },
         "sendEventToTenjin",
         s1,
         {std::string("level_12")}},
        {[] { NativeManager::getLanguageCode(); }, "getLanguageCode", "()Ljava/lang/String;", {}},
        {[] { NativeManager::getStringLength("あいう"); },
         "getStringLength",
         "(Ljava/lang/String;)I",
         {std::string("あいう")}},
        {[] { NativeManager::strSubstring("あいう", 1, 2); },
         "strSubstring",
         "(Ljava/lang/String;II)Ljava/lang/String;",
         {std::string("あいう"), 1, 2}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        host()->clear();
        c.run();
        // Stops this test on a wrong count, since the next line reads the first call.
        ASSERT_EQ(host()->calls().size(), 1u);
        const auto& call = host()->calls()[0];
        EXPECT_EQ(call.classPath, kHostActivityClass);
        EXPECT_EQ(call.name, c.name);
        EXPECT_EQ(call.signature, c.signature);
        EXPECT_EQ(call.args, c.args);
    }
}

TEST_F(NativeManagerTest, AnswersComeBackAndMissingMethodsGiveDefaults) {
    host()->setAnswer("isReadyVideo", true);
    host()->setAnswer("getLanguageCode", std::string("en"));
    host()->setAnswer("getStringLength", 7);
    host()->setAnswer("strSubstring", std::string("謎"));
    EXPECT_TRUE(NativeManager::isReadyVideo());
    EXPECT_EQ(NativeManager::getLanguageCode(), "en");
    // The text has one character, so an answer of 7 can only have come from the host and was not
    // counted locally.
    EXPECT_EQ(NativeManager::getStringLength("x"), 7);
    EXPECT_EQ(NativeManager::strSubstring("x", 0, 1), "謎");

    // The answers set above stay in place, so the defaults below show that a missing method wins
    // over a prepared answer.
    for (const char* name : {"isReadyVideo", "getLanguageCode", "getStringLength", "strSubstring"})
        host()->setMissing(name);
    EXPECT_FALSE(NativeManager::isReadyVideo());
    EXPECT_EQ(NativeManager::getLanguageCode(), "");
    EXPECT_EQ(NativeManager::getStringLength("x"), 0);
    EXPECT_EQ(NativeManager::strSubstring("x", 0, 1), "");
}

TEST_F(NativeManagerTest, ShareCompletesRightAfterTheHostCallUnlessTheMethodIsMissing) {
    std::vector<std::string> seenAtCompletion;
    // The names are copied inside the completion, which proves that the host call had already been
    // made when the completion ran.
    NativeManager::shareTwitter("t", "/p.png", [&] { seenAtCompletion = host()->names(); });
    EXPECT_THAT(seenAtCompletion, ElementsAre("shareTwitter"));

    host()->setMissing("shareTwitter");
    bool completed = false;
    NativeManager::shareTwitter("t", "/p.png", [&] { completed = true; });
    // Code that waits for this completion gets no signal when the host lacks the method.
    EXPECT_FALSE(completed);
}

TEST_F(NativeManagerTest, WithoutAnyHostEveryCallIsQuietAndGivesDefaults) {
    engine().host().setBackend(nullptr);
    // Network 0 is shown and hidden purely through host methods, so each step of both calls meets
    // the absent host.
    poolOf(info()->adIdPool, 0);
    NativeManager::showRectangle(NativeManager::Hint, 20);
    NativeManager::hideRectangle(NativeManager::Hint);
    EXPECT_FALSE(NativeManager::isReadyVideo());
    EXPECT_EQ(NativeManager::getLanguageCode(), "");
    EXPECT_EQ(NativeManager::getStringLength("abc"), 0);
}
