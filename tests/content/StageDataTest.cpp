// Loading the stage list: carry-over rules, skipped records, the y flip, lookups, the file.
#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ContentFixture.hpp"
#include "content/JsonText.hpp"

namespace {

struct StageShape {
    int stageId;
    int group;
    std::string name;
};

// One stage list as JSON text, with the three carried or defaulted fields expected for each stage
// and the number of group changes for the whole list.
struct CarryCase {
    const char* what;
    std::string stages;
    std::vector<StageShape> expected;
    int groupCount;
};

class StageDataTest : public ContentTest {};

TEST_F(StageDataTest, StageIdAndGroupCarryOverAndGroupCountCountsChanges) {
    // A missing or unusable id or group takes the value of the stage before, or 0 at the start.
    // groupCount counts changes and not distinct groups, so 1, 2, 1 gives 3. The comparison starts
    // from -1: a first group of 0 counts, an explicit -1 does not, and a first stage without a
    // group counts nothing.
    const std::vector<CarryCase> cases = {
        {"groups 1 1 2 2 3",
         R"([{"stageId":0,"group":1},{"stageId":1,"group":1},{"stageId":2,"group":2},
             {"stageId":3,"group":2},{"stageId":4,"group":3}])",
         {{0, 1, ""}, {1, 1, ""}, {2, 2, ""}, {3, 2, ""}, {4, 3, ""}},
         3},
        {"every change counts",
         R"([{"group":1},{"group":2},{"group":1}])",
         {{0, 1, ""}, {0, 2, ""}, {0, 1, ""}},
         3},
        {"missing id and group carry over, group count stays",
         R"([{"stageId":7,"group":2,"stageName":"a"},{"stageName":"b"}])",
         {{7, 2, "a"}, {7, 2, "b"}},
         1},
        {"first stage without either", R"([{"stageName":"x"}])", {{0, 0, "x"}}, 0},
        {"non-integer id and group carry over; non-string name is empty",
         R"([{"stageId":3,"group":1,"stageName":"a"},
             {"stageId":"4","group":1.5,"stageName":5},
             {"stageId":5000000000,"group":null,"stageName":null}])",
         {{3, 1, "a"}, {3, 1, ""}, {3, 1, ""}},
         1},
        {"an explicit group of -1 first does not count",
         R"([{"group":-1},{"group":0}])",
         {{0, -1, ""}, {0, 0, ""}},
         1},
        {"a non-object entry keeps its place with carried values",
         R"([{"stageId":1,"group":0},null,{"stageId":3}])",
         {{1, 0, ""}, {1, 0, ""}, {3, 0, ""}},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& stages = load(c.stages);
        // The loop below indexes by the expected size, so a shorter list has to stop the test
        // here.
        ASSERT_EQ(stages.stageList.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(stages.stageList[i].stageId, c.expected[i].stageId) << i;
            EXPECT_EQ(stages.stageList[i].group, c.expected[i].group) << i;
            EXPECT_EQ(stages.stageList[i].stageName, c.expected[i].name) << i;
        }
        EXPECT_EQ(stages.groupCount, c.groupCount);
    }
}

TEST_F(StageDataTest, LoadingAgainStartsFromAnEmptyModel) {
    load(R"([{"group":1},{"group":2}])");
    // Without a reset the second load would give three stages and a higher group count. Loading
    // replaces the model and does not add to it.
    auto& stages = load(R"([{"group":1}])");
    EXPECT_EQ(stages.stageList.size(), 1u);
    EXPECT_EQ(stages.groupCount, 1);
}

