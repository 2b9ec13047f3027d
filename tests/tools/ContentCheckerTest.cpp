// The content checker against small documents that each break one rule, and against an asset
// folder with a missing picture or string.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/check/ContentChecker.hpp"

namespace fs = std::filesystem;

namespace {

// Builds small JSON documents as text, damages one fragment at a time and looks for the expected
// words in the checker's report. Sections are nested in stages and stages in a document by joining
// strings, so the exact spelling and spacing in these builders matter: the tests find the
// fragments they replace by literal search. The problems are flattened to one text, where empty
// means accepted. The last tests also write a temporary asset folder that fits the base document,
// then remove or rewrite files in it before checking.
std::string tapSection(int id, const std::string& image, const std::string& answer = "There.") {
    return R"({"sectionId": )" + std::to_string(id) +
           R"(, "top_script": "Once.", "question_image": ")" + image +
           R"(", "question": "Where?", "hint": "Look.", "answer": ")" + answer +
           R"(", "end_script": "", "trigger": 0, "answer_image": "ans_)" + std::to_string(id) +
           "_" + image + R"(", "answer_x": 300, "answer_y": 400, "answer_w": 100, "answer_h": 80})";
}

// The section number is fixed at 2, so this has to stand second in its stage. Two odd values are
// deliberate parts of a valid document: the hint is an image name, and the fourth choice's name is
// a number, which still counts as a usable choice.
const std::string kChoiceSection =
    R"({"sectionId": 2, "top_script": "Then.", "question_image": "first.png", "question": "Who?", )"
    R"("hint": "hint_first.png", "answer": "Her.", "end_script": "", "trigger": 1, )"
    R"("answer_image": "", "correct_id": 2, "choice": [{"choice_id": 1, "choice_name": "A"}, )"
    R"({"choice_id": 2, "choice_name": "B"}, {"choice_id": 3, "choice_name": "C"}, )"
    R"({"choice_id": 4, "choice_name": 4}]})";

// The sections arrive as finished JSON objects already joined by commas; only the brackets around
// them are added here. The checker compares the id with the stage's place in the document, so
// callers number from 0.
std::string stage(int id, int group, const std::string& illust, const std::string& sections) {
    return R"({"stageId": )" + std::to_string(id) + R"(, "stageName": "Case", "illust": ")" +
           illust + R"(", "group": )" + std::to_string(group) + R"(, "section": [)" + sections +
           "]}";
}

std::string document(const std::string& stages) {
    return R"({"status_android": {"share_link": "https://example.test/app", "trap_on": 1}, )"
           R"("data": [)" +
           stages + "]}";
}

// Two series: a tap and a choice question in the first, one tap question in the second.
std::string baseDocument() {
    // Ids and groups both run 0, 1, so the second stage opens the second series. Its own picture
    // name lets a test aim a replacement at that stage alone.
    return document(stage(0, 0, "first.png", tapSection(1, "first.png") + ", " + kChoiceSection) +
                    ", " + stage(1, 1, "second.png", tapSection(1, "second.png", "Found.")));
}

// `count` one-section stages in series 0, for the rules that need many stages.
std::string longDocument(int count, int epilogueSections = 1) {
    std::string stages;
    for (int i = 0; i < count; ++i) {
        std::string sections = tapSection(1, "s.png");
        // Index 21 is the stage the tests expect to be treated as an epilogue. The loop starts at
        // 2, so the default of 1 adds nothing and the stage keeps its single section.
        if (i == 21)
            for (int k = 2; k <= epilogueSections; ++k) sections += ", " + tapSection(k, "s.png");
        // All stages share group 0 and so form a single series. The comma goes before each stage
        // but the first, or the array would not be valid JSON.
        stages += (i ? ", " : "") + stage(i, 0, "s.png", sections);
    }
    return document(stages);
}

