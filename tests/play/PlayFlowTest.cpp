// The play scene's answer flow: statuses written on a right answer, the result, retry and
// answer-sheet screens, the video answer, the move on, the retention and Tenjin events, and
// the ad pacing with its rectangle calls.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/EventDispatcher.hpp"
#include "engine/nodes/Sprite.hpp"
#include "host/NativeCallbacks.hpp"
#include "host/NativeManager.hpp"
#include "layers/IllustSprite.hpp"
#include "layers/QuestionLayer.hpp"
#include "menus/StageSelect.hpp"
#include "tests/play/PlayFixture.hpp"
#include "util/ContentPaths.hpp"
#include "util/Utility.hpp"

using namespace playtest;
using qm::testing::Harness;
using qm::testing::NodeQuery;

namespace {

// Runs the answer flow of the Play scene through its buttons and the host's callbacks, and checks
// section statuses, the layers in the scene, recorded host calls and played sounds. A test loads
// stage data, starts a section, calls openClear or openMiss in place of a judged tap, and presses
// on from layer to layer. Statuses, counters and ad settings sit in singletons that outlast a
// scene, so a loop that starts scene after scene sets again what its cases depend on. Clearing the
// host's record marks where the calls under test begin.
constexpr const char* kMissNext = "result/miss/btn_next.png";
constexpr const char* kClearNext = "result/clear/btn_next.png";
constexpr const char* kAgain = "result/retry/btn_again.png";
constexpr const char* kAnswer = "result/retry/btn_answer.png";
constexpr const char* kSheetNext = "result/next/btn_next.png";
constexpr const char* kSheetShare = "result/next/btn_share.png";

class PlayFlowTest : public PlayTest {
protected:
    PlayFlowTest() {
        rectanglesThroughAdMob();
        auto* info = AppInfo::getInstance();
        // No trap and no interstitial unless a test asks for them.
        info->trapCount = 1000;
        // A mark of 1000 lies far above the few results and moves one test makes, so neither
        // counter reaches it by chance.
        info->interstitialCount = 1000;
        info->trapTime = 2;
    }
    // Rectangle shows and hides by place, and interstitial requests, in call order.
    std::vector<std::string> adCalls() {
        // The index is the place number the host receives, 0 for Hint up to 4 for Config, so the
        // order must match those numbers.
        static const char* places[] = {"Hint", "Trap", "Retry", "Result", "Config"};
        std::vector<std::string> out;
        for (const auto& call : host()->calls()) {
            if (call.name == "showInterstitial") out.push_back("interstitial");
            if (call.name != "showRectangle" && call.name != "hideRectangle") continue;
            const std::string place = places[std::get<int>(call.args[0])];
            if (call.name == "showRectangle") {
                out.push_back("show " + place + " " +
                              std::to_string(static_cast<int>(std::get<float>(call.args[1]))));
            } else {
                out.push_back("hide " + place);
            }
        }
        return out;
    }
    static int status(int stageId, int sectionId) {
        return StageManager::getInstance()->getSectionStatus(stageId, sectionId);
    }
    static void setStatus(int stageId, int sectionId, StageManager::StageStatus s) {
        StageManager::getInstance()->setSectionStatus(stageId, sectionId, s);
    }
    // Adds up the custom listeners the play scene may leave waiting for the host. Zero after an
    // answer means that a late or repeated one finds nobody. The event names are matched as plain
    // strings, so each must be spelled exactly as it is registered.
    int listeners() {
        int n = 0;
        for (const char* name : {"confirm_positive", "confirm_negative", "adstir_callback_sccess",
                                 "adstir_callback_failed", "did_close_interstitial"})
            n += te_.engine().events().customListenerCount(name);
        return n;
    }
    // Gives an empty string when no scene runs or it has no main_layer, so a comparison fails with
    // a message instead of reading a null pointer.
    std::string runningLayerClass() {
        auto* layer = scene() ? scene()->getChildByName("main_layer") : nullptr;
        return layer ? layer->className() : "";
    }
};

TEST_F(PlayFlowTest, RightAnswerClearsTheSectionAndOpensTheNextUnlessItIsCleared) {
    loadStages({stage(0, 0, {tapSection(1), tapSection(2)}), stage(1, 0, {tapSection(1)})});
    struct Case {
        const char* name;
        int section;
        bool nextAlreadyCleared;
        int nextStage, nextSection, expected;
    };
    // The next section is the following one in the stage, (0, 1) to (0, 2), or after the last one
    // the first of the next stage, (0, 2) to (1, 1).
    const Case cases[] = {
        {"first clear", 1, false, 0, 2, StageManager::Open},
        {"next already cleared", 1, true, 0, 2, StageManager::Cleared},
        {"last section of the stage", 2, false, 1, 1, StageManager::Open},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Statuses outlast the scene, so without this the clear of an earlier case could pass for
        // the work of the current one.
        for (auto [st, se] : {std::pair{0, 1}, {0, 2}, {1, 1}})
            setStatus(st, se, StageManager::Locked);
        if (c.nextAlreadyCleared) setStatus(c.nextStage, c.nextSection, StageManager::Cleared);
        audio().calls.clear();
        Play* p = startPlay(0, c.section);
        ASSERT_NE(p, nullptr);
        p->openClear();
        EXPECT_EQ(status(0, c.section), StageManager::Cleared);
        // A section cleared before must stay Cleared; opening it again would take away progress.
        EXPECT_EQ(status(c.nextStage, c.nextSection), c.expected);
        EXPECT_EQ(hostStrings("sendScreen").back(), "正解0_" + std::to_string(c.section));
        EXPECT_EQ(count("ClearLayer"), 1);
        EXPECT_EQ(plays("correct_answer.mp3"), 1);
    }
}

TEST_F(PlayFlowTest, WrongAnswerOpensTheMissLayerAndItsButtonTheRetryLayer) {
    loadStages({stage(3, 0, {tapSection(1), tapSection(2)})});
    Play* p = startPlay(3, 2);
    Harness::advance(2);  // the marker's first pulse is over
    p->openMiss();
    EXPECT_EQ(hostStrings("sendScreen").back(), "不正解3_2");
    EXPECT_EQ(count("MissLayer"), 1);
    EXPECT_EQ(status(3, 2), StageManager::Locked);
    press(kMissNext);
    EXPECT_EQ(count("MissLayer"), 0);
    EXPECT_EQ(count("RetryLayer"), 1);

    // Again: the same section from its question, the marker pulsing again.
    const int questions = count("QuestionLayer");
    press(kAgain);
    EXPECT_EQ(count("RetryLayer"), 0);
    EXPECT_EQ(count("QuestionLayer"), questions + 1);
    EXPECT_EQ(p->currentSection, 2);
    EXPECT_EQ(hostStrings("sendScreen").back(), "ステージ3_2");
    // Markers count from 0 and sections from 1, so index 1 is section 2. The first pulse was left
    // to finish above, so the one action here is a new pulse.
    EXPECT_EQ(p->progressMarkers[1]->getNumberOfRunningActions(), 1);
}

TEST_F(PlayFlowTest, LastSectionOfAStageMovesTheSamePlayLayerToTheNextStage) {
    loadStages({stage(0, 0, {tapSection(1), tapSection(2)}),
                stage(1, 0, {tapSection(1), tapSection(2), tapSection(3)})});
    Play* p = startPlay(0, 2);
    p->openClear();
    EXPECT_EQ(status(1, 1), StageManager::Open);
    press(kClearNext);
    EXPECT_EQ(count("ClearLayer"), 0);
    EXPECT_EQ(count("NextLayer"), 1);
    press(kSheetNext);

    // The same pointer shows that no new play layer was made; stage data, section and markers
    // changed in place, the markers from two to three.
    EXPECT_EQ(play(), p);
    EXPECT_EQ(p->stageData.stageId, 1);
    EXPECT_EQ(p->currentSection, 1);
    EXPECT_EQ(p->progressMarkers.size(), 3u);
    EXPECT_EQ(count("NextLayer"), 0);
    EXPECT_EQ(hostStrings("sendScreen").back(), "ステージ1_1");
}

TEST_F(PlayFlowTest, EndScriptIsShownBeforeTheNextSectionOrSkippedWhenEmpty) {
    for (const std::string endScript : {"", "そして夜が明けた。"}) {
        SCOPED_TRACE(endScript);
        auto first = tapSection(1);
        first.endScript = endScript;
        loadStages({stage(0, 0, {first, tapSection(2)})});
        Play* p = startPlay(0, 1);
        p->openClear();
        press(kClearNext);
        press(kSheetNext);
        if (!endScript.empty()) {
            EXPECT_EQ(count("ContinueTextLayer"), 1);
            // The section must not move on while its closing story is still being read; that waits
            // for the story's own button.
            EXPECT_EQ(p->currentSection, 1);
            Harness::advance(3);  // the typewriter finishes
            press("novel/btn_next.png");
        }
        EXPECT_EQ(count("ContinueTextLayer"), 0);
        EXPECT_EQ(p->currentSection, 2);
        EXPECT_EQ(hostStrings("sendScreen").back(), "ステージ0_2");
    }
}

TEST_F(PlayFlowTest, AfterTheLastSectionOfTheDataTheNextButtonReturnsToTheStageList) {
    loadStages({stage(0, 0, {tapSection(1)}), stage(1, 0, {tapSection(1)})});
    Play* p = startPlay(1, 1);
    p->openClear();
    // The status of the stage after the last one is written all the same; it is harmless.
    EXPECT_EQ(status(2, 1), StageManager::Open);
    press(kClearNext);
    press(kSheetNext);
    // The list comes in over a fade, so the clock has to run before its layer can be found.
    Harness::advance(1);
    EXPECT_EQ(runningLayerClass(), "StageSelect");
    // Stage 2 is not in the data, so its screen name would show that the flow moved on past the
    // end.
    for (const auto& name : hostStrings("sendScreen")) EXPECT_NE(name, "ステージ2_1");
}

TEST_F(PlayFlowTest, RetentionAndTenjinAreSentOncePerInstallAtTheirCounts) {
    // Two sections of the first series cleared already; play goes on in the second.
    loadStages({stage(0, 0, {tapSection(1), tapSection(2)}),
                stage(1, 1, {tapSection(1), tapSection(2), tapSection(3)})});
    setStatus(0, 1, StageManager::Cleared);
    setStatus(0, 2, StageManager::Cleared);
    auto* info = AppInfo::getInstance();
    info->cpeStageId = 1;     // counted in this series
    info->tenjinStageId = 3;  // counted over all series
    // The first clear makes 1 in this series and 2 + 1 = 3 over all, so it meets both marks at
    // once.
    Play* p = startPlay(1, 1);

    p->openClear();
    EXPECT_TRUE(hostStrings("sendRetention").empty());  // the events wait for the button
    press(kClearNext);
    EXPECT_EQ(hostStrings("sendRetention"), std::vector<std::string>{"1clear"});
    EXPECT_EQ(hostStrings("sendEventToTenjin"), std::vector<std::string>{"level_start_3"});
    auto& settings = te_.engine().settings();
    // The flags in the settings are what makes the events happen once per install: each is kept
    // under its own key, and the key of the level event holds its count.
    EXPECT_TRUE(settings.getBool("RetentionSended", false));
    EXPECT_TRUE(settings.getBool("level_start_3", false));

    // The same counts again (a section cleared twice): nothing more.
    p->openClear();
    // The section was cleared already, so the counts stay at 1 and 3 and still meet the marks;
    // only the stored flags hold the events back.
    press(kClearNext);
    EXPECT_EQ(hostCalls("sendRetention"), 1);
    EXPECT_EQ(hostCalls("sendEventToTenjin"), 1);

    // New marks: retention never again on this install, Tenjin for its new count.
    info->cpeStageId = 2;
    // Clearing section 2 makes 2 in the series and 4 over all, so both marks are met again.
    // Retention has one flag for good, while level_start_4 is a key not yet set.
    info->tenjinStageId = 4;
    press(kSheetNext);
    ASSERT_EQ(p->currentSection, 2);
    p->openClear();
    press(kClearNext);
    EXPECT_EQ(hostCalls("sendRetention"), 1);
    EXPECT_EQ(hostStrings("sendEventToTenjin"),
              (std::vector<std::string>{"level_start_3", "level_start_4"}));
}

TEST_F(PlayFlowTest, WatchedVideoAnswerCountsAsARightAnswerOnce) {
    loadStages({stage(0, 0, {tapSection(1), tapSection(2)})});
    Play* p = startPlay(0, 1);
    p->openMiss();
    press(kMissNext);
    press(kAnswer);
    ASSERT_EQ(hostCalls("confirmMessage"), 1);
    // Refers into the host's own record, so it must be read before the record grows or is cleared.
    // The lambda has to return a reference, which is why a missing call throws.
    const auto& confirm = [&]() -> const qm::RecordingHost::Call& {
        for (const auto& call : host()->calls())
            if (call.name == "confirmMessage") return call;
        throw std::runtime_error("no confirmation");
    }();
    EXPECT_EQ(confirm.args,
              (std::vector<qm::HostValue>{
                  std::string("動画を再生すると答えを見ることができます。動画を見ますか？"),
                  std::string("はい"), std::string("いいえ")}));
    EXPECT_EQ(hostCalls("showVideoReward"), 0);

    hostAnswers(NativeCallbacks::confirmPositive);
    EXPECT_EQ(hostCalls("showVideoReward"), 1);
    host()->clear();
    hostAnswers(NativeCallbacks::adstirSuccess);

    const auto screens = hostStrings("sendScreen");
    EXPECT_EQ(screens, (std::vector<std::string>{"動画で答え0-1", "正解0_1"}));
    // The retry screen's ad leaves with the retry screen.
    EXPECT_EQ(adCalls(), (std::vector<std::string>{"hide Retry", "hide Result", "show Result 20"}));
    EXPECT_EQ(count("RetryLayer"), 0);
    EXPECT_EQ(count("ClearLayer"), 1);
    EXPECT_EQ(status(0, 1), StageManager::Cleared);
    EXPECT_EQ(status(0, 2), StageManager::Open);
    // The yes and no listeners and both video listeners must be gone by now, or the repeated
    // answers below would still be heard.
    EXPECT_EQ(listeners(), 0);

    // Answers that come twice change nothing the second time.
    hostAnswers(NativeCallbacks::adstirSuccess);
    hostAnswers(NativeCallbacks::confirmPositive);
    EXPECT_EQ(count("ClearLayer"), 1);
    EXPECT_EQ(hostStrings("sendScreen").size(), 2u);
    EXPECT_EQ(hostCalls("showVideoReward"), 0);
}

TEST_F(PlayFlowTest, DeclinedOrFailedVideoLeavesTheRetryLayerUsable) {
    loadStages({stage(0, 0, {tapSection(1), tapSection(2)})});
    struct Case {
        const char* name;
        std::function<void()> answer;
    };
    const Case cases[] = {
        {"declined", [&] { hostAnswers(NativeCallbacks::confirmNegative); }},
        {"video failed",
         [&] {
             hostAnswers(NativeCallbacks::confirmPositive);
             hostAnswers(NativeCallbacks::adstirFailed);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Play* p = startPlay(0, 1);
        p->openMiss();
        press(kMissNext);
        // Cleared before the button, so the count of confirmations starts with this press and
        // reaches 2 at the second one.
        host()->clear();
        press(kAnswer);
        c.answer();
        EXPECT_EQ(count("RetryLayer"), 1);
        EXPECT_EQ(count("ClearLayer"), 0);
        EXPECT_EQ(status(0, 1), StageManager::Locked);
        EXPECT_TRUE(hostStrings("sendScreen").empty());
        EXPECT_EQ(listeners(), 0);

        // Still the retry screen: asking again works, and so does trying again.
        press(kAnswer);
        EXPECT_EQ(hostCalls("confirmMessage"), 2);
        hostAnswers(NativeCallbacks::confirmNegative);
        press(kAgain);
        EXPECT_EQ(count("RetryLayer"), 0);
        EXPECT_EQ(hostStrings("sendScreen"), std::vector<std::string>{"ステージ0_1"});
    }
}

TEST_F(PlayFlowTest, TrapFollowsEveryThirdResultAfterItsDelayWhenSwitchedOn) {
    loadStages({stage(0, 0, {tapSection(1), tapSection(2)})});
    for (bool trapOn : {true, false}) {
        SCOPED_TRACE(trapOn);
        auto* info = AppInfo::getInstance();
        info->trapCount = 3;
        info->trapOn = trapOn;
        info->trapTime = 2;
        auto* game = GameManager::getInstance();
        // The counter sits in GameManager and outlasts the scene; starting each pass at 0 puts the
        // traps at the third and sixth results.
        game->trapCounter = 0;
        Play* p = startPlay(0, 1);
        // The scene takes its delay from trapTime, which is therefore set before startPlay. The
        // steps of 1.9 and 0.2 seconds below lean on this value.
        ASSERT_FLOAT_EQ(p->trapDelay, 2);

        // Misses and clears count together.
        const std::vector<std::function<void()>> results = {
            [p] { p->openMiss(); },  [p] { p->openClear(); }, [p] { p->openMiss(); },
            [p] { p->openClear(); }, [p] { p->openMiss(); },  [p] { p->openClear(); }};
        std::vector<int> traps;
        int shown = 0;
        for (std::size_t i = 0; i < results.size(); ++i) {
            results[i]();
            Harness::advance(1.9);
            // None appears before its delay is up.
            EXPECT_EQ(count("TrapAd"), shown) << i;
            // 1.9 + 0.2 = 2.1 seconds, just past the delay of 2.
            Harness::advance(0.2);
            shown = count("TrapAd");
            traps.push_back(shown);
            // Starts over at every third result: 1, 2, 0, 1, 2, 0. It runs on even with the trap
            // switched off.
            EXPECT_EQ(game->trapCounter, static_cast<int>((i + 1) % 3)) << i;
        }
        if (trapOn) {
            // Nobody closes the traps, so the count adds up: one after the third result, two after
            // the sixth.
            EXPECT_EQ(traps, (std::vector<int>{0, 0, 1, 1, 1, 2}));
        } else {
            EXPECT_EQ(traps, (std::vector<int>{0, 0, 0, 0, 0, 0}));
        }
    }
}

TEST_F(PlayFlowTest, TrapLandsOverTheRetryLayerWhenTheMissButtonIsPressedEarly) {
    loadStages({stage(0, 0, {tapSection(1)})});
    auto* info = AppInfo::getInstance();
    info->trapCount = 1;
    info->trapOn = true;
    info->trapTime = 3;
    Play* p = startPlay(0, 1);
    p->openMiss();
    Harness::advance(0.5);
    press(kMissNext);
    ASSERT_EQ(count("RetryLayer"), 1);
    EXPECT_EQ(count("TrapAd"), 0);
    // 0.5 + 2.6 = 3.1 seconds, so the trap comes just after its delay of 3, with the retry layer
    // already up.
    Harness::advance(2.6);
    ASSERT_EQ(count("TrapAd"), 1);

    // On top of the retry layer, and nothing of it can be pressed through the trap.
    const auto& children = p->getChildren();
    // Later children are drawn on top, so a larger index means a higher layer; a class that is not
    // there gives -1.
    auto at = [&](const std::string& cls) {
        for (std::size_t i = 0; i < children.size(); ++i)
            if (children[i]->className() == cls) return static_cast<int>(i);
        return -1;
    };
    EXPECT_GT(at("TrapAd"), at("RetryLayer"));
    // The button is found and its place is touched, but the trap takes the touch, so the retry
    // layer stays.
    press(kAgain);
    EXPECT_EQ(count("RetryLayer"), 1);
}

TEST_F(PlayFlowTest, EverySecondMoveWaitsForAnInterstitial) {
    loadStages({stage(0, 0, {tapSection(1), tapSection(2)})});
    AppInfo::getInstance()->interstitialCount = 2;
    Play* p = startPlay(0, 1);

    // First move (to the retry layer): at once.
    p->openMiss();
    press(kMissNext);
    EXPECT_EQ(count("RetryLayer"), 1);
    EXPECT_EQ(hostCalls("showInterstitial"), 0);
    // Trying again does not count as a move; if it did, the interstitial would come here.
    press(kAgain);

    // Second move (to the answer sheet): the interstitial first; the clear layer waits.
    p->openClear();
    host()->clear();
    press(kClearNext);
    // The rectangles go down before the interstitial is asked for, so the two are not up together.
    EXPECT_EQ(adCalls(),
              (std::vector<std::string>{"hide Result", "hide Trap", "hide Trap", "interstitial"}));
    EXPECT_EQ(GameManager::getInstance()->interstitialCounter, 0);
    EXPECT_EQ(count("NextLayer"), 0);
    EXPECT_EQ(count("ClearLayer"), 1);

    // Sent without hostAnswers so that each of its two frames can be checked by itself.
    NativeCallbacks::didCloseInterstitial();
    Harness::step();
    EXPECT_EQ(count("NextLayer"), 0);  // handed on to the next frame
    Harness::step();
    EXPECT_EQ(count("NextLayer"), 1);
    EXPECT_EQ(count("ClearLayer"), 0);
    EXPECT_EQ(listeners(), 0);

    hostAnswers(NativeCallbacks::didCloseInterstitial);
    EXPECT_EQ(count("NextLayer"), 1);
}

TEST_F(PlayFlowTest, ButtonPressedAgainWhileTheInterstitialIsUpMovesOnlyOnce) {
    loadStages({stage(0, 0, {tapSection(1), tapSection(2)})});
    AppInfo::getInstance()->interstitialCount = 2;
    // One move is already counted, so the first press makes 2 and meets the mark; the counter then
    // starts again from 0, and the second press makes 1.
    GameManager::getInstance()->interstitialCounter = 1;
    Play* p = startPlay(0, 1);
    p->openClear();
    press(kClearNext);  // the interstitial
    press(kClearNext);  // the next move: at once
    EXPECT_EQ(count("NextLayer"), 1);
    // The close answers the first press, whose move has been overtaken by the second; one more
    // sheet here would cover the one already open.
    hostAnswers(NativeCallbacks::didCloseInterstitial);
    EXPECT_EQ(count("NextLayer"), 1);
}

TEST_F(PlayFlowTest, RectangleCallsOfAMissRetryRoundAndAClearNextRound) {
    loadStages({stage(0, 0, {tapSection(1), tapSection(2), tapSection(3)})});
    Play* p = startPlay(0, 1);
    host()->clear();
    p->openMiss();
    press(kMissNext);
    press(kAgain);
    EXPECT_EQ(adCalls(), (std::vector<std::string>{"show Result 20", "hide Result", "hide Trap",
                                                   "show Retry 20", "hide Retry"}));

    // This round's move is the interstitial one.
    AppInfo::getInstance()->interstitialCount = 2;
    host()->clear();
    p->openClear();
    // The miss button's move made the counter 1 under the mark of 1000, so this move makes 2.
    press(kClearNext);
    hostAnswers(NativeCallbacks::didCloseInterstitial);
    press(kSheetNext);
    EXPECT_EQ(adCalls(), (std::vector<std::string>{"show Result 20", "hide Result", "hide Trap",
                                                   "hide Trap", "interstitial"}));
    EXPECT_EQ(p->currentSection, 2);
}

TEST_F(PlayFlowTest, ShareSendsTheClearTextAndTheAnswerPictureInsideTheAssetsOnly) {
    // The file must exist: image/answer/../answer/ans.png leads to this same picture, so an empty
    // path in the second case shows that the name was refused, not that the file was missing.
    writeImage("image/answer/ans.png", 10, 10);
    AppInfo::getInstance()->shareLink = "https://example.invalid/q";
    struct Case {
        std::string answerImage;
        bool attached;
    };
    // The explanation text never names a picture; the answer picture's name does.
    for (const Case& c :
         {Case{"ans.png", true}, Case{"../answer/ans.png", false}, Case{"", false}}) {
        SCOPED_TRACE(c.answerImage);
        auto section = tapSection(1);
        section.answer = "ans.png";
        section.answerImage = c.answerImage;
        loadStages({stage(0, 0, {section, tapSection(2)})});
        Play* p = startPlay(0, 1);
        p->openClear();
        press(kClearNext);
        host()->clear();
        press(kSheetShare);
        press(kSheetShare);
        ASSERT_EQ(hostCalls("shareTwitter"), 2);
        const qm::RecordingHost::Call* share = nullptr;
        for (const auto& call : host()->calls())
            if (call.name == "shareTwitter" && !share) share = &call;
        ASSERT_NE(share, nullptr);
        const auto& call = *share;
        const std::string text = std::get<std::string>(call.args[0]);
        EXPECT_EQ(text, Utility::format(Localize::getString("share_text_clear"),
                                        std::string("第0話"), std::string()) +
                            "https://example.invalid/q");
        // The comparison above uses the same localized text on both sides and would hold even if
        // that text were empty; this line makes sure that the title is in it.
        EXPECT_NE(text.find("第0話"), std::string::npos);
        const std::string path = std::get<std::string>(call.args[1]);
        if (c.attached) {
            EXPECT_EQ(path, pictures_ + "image/answer/ans.png");
        } else {
            EXPECT_EQ(path, "");
        }
        EXPECT_EQ(count("NextLayer"), 1);
    }
}

TEST_F(PlayFlowTest, QuestionLayerOpensWithItsFlagsAndItsBackLeavesForTheStageList) {
    loadStages({stage(0, 1, {tapSection(1)})});
    Play* p = startPlay(0, 1);
    p->openQuestion(false, true, true);
    auto found =
        NodeQuery::findAll(scene(), [](qm::Node* n) { return n->className() == "QuestionLayer"; });
    // startPlay opens one question panel itself and the call above adds one; the last found is the
    // new one.
    ASSERT_EQ(found.size(), 2u);
    auto* question = dynamic_cast<QuestionLayer*>(found.back());
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->skipScript);
    EXPECT_EQ(question->getParent(), p);
    EXPECT_EQ(question->getBoundingBox().size, qm::Size(640, 1136));
    // A panel of 640 by 1136 centred at (320, 568) has its corner at (0, 0), so it covers the
    // whole screen.
    EXPECT_EQ(question->getBoundingBox().origin, qm::Vec2(0, 0));
    question->backCallback();
    Harness::advance(1);
    EXPECT_EQ(runningLayerClass(), "StageSelect");
}

TEST_F(PlayFlowTest, TheEndOfAnEpiloguesStoryLeavesForTheStageList) {
    loadStages({stage(0, 0, {tapSection(1)})});
    Play* p = startPlay(0, 1);
    auto* question = dynamic_cast<QuestionLayer*>(NodeQuery::findByClass(p, "QuestionLayer"));
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(question->storyEndCallback);
    question->storyEndCallback();
    Harness::advance(1);
    EXPECT_EQ(runningLayerClass(), "StageSelect");
}

// --- leaving the scene, and the half second before a verdict ---

constexpr const char* kRetryList = "result/retry/btn_list.png";

// Closes the question panel (it swallows every touch) and taps the picture at `inPicture`.
void tapPicture(Play* p, qm::Vec2 inPicture) {
    p->removeChild(NodeQuery::findByClass(p, "QuestionLayer"));
    // The point is given in the picture's own coordinates, so it holds wherever the picture is
    // placed. (300, 400) is the middle of the 600 by 800 picture and of tapSection's default
    // answer area.
    Harness::tap(p->illustSprite->convertToWorldSpace(inPicture));
}

TEST_F(PlayFlowTest, HeaderButtonsTakeNoTouchBetweenAnAcceptedTapAndItsVerdict) {
    loadStages({stage(0, 0, {tapSection(1), tapSection(2)})});
    for (const char* button : {"play/btn_back.png", "play/btn_hint.png", "play/btn_question.png",
                               "play/btn_config.png"}) {
        SCOPED_TRACE(button);
        Play* p = startPlay(0, 1);
        host()->clear();
        audio().calls.clear();
        tapPicture(p, {300, 400});
        press(button);
        Harness::advance(0.6);
        // Only the verdict's own screen came up, on the play scene that is still running.
        ASSERT_EQ(runningLayerClass(), "Play");
        // No tap sound means that the button itself took no touch, not merely that its layer
        // failed to appear.
        EXPECT_EQ(plays("tap.mp3"), 0);
        EXPECT_EQ(count("ClearLayer"), 1);
        for (const char* popup : {"HintDialogLayer", "ConfigLayer", "QuestionLayer"})
            EXPECT_EQ(count(popup), 0) << popup;
        EXPECT_EQ(adCalls(), std::vector<std::string>{"show Result 20"});

        // Once the verdict is in, the header works again.
        p->removeChild(NodeQuery::findByClass(p, "ClearLayer"));
        press("play/btn_hint.png");
        EXPECT_EQ(count("HintDialogLayer"), 1);
    }
}

TEST_F(PlayFlowTest, NothingTheSceneAskedForActsOnceItsFadeOutHasBegun) {
    loadStages({stage(0, 0, {tapSection(1), tapSection(2)})});
    auto* info = AppInfo::getInstance();
    const auto hostSawNothing = [&] {
        EXPECT_EQ(adCalls(), std::vector<std::string>{});
        EXPECT_EQ(hostStrings("sendScreen"), std::vector<std::string>{});
        // Compares with Open, so the section must be set to Open before; a late verdict would turn
        // it to Cleared.
        EXPECT_EQ(status(0, 1), StageManager::Open);
    };

    // A trap that comes due while the scene fades to the stage list.
    info->trapCount = 1;
    info->trapOn = true;
    info->trapTime = 0.6;
    Play* p = startPlay(0, 1);
    p->openMiss();
    press(kMissNext);
    press(kRetryList);
    host()->clear();
    Harness::advance(1);
    ASSERT_EQ(runningLayerClass(), "StageSelect");
    EXPECT_EQ(count("TrapAd"), 0);
    EXPECT_EQ(hostCalls("showRectangle"), 0);
    // The later parts open the miss layer too and want no trap among their calls.
    info->trapOn = false;

    // A verdict still on its way when the scene starts to leave (however it leaves).
    setStatus(0, 1, StageManager::Open);
    p = startPlay(0, 1);
    tapPicture(p, {300, 400});
    // Leaves through the director and not through a button of the scene, so the pending verdict
    // has to be stopped by the change of scene itself.
    director().replaceSceneWithFade(StageSelect::createScene(0), 0.5);
    host()->clear();
    Harness::advance(1);
    hostSawNothing();

    // A host answer that arrives during the fade, and one the next play scene waits for: the
    // listener the first scene left behind neither acts nor takes the second one's answer.
    p = startPlay(0, 1);
    p->openMiss();
    press(kMissNext);
    press(kAnswer);
    hostAnswers(NativeCallbacks::confirmPositive);
    ASSERT_EQ(hostCalls("showVideoReward"), 1);
    press(kRetryList);
    host()->clear();
    hostAnswers(NativeCallbacks::adstirSuccess);
    Harness::advance(1);
    hostSawNothing();
    EXPECT_EQ(listeners(), 0);

    p = startPlay(0, 1);
    p->openMiss();
    press(kMissNext);
    press(kAnswer);
    hostAnswers(NativeCallbacks::confirmPositive);
    press(kRetryList);  // leaves while the video plays
    // The new scene starts at once, so the listener left by the first one could still be there
    // when the video's answer arrives.
    p = startPlay(0, 1);
    p->openMiss();
    press(kMissNext);
    press(kAnswer);
    hostAnswers(NativeCallbacks::confirmPositive);
    hostAnswers(NativeCallbacks::adstirSuccess);
    // Exactly one clear layer in the running scene, and the status below, show that the answer
    // reached the scene that asked for it.
    EXPECT_EQ(count("ClearLayer"), 1);
    EXPECT_EQ(status(0, 1), StageManager::Cleared);
}

}  // namespace
