// Saved section progress and the stage queries derived from it.
#include <string>
#include <vector>

#include "ContentFixture.hpp"

namespace {

using Status = StageManager::StageStatus;

// Writes section statuses through setSectionStatus and checks the stage, group and resume queries
// worked out from them. Tests load a small JSON stage list, store statuses, then compare the query
// results with expected numbers. Statuses sit in the engine's settings, apart from the stage list,
// so the table-driven tests call freshEngine for every case to start with nothing saved. That call
// also resets the StageManager singleton, which is why the reference must be taken again from load
// afterwards.
class StageStatusTest : public ContentTest {
protected:
    // Element i goes to section i + 1, since stageJson numbers sections from 1: {2, 1, 0} makes
    // section 1 Cleared, 2 Open and 3 Locked.
    void setStatuses(StageManager& stages, int stageId, const std::vector<int>& statuses) {
        for (size_t i = 0; i < statuses.size(); ++i) {
            stages.setSectionStatus(stageId, static_cast<int>(i) + 1,
                                    static_cast<Status>(statuses[i]));
        }
    }
};

TEST_F(StageStatusTest, StatusesLiveInTheStoreUnderOneKeyPerSection) {
    // The stage list is empty, yet stage 3 can be written and read: section statuses don't depend
    // on the loaded stages.
    auto& stages = load("[]");
    EXPECT_EQ(stages.getSectionStatus(3, 2), StageManager::Locked);
    stages.setSectionStatus(3, 2, StageManager::Cleared);
    // Reads the store directly to pin the saved format: stage id, hyphen, section id, with 2 for
    // Cleared. Changing either would lose the progress players already have.
    EXPECT_EQ(engine_->engine().settings().getInt("StageStatus3-2", -1), 2);
    EXPECT_EQ(stages.getSectionStatus(3, 2), StageManager::Cleared);
    EXPECT_EQ(stages.getSectionStatus(2, 3), StageManager::Locked);
}

TEST_F(StageStatusTest, StageStatusAndEntrySectionFollowTheSectionStatuses) {
    struct Case {
        std::vector<int> sections;
        Status stage;
        int entry;
    };
    // A stage is Locked or Cleared when its sections all are, and Open for any mix. The entry is
    // the first Open section, or 1 when none is Open, so {2, 2, 0} enters at 1 although section 3
    // is uncleared, while {2, 2, 1} enters at 3.
    const std::vector<Case> cases = {
        {{0, 0, 0}, StageManager::Locked, 1},  {{1, 0, 0}, StageManager::Open, 1},
        {{2, 2, 0}, StageManager::Open, 1},    {{2, 1, 0}, StageManager::Open, 2},
        {{2, 2, 1}, StageManager::Open, 3},    {{0, 1, 1}, StageManager::Open, 2},
        {{2, 2, 2}, StageManager::Cleared, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.sections));
        freshEngine();
        // Stage 0 is there to put stage 1 at position 1, because getNextSection finds the stage by
        // position.
        auto& stages = load("[" + stageJson(0, 0, 1) + "," + stageJson(1, 0, 3) + "]");
        setStatuses(stages, 1, c.sections);
        EXPECT_EQ(stages.getStageStatus(1), c.stage);
        EXPECT_EQ(stages.getNextSection(1), c.entry);
    }
}

TEST_F(StageStatusTest, FreshInstallAfterTheFirstBootStep) {
    auto& stages = load("[" + stageJson(0, 0, 2) + "," + stageJson(1, 0, 2) + "," +
                        R"({"stageId":2,"group":0})" + "," + stageJson(3, 1, 1) + "]");
    stages.setSectionStatus(1, 1, StageManager::Open);
    EXPECT_EQ(stages.getStageStatus(0), StageManager::Locked);
    EXPECT_EQ(stages.getStageStatus(1), StageManager::Open);
    // Cleared here means that no uncleared section was found, so it doesn't prove that the stage
    // exists.
    EXPECT_EQ(stages.getStageStatus(2), StageManager::Cleared);   // no sections
    EXPECT_EQ(stages.getStageStatus(99), StageManager::Cleared);  // no such stage
    EXPECT_EQ(stages.getStageStatus(3), StageManager::Locked);
}

TEST_F(StageStatusTest, EntrySectionForAnIdWithNoStageAtThatPositionIsOne) {
    // Ids that break the id-equals-position numbering: stage 5 sits at position 0.
    auto& stages = load("[" + stageJson(5, 0, 3) + "]");
    // Section 2 is Open, so a search by id would answer 2. The expected 1 shows that position 5 is
    // looked up instead, beyond this one-stage list.
    setStatuses(stages, 5, {2, 1, 0});
    EXPECT_EQ(stages.getNextSection(5), 1);
    EXPECT_EQ(stages.getNextSection(-1), 1);
    EXPECT_EQ(stages.getNextSection(1), 1);
}

