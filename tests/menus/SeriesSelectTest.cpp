// The series list: which banners show, which react, and where a tap leads.
#include "engine/nodes/ImageButton.hpp"
#include "menus/SeriesSelect.hpp"
#include "menus/SeriesSelectLayer.hpp"
#include "menus/StageSelect.hpp"
#include "tests/menus/MenuTestSupport.hpp"

namespace {

using menutest::StageSpec;
using qm::testing::Harness;
using qm::testing::NodeQuery;

class SeriesSelectTest : public menutest::MenuTest {
protected:
    void show() { Harness::runScene(SeriesSelect::createScene()); }
    // The cast is unchecked, so this may be called only while the series list is the running
    // scene, not after a tap has led elsewhere.
    SeriesSelect* list() { return static_cast<SeriesSelect*>(mainLayer()); }
    // The banners' image names (without the folder), in tag order.
    std::vector<std::string> bannerImages() {
        std::vector<std::string> names;
        for (const auto& child : list()->getList()->getContainer()->getChildren()) {
            const std::string path = child->imagePath();
            // The names collected so far give the child's position, so tags must count up from 0
            // in child order. `tapBanner` finds its banner by that tag.
            EXPECT_EQ(child->getTag(), static_cast<int>(names.size()));
            // The 7 is the length of "series/", leaving for example "series_0.png".
            names.push_back(path.substr(path.find("series/") + 7));
        }
        return names;
    }
    // Taps a banner; true when the scene changed or began to.
    bool tapBanner(int tag) {
        // False covers both a missing banner and one that does not react, so tests check the list
        // of images before they trust it.
        qm::Node* banner = list()->getList()->getContainer()->getChildByTag(tag);
        if (!banner) return false;
        Harness::tap(centreOf(banner));
        // Both ways out have to be asked for: opening play starts a fade, while the stage select
        // replaces the scene at once with no transition to see.
        return director().isTransitionRunning() || mainClass() != "SeriesSelect";
    }
    // The position in `stages` serves as the stage id, matching how `makeDocument` numbers them,
    // and sections count from 1.
    void clearAll(const std::vector<StageSpec>& stages, int group) {
        for (std::size_t i = 0; i < stages.size(); ++i)
            if (stages[i].group == group)
                for (int s = 1; s <= stages[i].sections; ++s)
                    setStatus(static_cast<int>(i), s, StageManager::Cleared);
    }
};

TEST_F(SeriesSelectTest, OneBannerMoreThanThereAreSeriesAndTheSecondOpensAfterTheFirst) {
    // Series 0 is stages 0 and 1 with three sections between them; series 1 is stages 2 and 3 with
    // one each.
    const std::vector<StageSpec> two = {{0, 2}, {0, 1}, {1, 1}, {1, 1}};
    struct Case {
        const char* what;
        std::vector<StageSpec> stages;
        bool firstCleared;
        std::vector<std::string> images;
        std::vector<bool> active;
    };
    const std::vector<Case> cases = {
        {"no stage data", {}, false, {"series_0.png"}, {false}},
        {"one series",
         {{0, 1}, {0, 1}},
         false,
         {"series_0.png", "series_1_close.png"},
         {true, false}},
        {"two series",
         two,
         false,
         {"series_0.png", "series_1_close.png", "series_2.png"},
         {true, false, false}},
        {"two series, first done",
         two,
         true,
         {"series_0.png", "series_1.png", "series_2.png"},
         {true, true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameTestState::reset();
        GameTestState::replacePlayScene([this](int a, int b) {
            playsOpened.emplace_back(a, b);
            return qm::Scene::create();
        });
        loadStages(c.stages);
        // Four stages of two sections cover the largest document used here. This must come before
        // `clearAll`, or it would lock the finished series again.
        for (int st = 0; st < 4; ++st)
            for (int s = 1; s <= 2; ++s) setStatus(st, s, StageManager::Locked);
        if (c.firstCleared) clearAll(c.stages, 0);
        show();
        ASSERT_EQ(bannerImages(), c.images);
        for (std::size_t i = 0; i < c.active.size(); ++i) {
            SCOPED_TRACE(i);
            // An active banner leads away from the list, so each one is tapped on a newly opened
            // list.
            show();
            EXPECT_EQ(tapBanner(static_cast<int>(i)), c.active[i]);
        }
    }
}

TEST_F(SeriesSelectTest, EnteringReportsTheScreen) {
    loadStages({{0, 1}, {0, 1}});
    show();
    // Comparing the complete list also proves that the screen is reported once, not merely at some
    // point.
    EXPECT_EQ(hostStrings("sendScreen"), std::vector<std::string>{"ステージ選択"});
    EXPECT_EQ(hostCalls("checkNetwork"), 1);
}

// Stage 0 is complete and stage 1 has sections 1 and 3 cleared, so the first gap in the series is
// stage 1, section 2, and play must open at {1, 2}.
TEST_F(SeriesSelectTest, TapFadesIntoPlayAtTheFirstUnclearedSection) {
    loadStages({{0, 2}, {0, 3}, {0, 1}, {1, 1}, {1, 1}});
    setStatus(0, 1, StageManager::Cleared);
    setStatus(0, 2, StageManager::Cleared);
    setStatus(1, 1, StageManager::Cleared);
    // A later section already cleared does not move the resume point past the gap.
    setStatus(1, 3, StageManager::Cleared);
    show();
    ASSERT_TRUE(tapBanner(0));
    EXPECT_EQ(plays("tap.mp3"), 1);
    // The play scene is already created by the tap itself, before any of the fade has been
    // advanced.
    EXPECT_EQ(playsOpened, (std::vector<std::pair<int, int>>{{1, 2}}));
    EXPECT_TRUE(director().isTransitionRunning());
    Harness::advance(0.55);
    EXPECT_EQ(mainLayer()->getName(), "main_layer");
    EXPECT_NE(NodeQuery::findByName(scene(), "play_stand_in"), nullptr);
}

TEST_F(SeriesSelectTest, FinishedSeriesOpensItsStageSelectAtOnce) {
    const std::vector<StageSpec> stages = {{0, 2}, {0, 1}, {1, 1}, {1, 1}};
    loadStages(stages);
    // Only series 0 is finished. The open stages of series 1 must not keep its banner from leading
    // to the stage select.
    clearAll(stages, 0);
    show();
    ASSERT_TRUE(tapBanner(0));
    EXPECT_FALSE(director().isTransitionRunning());
    EXPECT_EQ(mainClass(), "StageSelect");
    EXPECT_TRUE(playsOpened.empty());
}

TEST_F(SeriesSelectTest, BackFadesToTheTitle) {
    loadStages({{0, 1}, {0, 1}});
    show();
    ASSERT_TRUE(Harness::tapOn("series/btn_back.png"));
    EXPECT_TRUE(director().isTransitionRunning());
    // The class is read after the fade has had time to run, when the main layer is the title's.
    Harness::advance(0.55);
    EXPECT_EQ(mainClass(), "Top");
}

}  // namespace
