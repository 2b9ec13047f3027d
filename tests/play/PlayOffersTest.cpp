// The play scene's offers: bonus hints, the questionnaire, video and share offers with their
// confirmations, the settings popup's share and sound switch, and the review request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventDispatcher.hpp"
#include "engine/nodes/ImageButton.hpp"
#include "engine/text/Label.hpp"
#include "host/NativeCallbacks.hpp"
#include "host/NativeManager.hpp"
#include "play/ConfigLayer.hpp"
#include "questionnaire/QandALayer.hpp"
#include "tests/play/PlayFixture.hpp"
#include "util/Utility.hpp"

using namespace playtest;
using qm::testing::Harness;
using qm::testing::NodeQuery;

namespace {

constexpr const char* kSee = "popup/btn_hint_see.png";
constexpr const char* kClose = "popup/btn_close.png";
// The fixture stores this as the share link, and the share tests expect it at the end of the
// shared text.
constexpr const char* kLink = "https://quillmark.example/app";

// Offer tests run a whole chain: the hint dialog is opened and accepted, the host's reply is then
// delivered through hostAnswers, and the outcome is read from the layer counts, the host's call
// log and the saved hint state. Neither a "yes" nor a "no" arrives by itself, so a test has to
// send it.
class PlayOffersTest : public PlayTest {
protected:
    // A fixture is built anew for each test, so all start with these stages: five hinted sections
    // in stage 0 and one section in stage 1, which lies in the second series for the colour test.
    PlayOffersTest() {
        rectanglesThroughAdMob();
        auto* info = AppInfo::getInstance();
        info->shareLink = kLink;
        std::vector<StageManager::SectionData> sections;
        for (int id = 1; id <= 5; ++id) {
            sections.push_back(tapSection(id));
            sections.back().hint = "ヒント" + std::to_string(id);
        }
        loadStages({stage(0, 0, sections), stage(1, 1, {tapSection(1)})});
    }
    // Turns the host's rectangle calls into short words in call order and skips the rest. The
    // first argument indexes the table, so the table must keep the order of the place numbers: 0
    // with showRectangle gives "show Hint".
    std::vector<std::string> adCalls() {
        static const char* places[] = {"Hint", "Trap", "Retry", "Result", "Config"};
        std::vector<std::string> out;
        for (const auto& call : host()->calls()) {
            if (call.name != "showRectangle" && call.name != "hideRectangle") continue;
            const std::string place = places[std::get<int>(call.args[0])];
            out.push_back(call.name == "showRectangle" ? "show " + place : "hide " + place);
        }
        return out;
    }
    // Sums the listeners for both confirmation answers and both video results. Zero means that an
    // answered offer has left nothing behind to react to a later reply. The names must match the
    // registered ones letter for letter.
    int listeners() {
        int n = 0;
        for (const char* name : {"confirm_positive", "confirm_negative", "adstir_callback_sccess",
                                 "adstir_callback_failed"})
            n += te_.engine().events().customListenerCount(name);
        return n;
    }
    // Plays section `sectionId` of stage 0 and accepts the hint dialog there.
    Play* acceptHintOffer(int sectionId) {
        Play* p = startPlay(0, sectionId);
        p->openHintDialog();
        Harness::step();
        press(kSee);
        return p;
    }
    // Three is the number of bonus hints, so the next accepted dialog leads to a real offer.
    void useUpBonusHints() {
        for (int i = 0; i < 3; ++i) GameManager::incrementHintCheckCount();
    }
    static void giveQuestions() { AppInfo::getInstance()->qaList = {{"好き？", "はい", "いいえ"}}; }
};

TEST_F(PlayOffersTest, FirstThreeAcceptedOffersAreBonusHintsWithoutAnyQuestion) {
    for (int sectionId = 1; sectionId <= 3; ++sectionId) {
        SCOPED_TRACE(sectionId);
        acceptHintOffer(sectionId);
        EXPECT_EQ(count("HintDialogLayer"), 0);
        EXPECT_EQ(count("HintLayer"), 1);
        EXPECT_TRUE(GameManager::isCheckHint(0, sectionId));
        EXPECT_EQ(GameManager::getHintCheckCount(), sectionId);
        EXPECT_EQ(hostStrings("sendScreen").back(), "ボーナスヒント0_" + std::to_string(sectionId));
    }
    EXPECT_EQ(hostCalls("confirmMessage"), 0);
    // The default is 0, so a count that was never saved fails here.
    EXPECT_EQ(te_.engine().settings().getInt("CheckHintCount", 0), 3);

    // An unlocked hint opens at once: no dialog, no rectangle, the count untouched.
    host()->clear();
    // Section 2 was unlocked in the loop above; clearing the log first keeps that loop's
    // rectangles out of the check.
    Play* p = startPlay(0, 2);
    p->openHintDialog();
    EXPECT_EQ(count("HintDialogLayer"), 0);
    EXPECT_EQ(count("HintLayer"), 1);
    EXPECT_NE(NodeQuery::findTopmostVisible(scene(), "ヒント2"), nullptr);
    EXPECT_TRUE(adCalls().empty());
    EXPECT_EQ(GameManager::getHintCheckCount(), 3);
}

TEST_F(PlayOffersTest, AfterTheBonusHintsTheOfferIsChosenAnewAtEveryAcceptance) {
    struct Case {
        const char* name;
        int questionNum;
        bool questions;
        bool videoReady;
        const char* message;
    };
    // The order is questionnaire, video, share. A questionnaire needs both a questionNum above 0
    // and a filled list: the second row takes away the list, the third the number, and both fall
    // to the video. The last row has neither number nor video.
    const Case cases[] = {
        {"questionnaire wins over a ready video", 2, true, true, "qa_hint"},
        {"no questions to ask: the video", 2, false, true, "movie_hint"},
        {"questionnaire off: the video", 0, true, true, "movie_hint"},
        {"no video ready: the share", 0, true, false, "share_hint"},
    };
    useUpBonusHints();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppInfo::getInstance()->questionNum = c.questionNum;
        // AppInfo outlives a round, so questions given to the previous case have to go first.
        AppInfo::getInstance()->qaList.clear();
        if (c.questions) giveQuestions();
        host()->setAnswer("isReadyVideo", c.videoReady);
        // Only the log is emptied: the video answer set above must survive, as the movie rows
        // depend on it.
        host()->clear();
        acceptHintOffer(4);
        ASSERT_EQ(hostStrings("confirmMessage"),
                  std::vector<std::string>{Localize::getString(c.message)});
        // The confirmation must be the last host call, which also means that the hint rectangle is
        // hidden before the question is asked.
        const auto& args = host()->calls().back().args;
        EXPECT_EQ(std::get<std::string>(args[1]), Localize::getString("yes"));
        EXPECT_EQ(std::get<std::string>(args[2]), Localize::getString("no"));
        EXPECT_EQ(adCalls(), (std::vector<std::string>{"show Hint", "hide Hint"}));
        EXPECT_EQ(count("HintLayer"), 0);
        hostAnswers(NativeCallbacks::confirmNegative);
        // A "no" must also take off the listener for "yes", or an old offer could react to a later
        // round's answer.
        EXPECT_EQ(listeners(), 0);
        // A "no" pays nothing and opens nothing.
        EXPECT_EQ(count("HintLayer") + count("QandALayer"), 0);
        EXPECT_FALSE(GameManager::isCheckHint(0, 4));
        EXPECT_EQ(hostCalls("showVideoReward") + hostCalls("shareTwitter"), 0);
        // A refusal leaves the count at 3, so one useUpBonusHints before the loop serves all four
        // cases.
        EXPECT_EQ(GameManager::getHintCheckCount(), 3);
    }
}

