// The play scene's frame: header counter, marker row, section set-up and the right-answer rule.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/nodes/ImageButton.hpp"
#include "engine/nodes/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "layers/IllustSprite.hpp"
#include "layers/QuestionLayer.hpp"
#include "tests/play/PlayFixture.hpp"

using namespace playtest;
using qm::Vec2;
using qm::testing::Harness;
using qm::testing::NodeQuery;

namespace {
std::vector<StageManager::SectionData> tapSections(int count) {
    std::vector<StageManager::SectionData> sections;
    for (int k = 1; k <= count; ++k) sections.push_back(tapSection(k));
    return sections;
}

// Searches direct children only and returns the first label, or null when there is none. The
// colour checks use the result without testing it, so they rely on a numbered marker.
qm::Label* numberOf(qm::Sprite* marker) {
    for (const auto& child : marker->getChildren())
        if (auto* label = dynamic_cast<qm::Label*>(child.get())) return label;
    return nullptr;
}
}  // namespace

// The tests load stages, enter a section with startPlay, then read the Play node's own fields or
// call setIllust to move on within the same scene.
class PlayFrameTest : public PlayTest {};

TEST_F(PlayFrameTest, MarkersSitCentredWithTheirFixedGaps) {
    // Row n - 1 holds the n - 1 clear spaces between n markers, left to right, without the marker
    // widths: five markers are set 3, 2, 2 and 3 apart.
    const std::vector<std::vector<float>> gaps = {{}, {4}, {2, 2}, {4, 4, 4}, {3, 2, 2, 3}};
    std::vector<StageManager::StageData> stages;
    for (int n = 0; n <= 6; ++n) stages.push_back(stage(n, 0, tapSections(n)));
    loadStages(stages);

    for (int n = 0; n <= 6; ++n) {
        Play* p = startPlay(n, 1);
        ASSERT_NE(p, nullptr);
        // A row exists for one to five sections. With 0 or 6 the list is empty, and the loop must
        // go on before marker 0 is read below.
        if (n == 0 || n == 6) {
            EXPECT_TRUE(p->progressMarkers.empty()) << n;
            EXPECT_EQ(p->markerSlots[0], nullptr);
            continue;
        }
        ASSERT_EQ(p->progressMarkers.size(), static_cast<std::size_t>(n));
        const qm::Size bg = p->background->getContentSize();
        const float w = p->progressMarkers[0]->getContentSize().width;
        const float h = p->progressMarkers[0]->getContentSize().height;
        std::vector<float> xs;
        for (int k = 0; k < n; ++k) {
            const auto& marker = p->progressMarkers[k];
            EXPECT_EQ(marker, p->markerSlots[k]);
            EXPECT_EQ(marker->getParent(), p->background.get());
            // The row's y is measured from the top of the background, three marker heights and 5
            // down: markers 40 high on a background 800 high would sit at 675.
            EXPECT_FLOAT_EQ(marker->getPositionY(), bg.height - 3 * h - 5);
            ASSERT_NE(numberOf(marker.get()), nullptr);
            EXPECT_EQ(numberOf(marker.get())->getString(), std::to_string(k + 1));
            xs.push_back(marker->getPositionX());
        }
        // Position distance less one marker width leaves the gap, so markers 40 wide at 100 and
        // 142 are 2 apart. A single marker has no pair, and its empty gap row is not indexed.
        for (int k = 0; k + 1 < n; ++k)
            EXPECT_NEAR(xs[k + 1] - xs[k] - w, gaps[n - 1][k], 1e-3) << n << " markers";
        EXPECT_NEAR((xs.front() + xs.back()) / 2, bg.width / 2, 1e-3) << n;
    }
}