TEST_F(StageStatusTest, CountsAndGroupQueries) {
    // Group 0: stages 0 (2 sections) and 1 (3); group 1: stage 2 (1); group 0 again: stage 3 (1).
    auto& stages = load("[" + stageJson(0, 0, 2) + "," + stageJson(1, 0, 3) + "," +
                        stageJson(2, 1, 1) + "," + stageJson(3, 0, 1) + "]");
    setStatuses(stages, 0, {2, 2});
    setStatuses(stages, 1, {2, 1, 0});
    setStatuses(stages, 2, {1});

    // Sections are counted here, not stages: both of stage 0 and the first of stage 1 make 3.
    // Stage 3 was given no status and counts as Locked.
    EXPECT_EQ(stages.getStageCount(StageManager::Cleared), 3);
    EXPECT_EQ(stages.getStageCount(StageManager::Open), 2);
    EXPECT_EQ(stages.getStageCount(StageManager::Locked), 2);
    EXPECT_EQ(stages.getStageCount(StageManager::Cleared, 0), 3);
    EXPECT_EQ(stages.getStageCount(StageManager::Open, 1), 1);
    // Also a count of sections: section 3 of stage 1 and the one in stage 3. Stage 1 as a whole is
    // Open.
    EXPECT_EQ(stages.getStageInGroupCountWithStatus(0, StageManager::Locked), 2);
    EXPECT_EQ(stages.getAllStageCount(0), 6);
    EXPECT_EQ(stages.getAllStageCount(1), 1);
    // This one does count stages: 0, 1 and 3, where getAllStageCount gives their 2 + 3 + 1
    // sections.
    EXPECT_EQ(stages.getStageInGroupCount(0), 3);
    EXPECT_EQ(stages.getStageInGroupCount(1), 1);

    const auto group0 = stages.getStageDataByGroup(0);
    ASSERT_EQ(group0.size(), 3u);
    EXPECT_EQ(group0[0].stageId, 0);
    EXPECT_EQ(group0[1].stageId, 1);
    EXPECT_EQ(group0[2].stageId, 3);

    // A group with no stages.
    EXPECT_EQ(stages.getStageCount(StageManager::Locked, 7), 0);
    EXPECT_EQ(stages.getAllStageCount(7), 0);
    EXPECT_EQ(stages.getStageInGroupCount(7), 0);
    EXPECT_TRUE(stages.getStageDataByGroup(7).empty());
    EXPECT_EQ(stages.getAdvancedSectionData(7).sectionId, -1);
}

TEST_F(StageStatusTest, ResumePointIsTheFirstUnclearedSectionOfTheSeries) {
    auto& stages =
        load("[" + stageJson(0, 0, 1) + "," + stageJson(1, 1, 2) + "," + stageJson(2, 1, 2) + "]");
    setStatuses(stages, 1, {2, 1});
    auto resume = stages.getAdvancedSectionData(1);
    EXPECT_EQ(resume.stageId, 1);
    EXPECT_EQ(resume.sectionId, 2);

    setStatuses(stages, 1, {2, 2});
    resume = stages.getAdvancedSectionData(1);
    EXPECT_EQ(resume.stageId, 2);
    EXPECT_EQ(resume.sectionId, 1);

    setStatuses(stages, 2, {2, 2});
    resume = stages.getAdvancedSectionData(1);
    // Test sectionId to learn that nothing is left to resume; the stageId of 0 that comes with it
    // is also a real stage's id.
    EXPECT_EQ(resume.sectionId, -1);
    EXPECT_EQ(resume.stageId, 0);
    // Group 0 is untouched by all this.
    EXPECT_EQ(stages.getAdvancedSectionData(0).sectionId, 1);
}

TEST_F(StageStatusTest, DebugClearMarksTheFirstSectionsInFileOrder) {
    struct Case {
        int count;
        std::vector<int> first;
        std::vector<int> second;
    };
    // The count runs on across stages: 5 takes all 3 sections of the first and 2 of the second. A
    // count of 99 stops at the 7 that exist, and a negative one clears nothing.
    const std::vector<Case> cases = {
        {0, {0, 0, 0}, {0, 0, 0, 0}}, {-3, {0, 0, 0}, {0, 0, 0, 0}}, {2, {2, 2, 0}, {0, 0, 0, 0}},
        {5, {2, 2, 2}, {2, 2, 0, 0}}, {99, {2, 2, 2}, {2, 2, 2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        freshEngine();
        auto& stages = load("[" + stageJson(0, 0, 3) + "," + stageJson(1, 0, 4) + "]");
        stages.debug_clearStage(c.count);
        for (int n = 1; n <= 3; ++n) EXPECT_EQ(stages.getSectionStatus(0, n), c.first[n - 1]);
        for (int n = 1; n <= 4; ++n) EXPECT_EQ(stages.getSectionStatus(1, n), c.second[n - 1]);
    }
}

}  // namespace