TEST_F(PlayOffersTest, ConfirmedQuestionnaireOpensTheHintWhenItIsDone) {
    useUpBonusHints();
    AppInfo::getInstance()->questionNum = 1;
    giveQuestions();
    acceptHintOffer(4);
    hostAnswers(NativeCallbacks::confirmPositive);
    ASSERT_EQ(count("QandALayer"), 1);
    EXPECT_FALSE(GameManager::isCheckHint(0, 4));

    press("qa/btn_qa.png");
    host()->clear();
    press("qa/btn_end.png");
    EXPECT_EQ(count("QandALayer"), 0);
    EXPECT_EQ(count("HintLayer"), 1);
    EXPECT_TRUE(GameManager::isCheckHint(0, 4));
    // The questionnaire's rectangle does not stay over the hint.
    EXPECT_EQ(adCalls(), std::vector<std::string>{"hide Result"});
    EXPECT_EQ(GameManager::getHintCheckCount(), 3);
}

TEST_F(PlayOffersTest, VideoHintOpensOnlyAfterAWatchedVideo) {
    useUpBonusHints();
    host()->setAnswer("isReadyVideo", true);
    // The failed video comes first: after a watched one the hint is unlocked, and openHintDialog
    // would open it directly with no offer to accept.
    for (bool watched : {false, true}) {
        SCOPED_TRACE(watched);
        acceptHintOffer(4);
        hostAnswers(NativeCallbacks::confirmPositive);
        // The log is not cleared between rounds, so the total is 1 and then 2.
        EXPECT_EQ(hostCalls("showVideoReward"), watched ? 2 : 1);
        hostAnswers(watched ? NativeCallbacks::adstirSuccess : NativeCallbacks::adstirFailed);
        EXPECT_EQ(listeners(), 0);
        EXPECT_EQ(count("HintLayer"), watched ? 1 : 0);
        EXPECT_EQ(GameManager::isCheckHint(0, 4), watched);
        EXPECT_EQ(hostStrings("sendScreen").back(), watched ? "動画ヒント0-4" : "ステージ0_4");
    }
}