TEST_F(PlayFrameTest, TheCurrentMarkerIsOnAndPulsesAfterAPause) {
    loadStages({stage(0, 0, tapSections(3)), stage(1, 1, tapSections(2))});
    Play* p = startPlay(0, 2);
    for (int k = 0; k < 3; ++k) {
        const char* image = k == 1 ? "question_stage_on.png" : "question_stage_off.png";
        EXPECT_NE(p->progressMarkers[k]->imagePath().find(image), std::string::npos) << k;
        EXPECT_EQ(numberOf(p->progressMarkers[k].get())->getTextColor(),
                  (qm::Color4B{0, 0, 0, 255}));
    }
    auto& marker = *p->progressMarkers[1];
    Harness::advance(0.7);
    EXPECT_FLOAT_EQ(marker.getScale(), 1.0f) << "the pulse waits 0.75 s";
    // The extremes are gathered frame by frame, as the exact frame of a peak is not known. The 60
    // frames have to cover the swing to 0.75 and to 1.25 and end back at scale 1.
    float smallest = 1, largest = 1;
    for (int frame = 0; frame < 60; ++frame) {
        Harness::step();
        smallest = std::min(smallest, marker.getScale());
        largest = std::max(largest, marker.getScale());
    }
    EXPECT_NEAR(smallest, 0.75f, 0.01f);
    EXPECT_NEAR(largest, 1.25f, 0.01f);
    EXPECT_FLOAT_EQ(marker.getScale(), 1.0f);

    // The argument is a section number counted from 1: 3 lights index 2 and puts out index 1.
    p->progressAnimation(3);
    EXPECT_NE(p->progressMarkers[1]->imagePath().find("_off.png"), std::string::npos);
    EXPECT_NE(p->progressMarkers[2]->imagePath().find("_on.png"), std::string::npos);
    // A section without a marker leaves the row off and unchanged.
    p->progressAnimation(9);
    // Index 2 was lit just before, so the call must put out the old marker even when no new one
    // matches.
    for (const auto& m : p->progressMarkers)
        EXPECT_NE(m->imagePath().find("_off.png"), std::string::npos);

    // In the second series the numbers are near-white.
    p = startPlay(1, 1);
    EXPECT_EQ(numberOf(p->progressMarkers[0].get())->getTextColor(),
              (qm::Color4B{250, 250, 250, 255}));
}

TEST_F(PlayFrameTest, TheCounterIsCappedAndCountsAgainstTheFirstSeries) {
    // First series: 7 sections. Second series: 18 stages of 5 sections, 85 of them cleared.
    std::vector<StageManager::StageData> stages = {stage(0, 0, tapSections(4)),
                                                   stage(1, 0, tapSections(3))};
    for (int id = 2; id < 20; ++id) stages.push_back(stage(id, 1, tapSections(5)));
    loadStages(stages);
    auto* stagesManager = StageManager::getInstance();
    int cleared = 0;
    // Both loops test the count, so clearing stops at exactly 85: 17 full stages, ids 2 to 18.
    // Stage 19, entered below, has nothing cleared.
    for (int id = 2; id < 20 && cleared < 85; ++id)
        for (int k = 1; k <= 5 && cleared < 85; ++k, ++cleared)
            stagesManager->setSectionStatus(id, k, StageManager::Cleared);
    stagesManager->setSectionStatus(0, 1, StageManager::Cleared);

    Play* p = startPlay(19, 1);
    // Seven sections in the first series give a total of 6, and 85 cleared ones are shown as 80.
    // The total does not follow the series being played, hence a label such as 80/6.
    EXPECT_EQ(p->totalCount, 6);
    EXPECT_EQ(p->clearedCount, 80);
    EXPECT_EQ(p->progressLabel->getString(), "80/6");
    EXPECT_EQ(p->progressLabel->getParent(), p->header.get());

    p = startPlay(0, 2);
    EXPECT_EQ(p->progressLabel->getString(), "1/6");
    stagesManager->setSectionStatus(0, 2, StageManager::Cleared);
    p->setIllust(0, 3, false);
    EXPECT_EQ(p->progressLabel->getString(), "2/6") << "refreshed at every set-up";
}