// Changes the first match only, on a copy, so the caller's text stays whole. A fragment that is
// not found fails the test, as a case that changed nothing would prove nothing, but the text is
// still returned: the fatal gtest assertions cannot be used in a function that returns a value.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto pos = text.find(from);
    EXPECT_NE(pos, std::string::npos) << "fixture lacks: " << from;
    if (pos != std::string::npos) text.replace(pos, from.size(), to);
    return text;
}

// One line per problem, so a test can compare with the empty text for "no problems" or search for
// part of a message.
std::string joined(const std::vector<ContentChecker::Problem>& problems) {
    std::string out;
    for (const auto& p : problems) out += ContentChecker::format(p) + "\n";
    return out;
}

TEST(ContentChecker, AcceptsWellFormedDocuments) {
    EXPECT_EQ(joined(ContentChecker::check(baseDocument())), "");
    EXPECT_EQ(joined(ContentChecker::check(longDocument(44))), "");
}

// The first text must occur in the base document, and its first occurrence is what gets changed.
// The expected text is only a part of the report, so further problems caused by the same change do
// not fail the case.
struct BrokenCase {
    const char* from;
    const char* to;
    const char* expected;
};

TEST(ContentChecker, ReportsEachBrokenRule) {
    // Most replacements keep the JSON valid, for example by renaming a key to "x", so that the
    // rule is tested and not the parser. The area cases show that answer_x and answer_y are the
    // centre: 560 + 100 / 2 = 610 passes the width of 600, and 30 - 80 / 2 = -10 falls below 0.
    const BrokenCase cases[] = {
        {R"("https://example.test/app", "trap_on": 1})", R"("https://example.test/app",})",
         "document: not valid JSON"},
        {R"({"status_android")", R"({"status")", "status_android: missing"},
        {R"("share_link": "https://example.test/app")", R"("link": 1)",
         R"(status_android: "share_link" missing)"},
        {R"("data": [)", R"("data": 5, "x": [)", "data: missing or not an array"},
        {R"("stageId": 1,)", R"("stageId": 7,)", R"(data[1]: "stageId" is 7)"},
        {R"("group": 1,)", R"("group": 3,)", "groups must run 0, 1, 2"},
        {R"("sectionId": 2,)", R"("sectionId": 3,)", R"(stage 0 section 2: "sectionId" is 3)"},
        {R"("answer": "There.")", R"("answer": "")", R"(stage 0 section 1: "answer" is empty)"},
        {R"("question": "Who?", )", "", R"(stage 0 section 2: "question" missing)"},
        {R"("end_script": "", "trigger": 1)", R"("end_script": 0, "trigger": 1)",
         R"("end_script" is not a string)"},
        {R"("answer_x": 300)", R"("answer_x": 560)", "leaves the 600x800 picture"},
        {R"("answer_y": 400)", R"("answer_y": 30)", "leaves the 600x800 picture"},
        {R"("answer_w": 100)", R"("answer_w": "100")", R"(without an integer "answer_w")"},
        {R"("answer_h": 80)", R"("answer_h": 0)", "answer area has no size"},
        {R"(, {"choice_id": 4, "choice_name": 4})", "", "3 usable choices"},
        {R"("choice_name": "C")", R"("choice_name": "")", "3 usable choices"},
        {R"("correct_id": 2)", R"("correct_id": 5)", "names none of the choices shown"},
        {R"("correct_id": 2, )", "", R"(without an integer "correct_id")"},
        {R"("illust": "second.png")", R"("illust": "../second.png")",
         R"(data[1]: "../second.png" is not a safe image name)"},
        {R"("hint": "hint_first.png")", R"("hint": "/etc/passwd.png")", "is not a safe image name"},
        {R"("trigger": 0, "answer_image": "ans_1_second.png")",
         R"("trigger": 0, "answer_image": "")", "tap question without \"answer_image\""},
        {R"("section": [{"sectionId": 1, "top_script": "Once.", "question_image": "second.png")",
         R"("section": [], "x": [{"sectionId": 1, "top_script": "Once.", "question_image": "second.png")",
         "data[1]: 0 sections, a stage has 1 to 5"},
    };
    // Built once; each case damages its own copy, so the cases do not add up.
    const std::string base = baseDocument();
    for (const auto& c : cases) {
        const std::string problems = joined(ContentChecker::check(replaced(base, c.from, c.to)));
        EXPECT_NE(problems.find(c.expected), std::string::npos)
            << "changing " << c.from << " to " << c.to << "\ngave:\n"
            << problems;
    }
}