TEST_F(PlayOffersTest, ShareHintSharesTheStagePictureAndOpensWhateverTheShareDid) {
    useUpBonusHints();
    acceptHintOffer(5);
    hostAnswers(NativeCallbacks::confirmPositive);
    ASSERT_EQ(hostCalls("shareTwitter"), 1);
    const auto& share = *std::find_if(host()->calls().begin(), host()->calls().end(),
                                      [](const auto& call) { return call.name == "shareTwitter"; });
    // The text is the template filled with "第0話" and an empty string, followed by the link.
    EXPECT_EQ(std::get<std::string>(share.args[0]),
              Utility::format(Localize::getString("share_text_miss"), "第0話", "") + kLink);
    const std::string image = std::get<std::string>(share.args[1]);
    EXPECT_EQ(image, pictures_ + "image/0/illust/pic600x800.png");
    // The host returns before the share is done; the hint opens on the next frame.
    EXPECT_EQ(count("HintLayer"), 1);
    EXPECT_TRUE(GameManager::isCheckHint(0, 5));
    EXPECT_EQ(GameManager::getHintCheckCount(), 3);
}

TEST_F(PlayOffersTest, CloseButtonOnlyHidesTheHintRectangleAndTheDialogKeepsTouches) {
    Play* p = startPlay(0, 1);
    Harness::advance(1);
    p->openHintDialog();
    Harness::step();
    EXPECT_EQ(count("HintDialogLayer"), 1);
    // The settings button under the dialog can't be reached.
    Harness::tap(centreOf(p->configButton.get()));
    EXPECT_EQ(count("ConfigLayer"), 0);

    press(kClose);
    EXPECT_EQ(count("HintDialogLayer"), 0);
    EXPECT_EQ(count("HintLayer"), 0);
    EXPECT_EQ(adCalls(), (std::vector<std::string>{"show Hint", "hide Hint"}));
    EXPECT_EQ(GameManager::getHintCheckCount(), 0);
    EXPECT_FALSE(GameManager::isCheckHint(0, 1));
    EXPECT_EQ(hostCalls("confirmMessage"), 0);
}

TEST_F(PlayOffersTest, SoundSwitchGoesBothWaysWithItsImagesAndItsTapSound) {
    struct Case {
        bool soundOn;
        const char* before;
        const char* after;
        int taps;
        int musicStops;
    };
    // The tap sound depends on the state before the press. Switching off still plays it once and
    // stops the music; switching on is silent and stops nothing.
    const Case cases[] = {
        {true, "image/0/popup/btn_music_on.png", "image/0/popup/btn_music_off.png", 1, 1},
        {false, "image/0/popup/btn_music_off.png", "image/0/popup/btn_music_on.png", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.soundOn);
        GameManager::setSoundEnable(c.soundOn);
        Play* p = startPlay(0, 1);
        p->openConfig();
        Harness::step();
        ASSERT_NE(NodeQuery::findTopmostVisible(scene(), c.before), nullptr);
        audio().calls.clear();
        press(c.before);
        EXPECT_EQ(plays("tap.mp3"), c.taps);
        // The old state is passed as the default, so a setting that was never written reads as
        // unchanged and fails.
        EXPECT_EQ(te_.engine().settings().getBool("SoundEnable", c.soundOn), !c.soundOn);
        EXPECT_EQ(std::count(audio().calls.begin(), audio().calls.end(), "stopBackgroundMusic"),
                  c.musicStops);
        EXPECT_EQ(NodeQuery::findTopmostVisible(scene(), c.before), nullptr);
        EXPECT_NE(NodeQuery::findTopmostVisible(scene(), c.after), nullptr);
        EXPECT_EQ(count("ConfigLayer"), 1);
    }
}

TEST_F(PlayOffersTest, SettingsShareStaysUpAndCloseHidesTheConfigRectangle) {
    Play* p = startPlay(0, 1);
    host()->clear();
    p->openConfig();
    Harness::step();
    press("popup/btn_share.png");
    press("popup/btn_share.png");
    const auto shared = hostStrings("shareTwitter");
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_EQ(shared[0], Localize::getString("share_text_config") + kLink);
    EXPECT_EQ(count("ConfigLayer"), 1);

    press(kClose);
    EXPECT_EQ(count("ConfigLayer"), 0);
    EXPECT_EQ(adCalls(), (std::vector<std::string>{"show Config", "hide Config"}));
}

