// The data folder and the first answer, as a player's machine can have them: a second game on
// the same folder, things that are not files where files belong, leftovers of killed writes,
// and a first answer that gives nothing to play.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "HostileFixture.hpp"

namespace {

namespace fs = std::filesystem;

class DataFolderTest : public HostileTest {
protected:
    // Every entry of a folder: its type, and the bytes of the regular files.
    static std::map<std::string, std::string> snapshot(const std::string& folder) {
        std::map<std::string, std::string> entries;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const auto type = entry.symlink_status().type();
            entries[entry.path().filename().string()] =
                type == fs::file_type::regular ? SavedState::readFile(entry.path().string())
                                               : "type " + std::to_string(static_cast<int>(type));
        }
        return entries;
    }
    static fs::file_type typeOf(const std::string& path) { return fs::symlink_status(path).type(); }
    static constexpr const char* kToTitle = "wait 2\nexpect top/btn_start.png\nquit\n";
    static constexpr const char* kToRetry = "wait 2\nexpect splash/btn_retry.png\nquit\n";
};

// A headless game ends as soon as its script does, so the running game is stood in for by
// this test taking the lock the way a game does; the kernel drops it however the holder ends.
TEST_F(DataFolderTest, ASecondGameOnTheSameFolderStopsAtOnceAndTouchesNothing) {
    const std::string data = seededData("shared");
    const int holder =
        ::open((data + "/quillmark.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    std::ofstream(data + "/settings.json.tmp-Ab12Cd") << "{\"half\": ";  // the holder's write

    const auto before = snapshot(data);
    const auto second = GameProcess::run(options("second", data, kToTitle));
    EXPECT_TRUE(second.exited) << second.output;
    EXPECT_NE(second.status, 0);
    EXPECT_TRUE(printed(second, "another game is using the data folder")) << second.output;
    EXPECT_FALSE(printed(second, "main: native library loaded")) << second.output;
    EXPECT_TRUE(snapshot(data) == before) << "the second game changed the folder";

    ::close(holder);
    const auto next = GameProcess::run(options("next", data, kToTitle));
    expectNoFault(next, "once the folder is free");
    expectSeedProgress(data, "once the folder is free");
}

TEST_F(DataFolderTest, ThingsThatAreNotFilesNeitherBlockNorAreFollowed) {
    const std::string outside = folder("outside");
    const std::string victim = outside + "/victim.txt";
    const struct {
        const char* name;
        const char* file;  // in the data folder
        char kind;         // 'p' a FIFO, 'l' a link to the victim
        const char* said;  // what the output must say
    } cases[] = {
        {"settings-fifo", "settings.json", 'p', "is unreadable"},
        {"settings-link", "settings.json", 'l', "is unreadable"},
        {"host-log-fifo", "host.log", 'p', "host log"},
        {"host-log-link", "host.log", 'l', "host log"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(victim, std::ios::trunc) << "{\"StageStatus0-1\": 2}\n";
        const std::string data = seededData(c.name);
        const std::string path = data + "/" + c.file;
        fs::remove(path);
        if (c.kind == 'p') {
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        } else {
            fs::create_symlink(victim, path);
        }
        const auto result = GameProcess::run(options(c.name, data, kToTitle));
        expectNoFault(result, c.name);
        EXPECT_TRUE(printed(result, c.said)) << result.output;
        EXPECT_EQ(SavedState::readFile(victim), "{\"StageStatus0-1\": 2}\n");
        if (std::string(c.file) == "settings.json") {
            // Kept aside as it was, like any unreadable settings file.
            EXPECT_EQ(typeOf(path + ".corrupt-1"),
                      c.kind == 'p' ? fs::file_type::fifo : fs::file_type::symlink);
        } else {
            EXPECT_EQ(typeOf(path), c.kind == 'p' ? fs::file_type::fifo : fs::file_type::symlink);
            expectSeedProgress(data, c.name);
        }
    }
}

TEST_F(DataFolderTest, TemporariesOfKilledWritesGoAtTheNextStart) {
    const std::string data = seededData("leftovers");
    for (const char* name : {"settings.json.tmp-Ab12Cd", "data.json.tmp-zz99ZZ"})
        std::ofstream(data + "/" + name) << "{\"half\": ";
    // Not ours: a longer suffix, and a folder of the same shape.
    std::ofstream(data + "/notes.tmp-keep-me") << "mine";
    fs::create_directories(data + "/album.tmp-QWERTY");
    const auto result = GameProcess::run(options("leftovers", data, kToTitle));
    expectNoFault(result, "leftovers");
    EXPECT_FALSE(fs::exists(data + "/settings.json.tmp-Ab12Cd"));
    EXPECT_FALSE(fs::exists(data + "/data.json.tmp-zz99ZZ"));
    EXPECT_TRUE(fs::exists(data + "/notes.tmp-keep-me"));
    EXPECT_TRUE(fs::is_directory(data + "/album.tmp-QWERTY"));
    expectSeedProgress(data, "leftovers");
}

// A folder where data.json belongs made every save fail, and the stages were read back from
// it: a first launch had nothing to play, and so had every launch after.
TEST_F(DataFolderTest, AFolderInPlaceOfTheDataFileDoesNotCostTheDownload) {
    const std::string data = folder("data");
    fs::create_directories(data + "/data.json/inside");
    PlayScript play(environment(bundledDocument()), PlayScript::Saved{});
    play.launch();
    play.openSeriesList();
    play.enterSeries(0);
    play.playSectionRight();
    const auto result = GameProcess::run(options("folder", data, play.text()));
    expectNoFault(result, "data.json a folder");
    const auto settings = SavedState::readSettings(data);
    ASSERT_TRUE(settings);
    EXPECT_EQ(SavedState::intValue(*settings, "StageStatus0-1", 0), 2);
    EXPECT_EQ(SavedState::readFile(data + "/data.json"), bundledDocument());
    EXPECT_TRUE(fs::is_directory(data + "/data.json.corrupt-1/inside"));
}

// A 2xx answer with nothing to play is a failed request: the retry button on a first launch,
// the saved copy otherwise; the saved copy is never replaced by it.
TEST_F(DataFolderTest, AFirstAnswerWithNothingToPlayOffersARetry) {
    const std::string good = bundledDocument();
    const struct {
        const char* name;
        std::string body;
        bool fifo;
    } cases[] = {
        {"empty", "", false},
        {"cut-off", good.substr(0, good.size() / 3), false},
        {"maintenance", R"({"message":"メンテナンス中です"})", false},
        {"no-stages", R"({"status_android":{"share_link":"https://example.test"},"data":[]})",
         false},
        {"fifo", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string endpoint = folder(std::string(c.name) + "-endpoint");
        const std::string file = endpoint + "/mirune/quillmark_ja.json";
        fs::create_directories(endpoint + "/mirune");
        if (c.fifo) {
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        } else {
            std::ofstream(file, std::ios::binary) << c.body;
        }

        const std::string fresh = folder(std::string(c.name) + "-fresh");
        auto run = options(std::string(c.name) + "-fresh", fresh, kToRetry);
        run.endpoint = endpoint;
        const auto result = GameProcess::run(run);
        expectNoFault(result, c.name);
        EXPECT_TRUE(printed(result, "no saved stage data")) << result.output;
        EXPECT_FALSE(fs::exists(fresh + "/data.json"));

        const std::string saved = seededData(std::string(c.name) + "-saved");
        run = options(std::string(c.name) + "-saved", saved, kToTitle);
        run.endpoint = endpoint;
        const auto again = GameProcess::run(run);
        expectNoFault(again, c.name);
        EXPECT_TRUE(printed(again, "playing with the saved stage data")) << again.output;
        EXPECT_EQ(SavedState::readFile(saved + "/data.json"), good);
        expectSeedProgress(saved, c.name);
    }
}

// Offline, a saved copy that parses but holds no stages is as good as none: the retry, not a
// title whose series list has nothing to open.
TEST_F(DataFolderTest, ASavedCopyWithNothingToPlayOffersARetryOffline) {
    const std::string data = folder("empty-saved");
    std::ofstream(data + "/data.json", std::ios::binary)
        << R"({"status_android":{"share_link":"https://example.test"},"data":[]})";
    const std::string endpoint = folder("empty-saved-endpoint");
    auto run = options("empty-saved", data, kToRetry);
    run.endpoint = endpoint;  // serves nothing: the request fails
    const auto result = GameProcess::run(run);
    expectNoFault(result, "empty saved copy");
    EXPECT_TRUE(printed(result, "the saved stage data has nothing to play")) << result.output;
}

}  // namespace