TEST(ContentChecker, WarnsAboutTextsTheGameWouldCut) {
    // 20000 one-byte letters are well over the 16384 allowed. "Then." occurs only in the choice
    // section, which is why the report names section 2.
    const std::string huge = "\"top_script\": \"" + std::string(20000, 'x') + "\"";
    const std::string problems = joined(
        ContentChecker::check(replaced(baseDocument(), R"("top_script": "Then.")", huge.c_str())));
    EXPECT_NE(problems.find(R"(stage 0 section 2: "top_script" is longer than 16384 bytes)"),
              std::string::npos)
        << problems;
}

TEST(ContentChecker, CountsSectionsAndShapesEpilogues) {
    // The section numbers run 1 to 6 without a gap, so their count is the only thing wrong with
    // them.
    std::string six;
    for (int k = 1; k <= 6; ++k) six += (k > 1 ? ", " : "") + tapSection(k, "s.png");
    EXPECT_NE(joined(ContentChecker::check(document(stage(0, 0, "s.png", six))))
                  .find("data[0]: 6 sections, a stage has 1 to 5"),
              std::string::npos);

    // The second argument gives stage 21 two sections, while the 44 stages with one section each
    // are accepted above.
    EXPECT_NE(joined(ContentChecker::check(longDocument(44, 2)))
                  .find("data[21]: epilogue stage with 2 sections"),
              std::string::npos);
    // All 22 stages hold the same section text, so the fragment runs on through the closing
    // brackets of the section, the stage and the data array. Only the last stage, index 21, is
    // followed by those, and it alone loses its opening text; its end_script is empty already.
    const std::string silentEnding = replaced(
        longDocument(22),
        R"("top_script": "Once.", "question_image": "s.png", "question": "Where?", "hint": "Look.", "answer": "There.", "end_script": "", "trigger": 0, "answer_image": "ans_1_s.png", "answer_x": 300, "answer_y": 400, "answer_w": 100, "answer_h": 80}]}])",
        R"("top_script": "", "question_image": "s.png", "question": "Where?", "hint": "Look.", "answer": "There.", "end_script": "", "trigger": 0, "answer_image": "ans_1_s.png", "answer_x": 300, "answer_y": 400, "answer_w": 100, "answer_h": 80}]}])");
    EXPECT_NE(joined(ContentChecker::check(silentEnding)).find("data[21]: epilogue stage without"),
              std::string::npos);
}

TEST(ContentChecker, NamesWhatTheGameDropsBeyondItsCaps) {
    // 1001 stages, every one opening a series, the first with 21 sections and 17 choices.
    std::string sections;
    for (int k = 1; k <= 21; ++k) sections += (k > 1 ? ", " : "") + tapSection(k, "s.png");
    std::string choices;
    for (int k = 1; k <= 17; ++k)
        choices += (k > 1 ? ", " : "") + std::string(R"({"choice_name": "C"})");
    // Only the first section is changed, because the first match is replaced. It stays a tap
    // question with trigger 0, and its 17 choices are reported all the same.
    sections =
        replaced(sections, R"("answer_h": 80})", R"("answer_h": 80, "choice": [)" + choices + "]}");
    std::string stages = stage(0, 0, "s.png", sections);
    // Stage 0 and these 1000 make 1001. Each has a group of its own, so indexes 0 to 19 open the
    // first 20 series and index 20 opens one too many.
    for (int i = 1; i <= 1000; ++i) stages += ", " + stage(i, i, "s.png", tapSection(1, "s.png"));
    const std::string problems = joined(ContentChecker::check(document(stages)));
    for (const char* expected : {"data: 1001 stages; the game reads only the first 1000",
                                 "data[20]: opens a series beyond the first 20; the game drops it",
                                 "data[0]: 21 sections; the game reads only the first 20",
                                 "data[0] section 1: 17 choices; the game reads only the first 16"})
        EXPECT_NE(problems.find(expected), std::string::npos) << expected << "\n" << problems;
    EXPECT_EQ(problems.find("data[1000]"), std::string::npos) << "dropped stages are not checked";
}