// Adds a view of the review panel, found by its background picture, and of the flag that keeps the
// requests coming.
class ReviewDialogTest : public PlayOffersTest {
protected:
    qm::Node* panel() { return NodeQuery::findTopmostVisible(scene(), "review/bg_review.png"); }
    static bool wantsReview() { return GameManager::notWriteReview(); }
};

TEST_F(ReviewDialogTest, NoThanksShrinksThePanelAwayAndKeepsAsking) {
    Play* p = startPlay(0, 1);
    p->showReviewDialog("レビューしてね", {});
    ASSERT_NE(panel(), nullptr);
    // The panel grows from a tenth to full size within 0.2 s, so the tests wait that long before
    // they press a button.
    EXPECT_FLOAT_EQ(panel()->getScale(), 0.1f);
    Harness::advance(0.2);
    EXPECT_FLOAT_EQ(panel()->getScale(), 1.0f);
    // Back and settings are locked while the panel is up, hint and question are not.
    EXPECT_FALSE(p->backButton->isEnabled());
    EXPECT_FALSE(p->configButton->isEnabled());
    EXPECT_TRUE(p->hintButton->isEnabled());
    EXPECT_TRUE(p->questionButton->isEnabled());

    const int taps = plays("tap.mp3");
    press("review/btn_nothanks.png");
    EXPECT_NE(panel(), nullptr);  // still shrinking
    Harness::advance(0.2);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(plays("tap.mp3"), taps);
    EXPECT_TRUE(p->backButton->isEnabled());
    EXPECT_TRUE(p->configButton->isEnabled());
    EXPECT_TRUE(wantsReview());
    EXPECT_EQ(hostCalls("openURL"), 0);
}

TEST_F(ReviewDialogTest, ReviewOpensOnlyAWebAddressAndStopsTheRequests) {
    struct Case {
        const char* link;
        bool opened;
    };
    const Case cases[] = {
        {kLink, true},
        {"HTTP://quillmark.example/", true},
        {"", false},
        {"javascript:alert(1)", false},
        {"file:///data/data.json", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        // The previous round's press set this to false, so it is put back before the next.
        te_.engine().settings().setBool("notWriteReview", true);
        AppInfo::getInstance()->shareLink = c.link;
        host()->clear();
        Play* p = startPlay(0, 1);
        int reviews = 0;
        p->showReviewDialog("レビューしてね", [&] { ++reviews; });
        Harness::advance(0.2);
        press("review/btn_review.png");
        EXPECT_EQ(reviews, 1);
        EXPECT_EQ(panel(), nullptr);  // at once
        EXPECT_EQ(hostStrings("openURL"),
                  c.opened ? std::vector<std::string>{c.link} : std::vector<std::string>{});
        EXPECT_TRUE(p->backButton->isEnabled());
        EXPECT_TRUE(p->configButton->isEnabled());
        EXPECT_FALSE(wantsReview());
    }
}

TEST_F(ReviewDialogTest, MessageIsWhiteInTheSecondSeriesAndDarkGreyElsewhere) {
    for (auto [stageId, colour] :
         {std::pair{0, qm::Color4B{60, 60, 60, 255}}, {1, qm::Color4B{255, 255, 255, 255}}}) {
        SCOPED_TRACE(stageId);
        Play* p = startPlay(stageId, 1);
        p->showReviewDialog("レビューしてね", {});
        auto* label =
            dynamic_cast<qm::Label*>(NodeQuery::findTopmostVisible(scene(), "レビューしてね"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getTextColor(), colour);
        EXPECT_EQ(label->getDimensions(), qm::Size(400, 200));
        EXPECT_FLOAT_EQ(label->getLineHeight(), 35);
    }
}

TEST_F(ReviewDialogTest, RequestComesEveryTenthSetUpUntilTheReviewButtonIsPressed) {
    Play* p = startPlay(0, 1);  // set-up 1
    std::vector<int> shownAt;
    for (int setUp = 2; setUp <= 30; ++setUp) {
        p->setIllust(0, 1, true);
        Harness::step();
        if (!panel()) continue;
        shownAt.push_back(setUp);
        Harness::advance(0.2);
        // "No thanks" at 10 keeps the requests, so one comes at 20; the review button there ends
        // them and 30 stays empty.
        press(setUp == 10 ? "review/btn_nothanks.png" : "review/btn_review.png");
        // Lets the shrinking panel go before the next set-up, where it would be taken for a new
        // request.
        Harness::advance(0.2);
    }
    EXPECT_EQ(shownAt, (std::vector<int>{10, 20}));
}

}  // namespace
