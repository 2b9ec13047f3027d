// The stage select scene and its stage panel: cells, overlays, numbers, taps and drags.
#include "content/StageManager.hpp"
#include "engine/nodes/ScrollView.hpp"
#include "engine/nodes/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "menus/StageSelect.hpp"
#include "menus/StageSelectLayer.hpp"
#include "menus/StageSelectListLayer.hpp"
#include "tests/menus/MenuTestSupport.hpp"

namespace {

using menutest::StageSpec;
using qm::testing::Harness;
using qm::testing::NodeQuery;

// Runs the stage select scene on made-up stage data and checks its cells, counter, taps and drags
// through the node tree, the recorded host calls and the stored section statuses. Stage data is
// loaded and statuses are set before show, which builds the scene from them. Cells are then looked
// up by stage id and belong to the scene that is running, so a second show calls for new lookups.
// Taps aim at a cell's centre, and the stages they open are read back from playsOpened as pairs of
// stage and section.
class StageSelectTest : public menutest::MenuTest {
protected:
    void show(int series) {
        Harness::runScene(StageSelect::createScene(series));
        // Let the cells finish popping in.
        Harness::advance(0.4);
    }
    StageSelectLayer* panel() { return static_cast<StageSelect*>(mainLayer())->getStageLayer(); }
    const std::vector<std::shared_ptr<qm::Sprite>>& cells() { return panel()->getStageCells(); }
    // The tag is the stage id, which matches the place in the list only in the first series. A
    // stage without a cell gives null, and overlays and plateTexts use the pointer unchecked, so
    // tests ask only for stages that have a cell.
    qm::Sprite* cell(int stageId) {
        for (const auto& c : cells())
            if (c->getTag() == stageId) return c.get();
        return nullptr;
    }
    // Images drawn on a cell (not counting the picture inside the mask).
    std::vector<std::string> overlays(qm::Node* node) {
        std::vector<std::string> names;
        for (const auto& child : node->getChildren()) {
            const std::string path = child->imagePath();
            // Cuts image/0/stage/x.png to x.png. Without a slash rfind gives npos, and npos + 1
            // wraps to 0, which keeps the whole name.
            if (!path.empty()) names.push_back(path.substr(path.rfind('/') + 1));
        }
        return names;
    }
    std::vector<std::string> plateTexts(qm::Node* node) {
        std::vector<std::string> texts;
        for (const auto& child : node->getChildren()) {
            if (child->imagePath().find("stage_base_num.png") == std::string::npos) continue;
            for (const auto& label : child->getChildren()) texts.push_back(label->text());
        }
        return texts;
    }
    void tapStage(int stageId) { Harness::tap(centreOf(cell(stageId))); }
};

TEST_F(StageSelectTest, ShowsTheSeriesBackgroundAndCounterAndGoesBackWithoutAFade) {
    // The total adds up the first series only: 2 + 3 = 5. The section of the second series is
    // cleared below to show that it stays out of the count.
    loadStages({{0, 2}, {0, 3}, {1, 1}});
    setStatus(0, 2, StageManager::Cleared);
    setStatus(1, 1, StageManager::Cleared);
    show(0);
    EXPECT_NE(NodeQuery::findTopmostVisible(scene(), "image/0/stage/bg.png"), nullptr);
    EXPECT_NE(NodeQuery::findTopmostVisible(scene(), "2/5"), nullptr);
    EXPECT_EQ(hostCalls("checkNetwork"), 1);

    ASSERT_TRUE(Harness::tapOn("0/stage/btn_back.png"));
    EXPECT_EQ(plays("tap.mp3"), 1);
    // With no fade the new scene runs right after the tap, so its class can be read without moving
    // the clock.
    EXPECT_FALSE(director().isTransitionRunning());
    EXPECT_EQ(mainClass(), "SeriesSelect");
}

TEST_F(StageSelectTest, ASeriesWithoutSectionsCountsZeroOverZero) {
    loadStages({{0, 1}, {1, 0}});
    show(1);
    EXPECT_NE(NodeQuery::findTopmostVisible(scene(), "0/0"), nullptr);
    EXPECT_NE(NodeQuery::findTopmostVisible(scene(), "image/1/stage/bg.png"), nullptr);
}

TEST_F(StageSelectTest, EveryStageButTheLastGetsACellInATwoColumnGridFromTheTop) {
    for (int count : {0, 1, 2, 5}) {
        SCOPED_TRACE(count);
        loadStages(std::vector<StageSpec>(count, StageSpec{0, 1}));
        show(0);
        // Keeps empty data from giving -1: counts 0, 1, 2 and 5 expect 0, 0, 1 and 4 cells.
        const int n = std::max(0, count - 1);
        ASSERT_EQ(static_cast<int>(cells().size()), n);
        for (int i = 0; i < n; ++i) EXPECT_EQ(cells()[i]->getTag(), i);
    }

    const float containerTop = panel()->getContainer()->getContentSize().height;
    const auto box = [&](int i) { return cells()[i]->getBoundingBox(); };
    // Left to right, then top to bottom; the first row touches the top, 30 in from the sides.
    EXPECT_FLOAT_EQ(box(0).origin.y + box(0).size.height, containerTop);
    EXPECT_FLOAT_EQ(box(0).origin.x, 30);
    EXPECT_FLOAT_EQ(box(1).origin.x + box(1).size.width, 610);
    EXPECT_FLOAT_EQ(box(1).origin.y, box(0).origin.y);
    EXPECT_FLOAT_EQ(box(2).origin.x, box(0).origin.x);
    EXPECT_FLOAT_EQ(box(0).origin.y - (box(2).origin.y + box(2).size.height), 25);
    EXPECT_FLOAT_EQ(box(3).origin.y, box(2).origin.y);
}

TEST_F(StageSelectTest, OverlaysFollowTheStageStatusAndTheFirstStageIsAlwaysOpen) {
    loadStages({{0, 2}, {0, 2}, {0, 2}, {0, 1}});
    setStatus(1, 1, StageManager::Cleared);
    setStatus(1, 2, StageManager::Cleared);
    show(0);
    EXPECT_EQ(status(0, 1), StageManager::Open);
    EXPECT_EQ(overlays(cell(0)), (std::vector<std::string>{"stage_base_num.png"}));
    EXPECT_EQ(overlays(cell(1)),
              (std::vector<std::string>{"stage_frame_clear.png", "stage_base_num.png"}));
    EXPECT_EQ(overlays(cell(2)),
              (std::vector<std::string>{"stage_frame_lock.png", "stage_base_num.png"}));
}

TEST_F(StageSelectTest, ACellShowsItsNameAndTheNumberCountedWithinItsSeries) {
    // 22 stages in the first series (ids 0 to 21), then the second series from id 22.
    std::vector<StageSpec> stages(22, StageSpec{0, 1});
    // Ids 22 to 24; the last gets no cell, which leaves 22 and 23 to compare.
    for (int i = 0; i < 3; ++i) stages.push_back(StageSpec{1, 1});
    loadStages(stages);
    show(0);
    EXPECT_EQ(plateTexts(cell(1)), (std::vector<std::string>{"1", "第1話"}));
    EXPECT_EQ(plateTexts(cell(20)), (std::vector<std::string>{"20", "第20話"}));
    show(1);
    // The number restarts with the series, 22 - 21 = 1, while the title keeps the stage's own
    // name.
    EXPECT_EQ(plateTexts(cell(22)), (std::vector<std::string>{"1", "第22話"}));
    EXPECT_EQ(plateTexts(cell(23)), (std::vector<std::string>{"2", "第23話"}));
    EXPECT_EQ(status(22, 1), StageManager::Open);
}

TEST_F(StageSelectTest, TheCellPictureIsTheIllustrationOrTheFirstQuestionImage) {
    // Third field the illustration, fourth the first question's image. The fifth stage is there
    // because the last one gets no cell, and the fourth is to be checked.
    loadStages({{0, 1, "cover.png", "q0.png"},
                {0, 1, "", "q1.png"},
                {0, 0, "", ""},
                {0, 1, "../../etc/passwd", "q3.png"},
                {0, 1}});
    show(0);
    const auto picture = [&](int stageId) -> std::string {
        const auto found = NodeQuery::findAll(cell(stageId), [](qm::Node* n) {
            return n->imagePath().find("/illust/") != std::string::npos;
        });
        return found.empty() ? "none" : found.front()->imagePath();
    };
    EXPECT_EQ(picture(0), "image/0/illust/cover.png");
    EXPECT_EQ(picture(1), "image/0/illust/q1.png");
    EXPECT_EQ(picture(2), "none");
    // Passes for a fallback picture as well as for none; the path just must not climb out of its
    // folder.
    EXPECT_EQ(picture(3).find(".."), std::string::npos);
    EXPECT_TRUE(te_.logged("refused image name from the stage data: ../../etc/passwd"));
}

TEST_F(StageSelectTest, ATapOpensTheStageAtItsResumeSectionAndADragOpensNothing) {
    loadStages({{0, 3}, {0, 2}, {0, 1}, {0, 1}});
    setStatus(0, 1, StageManager::Cleared);
    setStatus(0, 2, StageManager::Open);
    setStatus(1, 1, StageManager::Cleared);
    setStatus(1, 2, StageManager::Cleared);
    show(0);
    const qm::Vec2 at = centreOf(cell(0));

    Harness::drag(at, at + qm::Vec2(-60, 0), 0.2);
    Harness::drag(at, at + qm::Vec2(0, -60), 0.2);
    EXPECT_TRUE(playsOpened.empty());

    // A slip of 40 each way, about 56.6 in a straight line, stays under the 60 of the drags above
    // and still counts as a tap.
    Harness::drag(at, at + qm::Vec2(40, -40), 0.2);
    EXPECT_EQ(playsOpened, (std::vector<std::pair<int, int>>{{0, 2}}));
    EXPECT_TRUE(director().isTransitionRunning());

    // A cleared stage starts again from its first section.
    show(0);
    tapStage(1);
    EXPECT_EQ(playsOpened.back(), (std::pair<int, int>{1, 1}));
}

TEST_F(StageSelectTest, TheHundredthTapInARowOnLockedStagesOpensTheOneItHits) {
    loadStages({{0, 1}, {0, 1}, {0, 1}, {0, 1}});
    show(0);
    // Turns between stages 2 and 1, so the count must be shared by the locked stages and not kept
    // per cell.
    for (int i = 0; i < 99; ++i) tapStage(i % 2 ? 1 : 2);
    EXPECT_TRUE(playsOpened.empty());
    tapStage(2);
    EXPECT_EQ(playsOpened, (std::vector<std::pair<int, int>>{{2, 1}}));

    // Touching an open stage, even without opening it, starts the count again.
    show(0);
    for (int i = 0; i < 60; ++i) tapStage(1);
    const qm::Vec2 open = centreOf(cell(0));
    Harness::drag(open, open + qm::Vec2(80, 0), 0.2);
    // 60 + 99 = 159 taps on locked stages would pass the hundred if the drag had not reset the
    // count.
    for (int i = 0; i < 99; ++i) tapStage(2);
    EXPECT_EQ(playsOpened.size(), 1u);
    tapStage(2);
    EXPECT_EQ(playsOpened.back(), (std::pair<int, int>{2, 1}));
}

TEST(StageSelectListLayerTest, ExtraEpisodeIsStage21ForTheFirstSeriesAnd43Otherwise) {
    // Only 0 is special; -1 and 2 check that other values take the second id.
    for (const auto& [series, id] :
         std::vector<std::pair<int, int>>{{0, 21}, {1, 43}, {2, 43}, {-1, 43}}) {
        EXPECT_EQ(StageSelectListLayer::GetEpisodeId(series), id) << series;
        // The question layer asks the stage data; both must name the same stage.
        EXPECT_EQ(StageManager::episodeStageId(series), id) << series;
    }
}

}  // namespace
