// Localized strings: the table grammar, which table and image folder a language gets, and
// when the table is read.
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/HostHooks.hpp"
#include "engine/testing/RecordingHost.hpp"
#include "engine/testing/TestEngine.hpp"
#include "util/Localize.hpp"

namespace fs = std::filesystem;
using Table = std::map<std::string, std::string>;

TEST(LocalizeGrammar, EntriesAreTrimmedSplitAndFirstDefinitionsWin) {
    const struct {
        const char* text;
        Table expected;
    } cases[] = {
        {R"("a" = "1"; "a" = "2";)", {{"a", "1"}}},
        {R"("b" = "p=q";)", {{"b", "p"}}},
        {";;  \"c\"=\"3\" ;;", {{"c", "3"}}},
        {"\r\n\t\"j\"\t=\t'8'\r\n;\n", {{"j", "8"}}},
        // Quotes are only trimmed from the ends; inner ones and escapes stay as written.
        {R"("e" = "say "hi" now"; "f" = "back\"slash";)",
         {{"e", "say \"hi\" now"}, {"f", "back\\\"slash"}}},
        {R"("g" = "''quoted''";)", {{"g", "quoted"}}},
        // No comments: what stands before the key becomes part of it.
        {R"(/* note */ "k" = "7";)", {{"/* note */ \"k", "7"}}},
        // A ";" ends the value; the rest has no "=" and is dropped.
        {R"("m" = "a;b";)", {{"m", "a"}}},
        // Fewer than two parts: ignored. An empty value trims away with its quotes and the
        // "=", so such an entry is dropped too.
        {R"("h"; "i" = ""; "n" = "x" = "y";)", {{"n", "x"}}},
        {"", {}},
        {" \n ; \" ' ;", {}},
        // A byte order mark in front of the first key is not part of it.
        {"\xEF\xBB\xBF\"app_key\" = \"q\";", {{"app_key", "q"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Localize::parseTable(c.text), c.expected);
    }
}

TEST(LocalizeGrammar, SplitAndTrimFollowTheirOwnRules) {
    const char* set = " \t\v\r\n\"'";
    EXPECT_EQ(Localize::trim("  \"x y\"\t", set), "x y");
    EXPECT_EQ(Localize::trim("\"' \n", set), "");
    EXPECT_EQ(Localize::split(";a;;b ;", ";"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Localize::split("a", ";"), (std::vector<std::string>{"a"}));
}

class LocalizeTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quillmark-loc-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "localizable");
        write("Localizable.strings",
              "\"title\" = \"謎解き\";\n\"lines\" = \"x\\ny\\\\n\";\n\"only_jp\" = \"1\";\n");
        write("Localizable_en.strings", "\"title\" = \"Riddles\";\n");
        Localize::resetForTesting();
        connectHostHooks();
        qm::testing::TestEngineOptions options;
        options.assetRoot = root_.string();
        engine_ = std::make_unique<qm::testing::TestEngine>(options);
        engine_->engine().files().addSearchPath("localizable");
    }
    void TearDown() override {
        engine_.reset();
        Localize::resetForTesting();
        fs::remove_all(root_);
    }

    void write(const std::string& name, const std::string& text) {
        std::ofstream(root_ / "localizable" / name) << text;
    }
    void language(const std::string& code) { host()->setAnswer("getLanguageCode", code); }
    qm::RecordingHost* host() { return engine_->host(); }
    int languageLookups() const { return engine_->host()->count("getLanguageCode"); }

    fs::path root_;
    std::unique_ptr<qm::testing::TestEngine> engine_;
};

TEST_F(LocalizeTest, EachLanguageGetsItsTableAndFolderAndStrangeOnesTheBaseOnes) {
    const struct {
        std::string code;
        std::string title;
        std::string folder;
    } cases[] = {
        {"jp", "謎解き", "image/"},
        {"en", "Riddles", "image_en/"},
        // No table of their own: the base table and folder rather than an empty game.
        {"fr", "謎解き", "image/"},
        {"", "謎解き", "image/"},
        {"../localizable/Localizable_en", "謎解き", "image/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("code '" + c.code + "'");
        Localize::resetForTesting();
        language(c.code);
        EXPECT_EQ(Localize::getString("title"), c.title);
        EXPECT_EQ(Localize::getImagePath("%d/stage/stage_open.png"),
                  c.folder + "%d/stage/stage_open.png");
    }
}

TEST_F(LocalizeTest, ValuesTurnBackslashNIntoLineFeedsAndMissingKeysAreEmpty) {
    language("jp");
    EXPECT_EQ(Localize::getString("lines"), "x\ny\\\n");
    EXPECT_EQ(Localize::getString("nope"), "");
    EXPECT_EQ(Localize::getString("title"), "謎解き");
}

TEST_F(LocalizeTest, TheTableIsReadOnceButTheImageFolderFollowsTheLanguage) {
    language("jp");
    EXPECT_EQ(Localize::getString("title"), "謎解き");
    EXPECT_EQ(languageLookups(), 1);

    language("en");
    EXPECT_EQ(Localize::getString("title"), "謎解き") << "the cached table stays";
    EXPECT_EQ(languageLookups(), 1);
    EXPECT_EQ(Localize::getImagePath("splash.png"), "image_en/splash.png");
}

TEST_F(LocalizeTest, AnEmptyOrMissingTableIsTriedAgainOnTheNextCall) {
    language("jp");
    write("Localizable.strings", "");
    EXPECT_EQ(Localize::getString("title"), "");
    fs::remove(root_ / "localizable" / "Localizable.strings");
    EXPECT_EQ(Localize::getString("title"), "");
    write("Localizable.strings", "\"title\" = \"後から\";");
    EXPECT_EQ(Localize::getString("title"), "後から");
    EXPECT_EQ(languageLookups(), 3);
}