TEST_F(StageDataTest, EntriesBeyondTheCapsAreDroppedWithOneLineEachKind) {
    // Lines are counted, not just looked for, because dropping many entries must still give a
    // single line of each kind. The numbers in the fragments also keep the three blocks from
    // matching each other's lines.
    auto countLines = [&](const std::string& fragment) {
        const auto lines = engine_->logLines();
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(fragment) != std::string::npos;
        });
    };
    {
        std::string list = "[";
        // Ids run from 0 to 1004. The first 1000 are kept, so the last one is 999, and five are
        // dropped.
        for (int i = 0; i < 1005; ++i)
            list += (i ? ",{\"stageId\":" : "{\"stageId\":") + std::to_string(i) + "}";
        auto& stages = load(list + "]");
        ASSERT_EQ(stages.stageList.size(), StageManager::kMaxStages);
        EXPECT_EQ(stages.stageList.back().stageId, 999);
        EXPECT_EQ(countLines("5 stages beyond the first 1000 dropped"), 1);
    }
    {
        // Stages alternating between two groups: once twenty series are open, a stage that
        // would change the group goes (and its id does not carry over); one that keeps the
        // last group stays.
        std::string list = "[";
        // Stages 0 to 19 each change the group and open twenty series, ending on group 1. Of the
        // next ten, the even ids would go back to group 0 and are dropped, while the five odd ones
        // stay. Stage 99 is the sixth to be dropped.
        for (int i = 0; i < 30; ++i)
            list +=
                "{\"stageId\":" + std::to_string(i) + ",\"group\":" + std::to_string(i % 2) + "},";
        // The last stage has neither id nor group. It takes 29 and 1 from the last stage kept, not
        // 99 and 0 from the one just dropped, and makes the total 20 + 5 + 1 = 26.
        auto& stages = load(list + R"({"stageId":99,"group":0},{"stageName":"carried"}])");
        EXPECT_EQ(stages.groupCount, StageManager::kMaxSeries);
        ASSERT_EQ(stages.stageList.size(), 26u);  // 0..19, then the odd ones, then "carried"
        EXPECT_EQ(stages.stageList[20].stageId, 21);
        EXPECT_EQ(stages.stageList.back().stageName, "carried");
        EXPECT_EQ(stages.stageList.back().stageId, 29);
        EXPECT_EQ(stages.stageList.back().group, 1);
        EXPECT_EQ(countLines("6 stages that would open a series beyond the first 20 dropped"), 1);
    }
    {
        // Sections left out for a missing answer do not count towards the cap.
        std::string choices;
        // Twenty choices are four over the cap. With twenty sections kept that makes 80 dropped
        // choices. The five dropped sections do not add theirs, or the line would say 100.
        for (int k = 1; k <= 20; ++k)
            choices += (k > 1 ? "," : "") + std::string(R"({"choice_name":"c)") +
                       std::to_string(k) + "\"}";
        // The section with the empty answer comes first on purpose. If it used up a place under
        // the cap, the last section kept would be 19 and not 20.
        std::string sections = R"({"answer":""},)";
        for (int n = 1; n <= 25; ++n)
            sections +=
                (n > 1 ? "," : "") + sectionJson(R"("sectionId":)" + std::to_string(n) +
                                                 R"(,"trigger":1,"choice":[)" + choices + "]");
        auto& stages = load(R"([{"stageId":0,"section":[)" + sections + "]}]");
        const auto& kept = stages.stageList.at(0).sections;
        ASSERT_EQ(kept.size(), StageManager::kMaxSectionsPerStage);
        EXPECT_EQ(kept.back().sectionId, 20);
        ASSERT_EQ(kept[0].choices.size(), StageManager::kMaxChoicesPerSection);
        EXPECT_EQ(kept[0].choices.back().choiceName, "c16");
        EXPECT_EQ(countLines("5 sections beyond the first 20 of their stage dropped"), 1);
        EXPECT_EQ(countLines("80 choices beyond the first 16 of their section dropped"), 1);
    }
}

