// The settings store: typed values survive a reload, bad files are kept aside, and a writer
// killed at any moment leaves a file that still loads.
#include "engine/storage/Settings.hpp"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "TempFolder.hpp"
#include "engine/core/Log.hpp"

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        qm::Log::setSink([this](qm::Log::Level level, std::string_view, std::string_view line) {
            if (level == qm::Log::Level::Warning) warnings.emplace_back(line);
        });
    }
    void TearDown() override { qm::Log::setSink({}); }

    std::vector<std::string> filesLike(const std::string& part) const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            std::string name = entry.path().filename();
            if (name.find(part) != std::string::npos) found.push_back(name);
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    TempFolder folder;
    std::string path = folder / "settings.json";
    std::vector<std::string> warnings;
};

TEST_F(SettingsTest, ValuesSurviveAReloadWithTheirKeysAndTypes) {
    {
        qm::Settings settings(path);
        settings.setBool("FirstBoot", false);
        settings.setBool("SoundEnable", true);
        settings.setInt("StageStatus1-1", 2);
        settings.setInt("level_start_42", INT_MAX);
        settings.setInt("CheckHintCount", INT_MIN);
        settings.setInt("StageStatus1-1", 1);  // overwriting keeps one entry
    }
    qm::Settings settings(path);
    EXPECT_FALSE(settings.getBool("FirstBoot", true));
    EXPECT_TRUE(settings.getBool("SoundEnable", false));
    EXPECT_EQ(settings.getInt("StageStatus1-1", 0), 1);
    EXPECT_EQ(settings.getInt("level_start_42", 0), INT_MAX);
    EXPECT_EQ(settings.getInt("CheckHintCount", 0), INT_MIN);
    EXPECT_EQ(settings.getInt("StageStatus1-2", 7), 7);
    EXPECT_FALSE(settings.contains("StageStatus1-2"));

    // The file is plain JSON that people and tools can read: keys as given, real booleans.
    rapidjson::Document document;
    std::string text = TempFolder::read(path);
    document.Parse(text.c_str());
    ASSERT_TRUE(document.IsObject());
    EXPECT_EQ(document.MemberCount(), 5u);
    EXPECT_TRUE(document["FirstBoot"].IsFalse());
    EXPECT_TRUE(document["SoundEnable"].IsTrue());
    EXPECT_EQ(document["StageStatus1-1"].GetInt(), 1);
    EXPECT_TRUE(warnings.empty());
}