TEST_F(PlayFrameTest, SetUpPlacesTheIllustrationAndOpensTheQuestion) {
    auto first = tapSection(1);
    first.topScript = "はじまり。";
    loadStages({stage(0, 0, {first, choiceSection(2, {"a", "b", "c", "d"}, 2), tapSection(3)})});
    Play* p = startPlay(0, 1);
    ASSERT_NE(p->illustSprite, nullptr);
    EXPECT_EQ(p->illustSprite->getPosition(), Vec2(20, 130));
    EXPECT_EQ(p->illustSprite->getParent(), p->background.get());
    EXPECT_EQ(p->currentSection, 1);
    auto* question = dynamic_cast<QuestionLayer*>(NodeQuery::findByClass(p, "QuestionLayer"));
    ASSERT_NE(question, nullptr);
    EXPECT_NE(question->caseCard, nullptr) << "first showing: (true, false, false)";
    EXPECT_FALSE(question->questionMode);

    p->setIllust(0, 2, false);
    EXPECT_EQ(p->illustSprite, nullptr) << "the tap illustration goes";
    ASSERT_NE(p->choiceIllustSprite, nullptr);
    EXPECT_EQ(p->choiceIllustSprite->getPosition(), Vec2(320, 100));
    EXPECT_EQ(p->currentSection, 2);

    // A retry opens the question layer with (false, true, false).
    p->setIllust(0, 1, true);
    // Question layers of earlier set-ups may still be in the tree, so all are gathered and the
    // last one found is taken as the newest.
    std::vector<QuestionLayer*> layers;
    for (auto* node :
         NodeQuery::findAll(p, [](qm::Node* n) { return n->className() == "QuestionLayer"; }))
        layers.push_back(static_cast<QuestionLayer*>(node));
    ASSERT_FALSE(layers.empty());
    EXPECT_EQ(layers.back()->caseCard, nullptr);
    EXPECT_TRUE(layers.back()->skipScript);
    EXPECT_EQ(hostStrings("sendScreen"),
              (std::vector<std::string>{"ステージ0_1", "ステージ0_2", "ステージ0_1"}));
    EXPECT_EQ(hostCalls("checkNetwork"), 4) << "on entry and at each set-up";
}

TEST_F(PlayFrameTest, TheRightAnswerLeadsToTheClearExceptInTheEpilogues) {
    std::vector<StageManager::StageData> stages;
    // The stages all get the same two sections, so stage 21 can differ from the others only
    // through its id. The right choice is place 3.
    for (int id = 0; id <= 21; ++id)
        stages.push_back(stage(id, 0, {tapSection(1), choiceSection(2, {"a", "b", "c", "d"}, 3)}));
    loadStages(stages);
    // The point is given in the illustration's own coordinates and turned into a world position
    // for the tap. The 0.6 s afterwards let the result layer appear before it is looked up.
    auto tapAnswer = [&](Play* p, Vec2 inPicture) {
        // Close the question first; its panel swallows every touch.
        p->removeChild(NodeQuery::findByClass(p, "QuestionLayer"));
        Harness::tap(p->illustSprite->convertToWorldSpace(inPicture));
        Harness::advance(0.6);
    };
    const struct {
        int stageId;
        Vec2 tap;
        const char* opens;
    } taps[] = {{3, {300, 400}, "ClearLayer"}, {3, {10, 10}, "MissLayer"}};
    for (const auto& c : taps) {
        Play* p = startPlay(c.stageId, 1);
        tapAnswer(p, c.tap);
        EXPECT_NE(NodeQuery::findByClass(p, c.opens), nullptr) << c.opens;
    }

    // Choices: the pressed place is compared with the right one.
    for (const auto& [place, opens] : {std::pair{3, "ClearLayer"}, {1, "MissLayer"}}) {
        Play* p = startPlay(4, 2);
        p->removeChild(NodeQuery::findByClass(p, "QuestionLayer"));
        // The callback is called directly with the place, so no button has to be hit; 3 matches
        // the section's answer and 1 does not.
        p->choiceIllustSprite->choiceCallback(place);
        EXPECT_NE(NodeQuery::findByClass(p, opens), nullptr) << place;
    }

    // Stage 21 ends the story: straight to the series list, nothing recorded.
    Play* p = startPlay(21, 1);
    // The same spot opened ClearLayer in stage 3, so the tap itself is a right answer here too.
    tapAnswer(p, {300, 400});
    EXPECT_EQ(NodeQuery::findByClass(p, "ClearLayer"), nullptr);
    EXPECT_NE(StageManager::getInstance()->getSectionStatus(21, 1), StageManager::Cleared);
    Harness::advance(0.6);
    EXPECT_EQ(scene()->getChildByName("main_layer")->className(), "SeriesSelect");
}