TEST_F(StageDataTest, SectionsWithoutAnAnswerOrARequiredTextAreLeftOut) {
    std::string sections = "[";
    sections += sectionJson(R"("sectionId":1)") + ",";
    sections += R"({"sectionId":2,"answer":"","top_script":"t","question_image":"q",)"
                R"("question":"?","hint":"h","end_script":"e","answer_image":"a"},)";
    sections += R"({"sectionId":3,"answer":"","top_script":"t"},)";
    // Each turn spoils a single required text by putting an x in front of its key. The section
    // stays valid JSON with the other six texts in place, so that one missing text is the sole
    // reason to leave it out.
    for (const char* key : {"answer", "top_script", "question_image", "question", "hint",
                            "end_script", "answer_image"}) {
        std::string section = sectionJson(R"("sectionId":9)");
        // The needle includes the closing quote, the colon and the opening quote of the value, so
        // "answer" cannot match "answer_image", nor "question" match "question_image".
        const std::string needle = std::string("\"") + key + "\":\"";
        const auto at = section.find(needle);
        // If the helper stopped writing one of these keys, the position would be npos and replace
        // would throw, so the case could not pass unnoticed.
        section.replace(at, needle.size(), std::string("\"x") + key + "\":\"");
        sections += section + ",";
    }
    // Entries that are not objects are skipped, and reading goes on behind them.
    sections += R"(42,"text",null,)";
    // All the texts are present here, but the answer is a number. Unlike the name of a choice, it
    // is not turned into text.
    sections += R"({"sectionId":4,"answer":7,"top_script":"t","question_image":"q",)"
                R"("question":"?","hint":"h","end_script":"e","answer_image":"a"},)";
    sections += sectionJson(R"("sectionId":5)") + "]";

    auto& stages = load(R"([{"stageId":0,"section":)" + sections + "}]");
    ASSERT_EQ(stages.stageList.size(), 1u);
    const auto& kept = stages.stageList[0].sections;
    ASSERT_EQ(kept.size(), 2u);
    // The good sections stand first and last, so the result also shows that nothing in between
    // ends the reading early.
    EXPECT_EQ(kept[0].sectionId, 1);
    EXPECT_EQ(kept[1].sectionId, 5);
}

TEST_F(StageDataTest, SectionFieldsAreCopiedWithTheOwningStageId) {
    auto& stages = load(R"([{"stageId":4,"illust":"il.png","section":[
        {"answer":"ans","top_script":"top","question_image":"qi.png","question":"q",
         "hint":"hi","end_script":"end","answer_image":"ai.png","unknown":[1,2]}]}])");
    // The section has no id, which reads as 0, so it is found under 0. Its stage id of 4 can only
    // come from the stage around it.
    const auto section = stages.getStageData(4).getSectionData(0);
    EXPECT_EQ(section.stageId, 4);
    EXPECT_EQ(section.sectionId, 0);  // absent
    EXPECT_EQ(section.topScript, "top");
    EXPECT_EQ(section.questionImage, "qi.png");
    EXPECT_EQ(section.question, "q");
    EXPECT_EQ(section.hint, "hi");
    EXPECT_EQ(section.answer, "ans");
    EXPECT_EQ(section.endScript, "end");
    EXPECT_EQ(section.answerImage, "ai.png");
    EXPECT_EQ(section.trigger, 0);
    EXPECT_EQ(stages.getStageData(4).illust, "il.png");
}

struct AreaCase {
    const char* what;
    std::string members;
    int trigger;
    qm::Vec2 position;
    qm::Size size;
    int correctId;
};

