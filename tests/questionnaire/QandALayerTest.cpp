// The questionnaire: its pages from question to cushion to the end button, the trap pacing
// that runs across questionnaires, and the buttons locked until the trap is up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/nodes/ImageButton.hpp"
#include "engine/nodes/Scene.hpp"
#include "engine/nodes/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "questionnaire/QandALayer.hpp"
#include "tests/play/PlayFixture.hpp"

using namespace playtest;
using qm::testing::Harness;
using qm::testing::NodeQuery;

namespace {

// Drives the questionnaire layer through harness taps and reads its labels and buttons back. Most
// tests call open(), which puts a new layer on a fresh scene, then go from question to cushion
// with press(), or let answerAll() play to the end button. The settings sit in the AppInfo
// singleton and the trap counter in GameManager, so both outlast a layer, and a test sets them
// before open(). The two tests about the drawn question and the empty list call create() directly.
constexpr const char* kThanks = "アンケートにご協力いただき\nありがとうございました！";

class QandALayerTest : public PlayTest {
protected:
    QandALayerTest() {
        auto* info = AppInfo::getInstance();
        info->rectangleOn = true;
        info->adIdPool.rebuild(1, 0, 0);
        info->trapIdPool.rebuild(1, 0, 0);
        // Three strings an entry: the question, then the answer the first button shows. That is
        // why the page test accepts either 大好き or 朝 there, whichever question was drawn.
        info->qaList = {{"推理小説は好き？", "大好き", "あまり"}, {"朝型？", "朝", "夜"}};
        info->qaTrapCount = 1000;  // no trap unless a test asks for one
    }
    // A questionnaire over a fresh scene; `done` counts its completions.
    QandALayer* open() {
        auto layer = QandALayer::create([this] {
            ++done;
            // The callback runs at completion, long after open() has stored the pointer. No parent
            // at that moment means the layer left the scene before it reported the end. The null
            // check covers a call before the first open() has stored anything.
            removedBeforeCompletion = current && !current->getParent();
        });
        // An EXPECT because googletest's ASSERT macros return without a value and do not compile
        // in a function that returns a pointer.
        EXPECT_NE(layer, nullptr);
        auto scene = qm::Scene::create();
        scene->addChild(layer);
        Harness::runScene(scene);
        Harness::step();
        current = layer.get();
        return current;
    }
    // Requires visibility first, so that a tap at a hidden button cannot pass for a press. A
    // failed ASSERT leaves only this helper, not the calling test. The step after the tap matters
    // too: a trap that is due comes up during that step, not during the tap.
    void press(qm::ImageButton* button) {
        ASSERT_TRUE(button->isEffectivelyVisible());
        Harness::tap(centreOf(button));
        Harness::step();
    }
    // Searches below the layer, so a trap attached elsewhere in the scene would not be found.
    bool trapUp() { return NodeQuery::findByClass(current, "TrapAd") != nullptr; }
    void closeTrap() {
        ASSERT_TRUE(Harness::tapOn("0/popup/btn_close.png"));
        Harness::step();
    }
    // Answers the questions of the open questionnaire and ends it; for each cushion, whether a
    // trap came over it.
    std::vector<bool> answerAll() {
        std::vector<bool> traps;
        // Runs until a cushion shows the end button, so the result has one entry per page: three
        // for a questionNum of 3, one for 1. The trap is looked for straight after the answer and
        // closed before next or end is pressed, because it covers both.
        for (;;) {
            // The second answer here and the first in the page test, so both buttons get used.
            press(current->secondAnswerButton.get());
            traps.push_back(trapUp());
            if (traps.back()) closeTrap();
            if (current->endButton->isVisible()) break;
            press(current->nextButton.get());
        }
        press(current->endButton.get());
        return traps;
    }