// Keys keep their order between writes; one added later, or after a reload, takes its place.
TEST_F(SettingsTest, TheFileListsKeysInOrderHoweverTheyCame) {
    auto keysInFile = [&] {
        rapidjson::Document document;
        document.Parse(TempFolder::read(path).c_str());
        std::vector<std::string> keys;
        for (rapidjson::SizeType i = 0; i < document.MemberCount(); ++i)
            keys.emplace_back((document.MemberBegin() + i)->name.GetString());
        return keys;
    };
    {
        qm::Settings settings(path);
        settings.setInt("b", 1);
        settings.setInt("d", 1);
        settings.setInt("b", 2);
        settings.setBool("a", true);
        settings.flush();
        EXPECT_EQ(keysInFile(), (std::vector<std::string>{"a", "b", "d"}));
    }
    qm::Settings settings(path);
    settings.setInt("c", 3);
    settings.setInt("d", 4);
    settings.flush();
    EXPECT_EQ(keysInFile(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(qm::Settings(path).getInt("d", 0), 4);
}

TEST_F(SettingsTest, TypesDoNotMixAndForeignValuesAreSkipped) {
    folder.write("settings.json", R"({"flag": true, "count": 3, "text": "yes", "real": 1.5,
        "big": 3000000000, "list": [1], "nested": {"a": 1}, "nothing": null})");
    qm::Settings settings(path);
    EXPECT_EQ(settings.getInt("flag", -1), -1);
    EXPECT_FALSE(settings.getBool("count", false));
    EXPECT_TRUE(settings.getBool("flag", false));
    EXPECT_EQ(settings.getInt("count", 0), 3);
    for (const char* key : {"text", "real", "big", "list", "nested", "nothing"}) {
        EXPECT_FALSE(settings.contains(key)) << key;
    }
    EXPECT_TRUE(filesLike(".corrupt-").empty());
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SettingsTest, MissingFileReadsAsDefaultsAndIsOnlyMadeBySet) {
    qm::Settings settings(path);
    EXPECT_TRUE(settings.getBool("FirstBoot", true));
    EXPECT_FALSE(std::filesystem::exists(path));
    settings.setBool("FirstBoot", false);
    settings.flush();
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(filesLike(".tmp-").empty());
}

TEST_F(SettingsTest, UnreadableFilesAreKeptAsideAndReadAsDefaults) {
    std::string deep(100000, '[');
    const std::vector<std::string> bad = {"{\"FirstBoot\": fal", "[true, 1]", "", "\"text\"",
                                          "{\"a\": 1} trailing", deep};
    for (std::size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(i);
        folder.write("settings.json", bad[i]);
        warnings.clear();
        qm::Settings settings(path);
        EXPECT_EQ(settings.getInt("StageStatus1-1", 9), 9);
        EXPECT_FALSE(std::filesystem::exists(path));

        // Each bad file gets its own copy; earlier copies are never overwritten.
        std::string kept = path + ".corrupt-" + std::to_string(i + 1);
        EXPECT_EQ(filesLike(".corrupt-").size(), i + 1);
        EXPECT_EQ(TempFolder::read(kept), bad[i]);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(path), std::string::npos);
        EXPECT_NE(warnings[0].find(kept), std::string::npos);

        // The store works normally afterwards.
        settings.setInt("StageStatus1-1", 1);
        settings.flush();
        EXPECT_EQ(qm::Settings(path).getInt("StageStatus1-1", 0), 1);
    }
    EXPECT_EQ(TempFolder::read(path + ".corrupt-1"), bad[0]);
}

TEST_F(SettingsTest, AFolderInThePlaceOfTheFileIsMovedAside) {
    std::filesystem::create_directory(path);
    qm::Settings settings(path);
    settings.setBool("FirstBoot", false);
    settings.flush();
    EXPECT_TRUE(std::filesystem::is_directory(path + ".corrupt-1"));
    EXPECT_FALSE(qm::Settings(path).getBool("FirstBoot", true));
}

// A child process sets a counter as fast as it can and is killed at a random moment, 200
// times over. Every kill must leave a file that parses, holds a value the child wrote, and is
// never mistaken for a corrupt one. This test runs on real time on purpose, but is bounded.
TEST_F(SettingsTest, AKilledWriterLeavesAWholeFile) {
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> delayUs(0, 15000);
    int confirmed = 0;
    for (int round = 0; round < 200; ++round) {
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            qm::Settings settings(path);
            int value = settings.getInt("Counter", 0);
            settings.setBool("FirstBoot", false);
            for (;;) {
                settings.setInt("Counter", ++value);
                settings.flush();
                // Only values whose flush has returned are reported, as only they are shown.
                if (::write(report[1], &value, sizeof value) != sizeof value) ::_exit(1);
            }
        }
        ::close(report[1]);
        ::usleep(static_cast<useconds_t>(delayUs(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        int value = 0;
        while (::read(report[0], &value, sizeof value) == sizeof value) confirmed = value;
        ::close(report[0]);

        qm::Settings fresh(path);
        int stored = fresh.getInt("Counter", 0);
        // A set in flight may or may not have landed; nothing older than a confirmed one may.
        ASSERT_GE(stored, confirmed) << "round " << round;
        ASSERT_LE(stored, confirmed + 1) << "round " << round;
        confirmed = stored;
        ASSERT_TRUE(filesLike(".corrupt-").empty()) << "round " << round;
        if (std::filesystem::exists(path)) {
            rapidjson::Document document;
            document.Parse(TempFolder::read(path).c_str());
            ASSERT_TRUE(document.IsObject()) << "round " << round;
        }
    }
    EXPECT_GT(confirmed, 0);
    EXPECT_TRUE(warnings.empty());
}

}  // namespace