TEST_F(StageDataTest, AnswerAreaFlipsYAndTheTriggerChoosesAreaOrCorrectChoice) {
    // The flip is 800 minus y, so 300 gives 500, and the height of 60 plays no part in it. With a
    // trigger other than 0 the area is not read at all: the position stays 0, 0 and does not
    // become 0, 800. For the smallest int the result is 2147484448, more than an int can hold, so
    // the subtraction must not be done in int.
    const std::vector<AreaCase> cases = {
        {"y 300 becomes 500",
         R"("answer_x":100,"answer_y":300,"answer_w":40,"answer_h":60)",
         0,
         {100, 500},
         {40, 60},
         0},
        {"y 0 becomes 800", R"("answer_y":0)", 0, {0, 800}, {0, 0}, 0},
        {"absent keys are 0, so y is 800", "", 0, {0, 800}, {0, 0}, 0},
        {"trigger 0 ignores correct_id",
         R"("trigger":0,"correct_id":3,"answer_x":5)",
         0,
         {5, 800},
         {0, 0},
         0},
        {"trigger 1 ignores the area",
         R"("trigger":1,"correct_id":2,"answer_x":100,
          "answer_y":300,"answer_w":40,"answer_h":60)",
         1,
         {0, 0},
         {0, 0},
         2},
        {"non-integer correct_id stays 0", R"("trigger":2,"correct_id":"2")", 2, {0, 0}, {0, 0}, 0},
        {"non-integer area keys read as 0",
         R"("answer_x":1.5,"answer_y":"3")",
         0,
         {0, 800},
         {0, 0},
         0},
        {"the flip cannot overflow", R"("answer_y":-2147483648)", 0, {0, 2147484448.0f}, {0, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The members of the case go in front of the default texts, so the section is complete and
        // cannot be left out for another reason.
        auto& stages = load(R"([{"section":[)" + sectionJson(c.members) + "]}]");
        ASSERT_EQ(stages.stageList.at(0).sections.size(), 1u);
        const auto& s = stages.stageList[0].sections[0];
        EXPECT_EQ(s.trigger, c.trigger);
        EXPECT_EQ(s.answerPosition, c.position);
        EXPECT_EQ(s.answerSize, c.size);
        EXPECT_EQ(s.correctId, c.correctId);
    }
}

TEST_F(StageDataTest, ChoicesWithoutANameAreDroppedAndIntegerNamesBecomeText) {
    auto& stages = load(R"([{"section":[)" + sectionJson(R"("trigger":1,"choice":[
        {"choice_id":1,"choice_name":"left"},
        {"choice_id":2,"choice_name":""},
        {"choice_id":3,"choice_name":3},
        {"choice_id":4},
        {"choice_id":5,"choice_name":true},
        {"choice_name":"no id"},
        {"choice_id":"7","choice_name":-12},
        "loose"])") + "]}]");
    const auto& choices = stages.stageList.at(0).sections.at(0).choices;
    // A choice is kept or dropped by its name alone. A missing id, or the text "7" as an id, reads
    // as 0 and the choice stays. The number 3 becomes the text "3", while true does not count as a
    // name.
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "left"}, {3, "3"}, {0, "no id"}, {0, "-12"}};
    ASSERT_EQ(choices.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(choices[i].choiceId, expected[i].first);
        EXPECT_EQ(choices[i].choiceName, expected[i].second);
    }
}

TEST_F(StageDataTest, LookupsTakeTheLastMatchAndFallBackToFreshRecords) {
    // Both sections have a question of their own placed before the default one. The reader takes
    // the first of duplicate keys, so "old" and "new" tell the two apart.
    auto& stages = load(R"([{"stageId":1,"stageName":"first","section":[)" +
                        sectionJson(R"("sectionId":1,"question":"old")") + "," +
                        sectionJson(R"("sectionId":1,"question":"new")") +
                        R"(]},{"stageId":1,"stageName":"second"},{"stageId":2,"group":3}])");
    EXPECT_EQ(stages.getStageData(1).stageName, "second");

    // The record for an unknown id has stageId 0, which a real stage may have too. A caller cannot
    // tell a failed lookup by the id.
    const auto unknown = stages.getStageData(99);
    EXPECT_EQ(unknown.stageId, 0);
    EXPECT_EQ(unknown.group, 0);
    EXPECT_TRUE(unknown.stageName.empty());
    EXPECT_TRUE(unknown.sections.empty());

    // This stage has to be taken by its index. Looking up id 1 gives the second stage, which has
    // no sections.
    const auto first = stages.stageList[0];
    EXPECT_EQ(first.getSectionData(1).question, "new");
    const auto missing = first.getSectionData(7);
    EXPECT_EQ(missing.sectionId, 0);
    EXPECT_EQ(missing.trigger, 0);
    EXPECT_TRUE(missing.question.empty());
    EXPECT_TRUE(missing.choices.empty());
}

TEST_F(StageDataTest, QueriesHandOutCopies) {
    auto& stages = load("[" + stageJson(0, 0, 2) + "]");
    auto copy = stages.getStageData(0);
    // The copy is changed in two ways, inside an element and in the number of elements, so
    // sections shared with the model would show up in one of the checks below.
    copy.sections[0].question = "changed";
    copy.sections.pop_back();
    EXPECT_EQ(stages.getStageData(0).sections.size(), 2u);
    EXPECT_EQ(stages.getStageData(0).sections[0].question, "?");
}

TEST_F(StageDataTest, InitializeReadsTheSavedDocument) {
    writeFile(dataFilePath(), "{\"data\":[" + stageJson(0, 0, 1) + "," + stageJson(1, 1, 3) +
                                  "],\"status_android\":{}}");
    auto* stages = StageManager::getInstance();
    stages->initialize();
    ASSERT_EQ(stages->stageList.size(), 2u);
    EXPECT_EQ(stages->stageList[1].sections.size(), 3u);
    // The groups are 0 and 1. The first group counts as a change as well, which makes 2.
    EXPECT_EQ(stages->groupCount, 2);
    EXPECT_FALSE(engine_->logged("parse error!!"));
}

