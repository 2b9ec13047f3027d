// The title: its buttons, and the hidden trigger on the fortieth counted touch.
#include <climits>

#include "app/Top.hpp"
#include "tests/menus/MenuTestSupport.hpp"

namespace {

using qm::testing::Harness;
using qm::testing::NodeQuery;

class TitleTest : public menutest::MenuTest {
protected:
    void showTitle(int cpeStageId) {
        // Ten sections in stages of 3, 4 and 3.
        loadStages({{0, 3}, {0, 4}, {0, 3}});
        AppInfo::getInstance()->cpeStageId = cpeStageId;
        Harness::runScene(Top::createScene());
    }
    int clearedSections() {
        return StageManager::getInstance()->getStageCount(StageManager::Cleared);
    }
    void touchBackground(int times) {
        for (int i = 0; i < times; ++i) Harness::tap({60, 600});
    }
    Top* top() { return static_cast<Top*>(mainLayer()); }
};

TEST_F(TitleTest, ReportsTheScreenAndStartFadesToTheSeriesList) {
    showTitle(0);
    EXPECT_EQ(hostStrings("sendScreen"), std::vector<std::string>{"トップ"});
    ASSERT_TRUE(Harness::tapOn("top/btn_start.png"));
    EXPECT_EQ(plays("tap_start.mp3"), 1);
    EXPECT_TRUE(director().isTransitionRunning());
    Harness::advance(0.55);
    EXPECT_EQ(mainClass(), "SeriesSelect");
}

TEST_F(TitleTest, PrivacyOpensTheAddressAndKeepsTheTitleWithoutCounting) {
    showTitle(6);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Harness::tapOn("top/btn_privacy.png"));
    EXPECT_EQ(hostCalls("openURL"), 3);
    EXPECT_EQ(plays("tap.mp3"), 3);
    EXPECT_EQ(top()->getTouchCount(), 0);
    EXPECT_EQ(mainClass(), "Top");
}

TEST_F(TitleTest, FortiethCountedTouchClearsOneSectionFewerThanTheSetting) {
    struct Case {
        int cpeStageId;
        int cleared;
    };
    // Values of 1 or less clear nothing, the smallest int included (one less than it overflows).
    for (const Case c :
         {Case{6, 5}, Case{1, 0}, Case{0, 0}, Case{-5, 0}, Case{INT_MIN, 0}, Case{INT_MAX, 10}}) {
        SCOPED_TRACE(c.cpeStageId);
        showTitle(c.cpeStageId);
        for (int s = 1; s <= 3; ++s) setStatus(0, s, StageManager::Locked);
        for (int s = 1; s <= 4; ++s) setStatus(1, s, StageManager::Locked);
        const int effectsBefore = plays("correct_answer.mp3");

        // Button touches in between are the buttons' own and do not count.
        touchBackground(20);
        ASSERT_TRUE(Harness::tapOn("top/btn_privacy.png"));
        touchBackground(19);
        EXPECT_EQ(clearedSections(), 0);
        EXPECT_EQ(plays("correct_answer.mp3"), effectsBefore);

        touchBackground(1);
        EXPECT_EQ(plays("correct_answer.mp3"), effectsBefore + 1);
        EXPECT_EQ(clearedSections(), c.cleared);
        if (c.cleared == 5) {
            // File order: all of the first stage, then the first two of the second.
            EXPECT_EQ(status(1, 2), StageManager::Cleared);
            EXPECT_EQ(status(1, 3), StageManager::Locked);
        }

        // It fires once per title layer.
        touchBackground(45);
        EXPECT_EQ(plays("correct_answer.mp3"), effectsBefore + 1);
    }
}

TEST_F(TitleTest, WithSoundOffTheTriggerIsSilentButStillClears) {
    GameManager::setSoundEnable(false);
    showTitle(3);
    touchBackground(40);
    EXPECT_EQ(plays("correct_answer.mp3"), 0);
    EXPECT_EQ(clearedSections(), 2);
}

}  // namespace