TEST_F(PlayFrameTest, HeaderButtonsSitInARowAndBackLeavesForTheStageList) {
    loadStages({stage(0, 1, tapSections(2))});
    Play* p = startPlay(0, 1);
    const float y = p->header->getContentSize().height - 50;
    const std::vector<qm::ImageButton*> row = {p->hintButton.get(), p->questionButton.get(),
                                               p->configButton.get()};
    for (auto* b : {p->backButton.get(), p->hintButton.get(), p->questionButton.get(),
                    p->configButton.get()}) {
        EXPECT_EQ(b->getParent(), p->header.get());
        EXPECT_FLOAT_EQ(b->getPositionY(), y);
    }
    // The position is the button's centre, so its left edge lies 10 from the header's: a button 60
    // wide has x = 40.
    EXPECT_FLOAT_EQ(p->backButton->getPositionX(), p->backButton->getContentSize().width / 2 + 10);
    EXPECT_FLOAT_EQ(p->configButton->getBoundingBox().maxX(),
                    p->header->getContentSize().width - 10);
    for (std::size_t i = 0; i + 1 < row.size(); ++i)
        EXPECT_FLOAT_EQ(row[i + 1]->getBoundingBox().minX() - row[i]->getBoundingBox().maxX(), 10);

    p->removeChild(NodeQuery::findByClass(p, "QuestionLayer"));
    Harness::tap(centreOf(p->backButton.get()));
    EXPECT_EQ(plays("tap.mp3"), 1);
    Harness::advance(0.6);
    auto* main = scene()->getChildByName("main_layer");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->className(), "StageSelect");
}

TEST_F(PlayFrameTest, EveryTenthSetUpAsksForAReviewUntilThePlayerHasWrittenOne) {
    loadStages({stage(0, 0, tapSections(2))});
    Play* p = startPlay(0, 1);  // set-up 1
    // Counts review panels by their background picture. None is closed in this test, so they pile
    // up: one after set-up 10, two after 20.
    auto panels = [p] {
        return NodeQuery::findAll(p,
                                  [](qm::Node* n) {
                                      return n->imagePath().find("review/bg_review.png") !=
                                             std::string::npos;
                                  })
            .size();
    };
    // First showings and retries count alike.
    for (int setUp = 2; setUp <= 20; ++setUp) {
        // Sections alternate, 1 on even and 2 on odd set-ups, and multiples of 3 are retries, so
        // both kinds go into the count.
        p->setIllust(0, 1 + setUp % 2, setUp % 3 == 0);
        EXPECT_EQ(panels(), static_cast<std::size_t>(setUp / 10)) << "set-up " << setUp;
    }
    // The key is worded in the negative: true means no review yet, false stops the requests.
    // Set-ups 30 and 40 would otherwise bring the count to 4.
    te_.engine().settings().setBool("notWriteReview", false);
    for (int setUp = 21; setUp <= 40; ++setUp) p->setIllust(0, 1, false);
    EXPECT_EQ(panels(), 2u) << "no more requests once the review is written";
}