TEST_F(StageDataTest, UnreadableDocumentsLeaveTheModelEmpty) {
    struct Case {
        const char* what;
        std::optional<std::string> file;  // nullopt: no file at all
        bool logged;
    };
    // 200000 levels would exhaust the stack of a reader that goes one call deeper for each
    // bracket. The value sits in a member the loader does not need, and the document is expected
    // to pass without a parse error.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    // A missing file, text that does not parse and an oversized document are logged. Well-formed
    // JSON without a usable "data" array leaves the model empty without a line.
    const std::vector<Case> cases = {
        {"no file", std::nullopt, true},
        {"empty file", "", true},
        {"not JSON", "data: []", true},
        {"trailing comma", R"({"data":[{"stageId":0},]})", true},
        {"comment", "{/* no */\"data\":[]}", true},
        {"deep nesting", R"({"pad":)" + deep + R"(,"data":[]})", false},
        {"no data member", R"({"stages":[{"stageId":0}]})", false},
        {"data not an array", R"({"data":{"stageId":0}})", false},
        {"root is an array", R"([{"data":[]}])", false},
        {"oversized", R"({"data":[],"pad":")" + std::string(JsonText::kMaxBytes, 'x') + "\"}",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The file of the case before is removed first, so that the case without a file really has
        // none. remove does not mind when nothing is there.
        std::filesystem::remove(dataFilePath());
        if (c.file) writeFile(dataFilePath(), *c.file);
        Singleton<StageManager>::resetForTesting();
        const auto linesBefore = engine_->logLines().size();
        auto* stages = StageManager::getInstance();
        stages->initialize();
        EXPECT_TRUE(stages->stageList.empty());
        EXPECT_EQ(stages->groupCount, 0);
        // Only lines written during this case are searched, because the engine and its log are
        // shared by the whole loop.
        const auto lines = engine_->logLines();
        const bool logged = std::find(lines.begin() + linesBefore, lines.end(),
                                      "quillmark: parse error!!") != lines.end();
        EXPECT_EQ(logged, c.logged);
    }
}

// The saved copy is read without waiting and without following a link: a FIFO there would
// block the start for good, and a link could point anywhere.
TEST_F(StageDataTest, ASavedCopyThatIsNotAFileReadsAsNone) {
    // The document behind the link is a good one with a stage, and it lies in the same writable
    // folder. An empty list can then only mean that the link itself was refused.
    const std::string good = "{\"data\":[" + stageJson(0, 0, 1) + "],\"status_android\":{}}";
    const std::string elsewhere = engine_->writableDir() + "elsewhere.json";
    writeFile(elsewhere, good);
    for (const char* kind : {"fifo", "link"}) {
        SCOPED_TRACE(kind);
        // On the second pass this takes away the FIFO, since create_symlink fails when the name is
        // already in use.
        std::filesystem::remove(dataFilePath());
        if (std::string(kind) == "fifo") {
            // Nothing writes to this FIFO, so an ordinary open for reading would wait for good and
            // hang the test.
            ASSERT_EQ(::mkfifo(dataFilePath().c_str(), 0600), 0);
        } else {
            std::filesystem::create_symlink(elsewhere, dataFilePath());
        }
        Singleton<StageManager>::resetForTesting();
        auto* stages = StageManager::getInstance();
        stages->initialize();
        EXPECT_TRUE(stages->stageList.empty());
        EXPECT_TRUE(engine_->logged("is unreadable"));
    }
}

TEST_F(StageDataTest, TextAfterANulByteIsIgnored) {
    std::string text = R"({"data":[{"stageId":5}]})";
    // The length of 8 covers the NUL and the seven letters behind it. Without it the literal would
    // count as empty and the text would stay valid JSON in any case.
    text += std::string("\0garbage", 8);
    auto* stages = StageManager::getInstance();
    stages->initStageDataFromText(text);
    ASSERT_EQ(stages->stageList.size(), 1u);
    EXPECT_EQ(stages->stageList[0].stageId, 5);
}

}  // namespace