// A throw-away asset folder holding exactly what the base document names.
class ContentCheckerAssets : public ::testing::Test {
protected:
    // The test's name is part of the folder's name, which keeps the tests of this fixture out of
    // each other's files.
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("quillmark-check-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left, since an old file could stand in for one
        // that a test expects to be missing. It is no error if the folder does not exist.
        fs::remove_all(root);
        // Both image folders need the full set. The answer names follow tapSection: "ans_", the
        // section number, "_" and the picture's name, hence ans_1_first.png. The content is just
        // the word "png", which is enough because the complete folder is accepted.
        for (const char* folder : {"image", "image_en"}) {
            for (const char* file :
                 {"0/illust/first.png", "0/answer/ans_1_first.png", "1/illust/second.png",
                  "1/answer/ans_1_second.png", "hint/hint_first.png", "illust/first.png"})
                write(fs::path(folder) / file, "png");
        }
        write("localizable/Localizable.strings", table(""));
        write("localizable/Localizable_en.strings", table(""));
    }
    void TearDown() override { fs::remove_all(root); }

    // The keys come from the checker's own list, so a newly required key appears here without a
    // change to the test. A test names one key to leave out.
    static std::string table(const std::string& skip) {
        std::string text;
        for (const auto& key : ContentChecker::requiredStringKeys())
            if (key != skip) text += "\"" + key + "\" = \"value\";\n";
        return text;
    }
    // Opening the file empties it, so a second write replaces what SetUp put there. The stream is
    // a temporary and closes at the end of the statement, so the text is in the file before the
    // check reads it.
    void write(const fs::path& relative, const std::string& text) {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    }
    // Passing the folder is what adds the picture and string checks to those of the document.
    std::string check() { return joined(ContentChecker::check(baseDocument(), root.string())); }

    fs::path root;
};

TEST_F(ContentCheckerAssets, AcceptsCompleteFolders) {
    EXPECT_EQ(check(), "");
}

TEST_F(ContentCheckerAssets, ReportsMissingPicturesInEveryImageFolder) {
    fs::remove(root / "image_en/0/answer/ans_1_first.png");
    fs::remove(root / "image/illust/first.png");
    const std::string problems = check();
    EXPECT_NE(problems.find("image_en/0/answer/ans_1_first.png: missing (stage 0 section 1)"),
              std::string::npos)
        << problems;
    EXPECT_NE(problems.find("image/illust/first.png: missing"), std::string::npos) << problems;
    // The answer picture is missing from image_en only. "image/0/answer" does not occur within
    // "image_en/0/answer", so this search finds only a wrong report about the other folder.
    EXPECT_EQ(problems.find("image/0/answer"), std::string::npos) << problems;
}

TEST_F(ContentCheckerAssets, ReportsMissingOrEmptyStrings) {
    write("localizable/Localizable_en.strings", table("network_error"));
    // The table grammar drops an entry whose value is empty, so the key counts as missing.
    write("localizable/Localizable.strings", table("hint") + "\"hint\" = \"\";");
    const std::string problems = check();
    EXPECT_NE(problems.find(R"(Localizable_en.strings: "network_error" missing)"),
              std::string::npos)
        << problems;
    EXPECT_NE(problems.find(R"(Localizable.strings: "hint" missing)"), std::string::npos)
        << problems;
    // The key was left out of the English table only, and the two file names do not contain each
    // other, so a match here would mean that the full table was blamed.
    EXPECT_EQ(problems.find(R"(Localizable.strings: "network_error")"), std::string::npos)
        << problems;
}

}  // namespace