    // Not an owner: the shared pointer in open() is local, and nothing in the fixture keeps the
    // layer alive once the scene lets it go.
    QandALayer* current = nullptr;
    int done = 0;
    bool removedBeforeCompletion = false;
};

TEST_F(QandALayerTest, PagesRunFromQuestionToCushionAndEndAfterTheConfiguredNumber) {
    for (int questionNum : {3, 1, 0}) {
        SCOPED_TRACE(questionNum);
        AppInfo::getInstance()->questionNum = questionNum;
        // Forgets the host calls of the previous round, so the showRectangle count below belongs
        // to this one.
        host()->clear();
        done = 0;
        QandALayer* q = open();
        // Zero questions still give one page: max(0, 1) is 1, while the count label prints the
        // configured number as it is and reads "1/0".
        const int pages = std::max(questionNum, 1);
        for (int page = 1; page <= pages; ++page) {
            EXPECT_EQ(q->titleLabel->getString(), "アンケート");
            EXPECT_EQ(q->countLabel->getString(),
                      std::to_string(page) + "/" + std::to_string(questionNum));
            EXPECT_TRUE(q->countPlate->isVisible());
            EXPECT_FALSE(q->nextButton->isVisible());
            EXPECT_FALSE(q->endButton->isVisible());
            // Copied before the press, since the cushion must repeat this answer in the question
            // label.
            const std::string answer = q->firstAnswerButton->getName();
            EXPECT_EQ(q->firstAnswerButton->getTitleText(), answer);
            EXPECT_TRUE(answer == "大好き" || answer == "朝") << answer;

            press(q->firstAnswerButton.get());
            EXPECT_EQ(q->titleLabel->getString(), "回答結果");
            EXPECT_EQ(q->questionLabel->getString(), answer);
            EXPECT_FALSE(q->firstAnswerButton->isVisible());
            EXPECT_FALSE(q->countPlate->isVisible());
            const bool last = page == pages;
            EXPECT_EQ(q->nextButton->isVisible(), !last);
            EXPECT_EQ(q->endButton->isVisible(), last);
            EXPECT_EQ(q->resultLabel->getString(), last ? kThanks : "次の質問をお答えください！");
            if (!last) press(q->nextButton.get());
        }
        // One rectangle per page, not one per questionnaire; the fixture switched rectangleOn on.
        EXPECT_EQ(hostCalls("showRectangle"), pages);
        // Reaching the last cushion completes nothing; the callback waits for the end button.
        EXPECT_EQ(done, 0);
        press(q->endButton.get());
        EXPECT_EQ(done, 1);
        EXPECT_TRUE(removedBeforeCompletion);
    }
}

TEST_F(QandALayerTest, TrapPacingCarriesOverFromOneQuestionnaireToTheNext) {
    struct Case {
        const char* name;
        int qaTrapCount;
        bool trapOn;
        std::vector<bool> first, second;
    };
    // With a count of 2 the counter goes 1, 2 (trap, back to 0), 1 over the first three cushions.
    // The single cushion of the second questionnaire makes it 2 again, so its trap appears only if
    // the counter survived the change of layer.
    const std::vector<Case> cases = {
        {"every second cushion", 2, true, {false, true, false}, {true}},
        {"switch off", 2, false, {false, false, false}, {false}},
        {"zero: every cushion", 0, true, {true, true, true}, {true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameManager::getInstance()->qaTrapCounter = 0;
        done = 0;
        auto* info = AppInfo::getInstance();
        info->qaTrapCount = c.qaTrapCount;
        info->trapOn = c.trapOn;
        info->questionNum = 3;
        open();
        EXPECT_EQ(answerAll(), c.first);
        info->questionNum = 1;
        open();
        EXPECT_EQ(answerAll(), c.second);
        // The counter went back to zero at the last trap decision, with or without a trap.
        EXPECT_EQ(GameManager::getInstance()->qaTrapCounter, 0);
        EXPECT_EQ(done, 2);
    }
}

TEST_F(QandALayerTest, ButtonsLeavingTheCushionWaitForTheTrap) {
    auto* info = AppInfo::getInstance();
    info->qaTrapCount = 1;
    info->trapOn = true;
    info->questionNum = 2;
    QandALayer* q = open();
    // A bare tap instead of press(), whose step would already bring the trap up.
    Harness::tap(centreOf(q->firstAnswerButton.get()));
    // Before the trap lands the next button ignores the finger.
    EXPECT_FALSE(trapUp());
    EXPECT_FALSE(q->nextButton->isEnabled());
    Harness::tap(centreOf(q->nextButton.get()));
    EXPECT_EQ(q->titleLabel->getString(), "回答結果");
    Harness::step();
    EXPECT_TRUE(trapUp());
    EXPECT_TRUE(q->nextButton->isEnabled());
    EXPECT_TRUE(q->endButton->isEnabled());
    // The trap covers the cushion: a press there reaches nothing until it is closed.
    Harness::tap(centreOf(q->nextButton.get()));
    EXPECT_EQ(q->titleLabel->getString(), "回答結果");
    closeTrap();
    press(q->nextButton.get());
    EXPECT_EQ(q->titleLabel->getString(), "アンケート");
}

TEST(QandALayerPickTest, QuestionsComeFromTheGeneratorSeededAtStartNotFromTheClock) {
    // An ordinary launch: no seed given. Two questionnaires opened within the same second
    // must not start over from the same clock seed.
    GameTestState::reset();
    auto options = GameTestState::withGraphics();
    options.seed = std::nullopt;
    qm::testing::TestEngine te(options);
    auto* info = AppInfo::getInstance();
    info->questionNum = 3;
    // A long list, so that a wrongly drawn index rarely shows the expected question by luck.
    for (int i = 0; i < 20; ++i)
        info->qaList.push_back({"問" + std::to_string(i), "はい", "いいえ"});

    std::srand(42);
    // Records the first two numbers of seed 42; seeding again below lets the layer draw from the
    // same sequence.
    const int pick = std::rand();
    const int after = std::rand();
    std::srand(42);
    auto layer = QandALayer::create([] {});
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->questionLabel->getString(),
              info->qaList[static_cast<std::size_t>(pick) % info->qaList.size()].mes);
    // The next number is the second recorded one, so create() took exactly one and did not reseed.
    EXPECT_EQ(std::rand(), after);
    // Dropped by hand, as at scope exit it would go only after the game state has been reset.
    layer.reset();
    GameTestState::reset();
}

TEST_F(QandALayerTest, WithoutQuestionsThereIsNoQuestionnaire) {
    AppInfo::getInstance()->qaList.clear();
    AppInfo::getInstance()->questionNum = 2;
    // An empty list gives null even with questionNum at 2, so a caller has to check the result.
    EXPECT_EQ(QandALayer::create([] {}), nullptr);
}

}  // namespace
