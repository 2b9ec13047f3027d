// Asset lookup order, whole-file reads and atomic replacement of written files.
#include "engine/storage/Files.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "TempFolder.hpp"

namespace {

class FilesTest : public ::testing::Test {
protected:
    // The same names are placed in several folders with different contents, so the text that is
    // read shows which copy was found.
    void SetUp() override {
        root = folder / "assets";
        folder.write("assets/top.txt", "root");
        folder.write("assets/shared.txt", "root copy");
        folder.write("assets/sound/shared.txt", "sound copy");
        folder.write("assets/sound/tap.ogg", "sound");
        folder.write("assets/data/tap.ogg", "data");
        folder.write("assets/data/qa.json", "[]");
        folder.write("elsewhere/extra.txt", "absolute");
    }

    TempFolder folder;
    std::string root;
};

TEST_F(FilesTest, NamesResolveThroughTheRootThenEachSearchPathInOrder) {
    qm::Files files(root, folder / "save");
    files.addSearchPath("sound");
    files.addSearchPath("data");
    files.addSearchPath(folder / "elsewhere");

    // An empty path stands for "not found". The empty name belongs there too: it must not resolve
    // to the asset root itself.
    struct Case {
        const char* name;
        std::string path;
    } cases[] = {
        {"top.txt", root + "/top.txt"},
        {"shared.txt", root + "/shared.txt"},  // the root comes before the search paths
        {"tap.ogg", root + "/sound/tap.ogg"},  // the first search path wins
        {"qa.json", root + "/data/qa.json"},
        {"data/qa.json", root + "/data/qa.json"},
        {"extra.txt", folder / "elsewhere/extra.txt"},  // absolute search path
        {"missing.txt", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(files.resolve(c.name), c.path) << c.name;
        // The exists check must agree with resolve for each name, so callers may use either to
        // test for a file.
        EXPECT_EQ(files.exists(c.name), !c.path.empty()) << c.name;
    }
    EXPECT_EQ(files.readText("tap.ogg"), "sound");
    // A missing file can be told from an empty one through read, which gives nullopt; readText
    // gives an empty string for it.
    EXPECT_EQ(files.read("missing.txt"), std::nullopt);
    EXPECT_EQ(files.readText("missing.txt"), "");
}

TEST_F(FilesTest, AbsolutePathsAreTakenAsTheyAre) {
    qm::Files files(root, folder / "save");
    files.addSearchPath("sound");
    std::string absolute = folder / "elsewhere/extra.txt";
    EXPECT_EQ(files.resolve(absolute), absolute);
    EXPECT_EQ(files.readText(absolute), "absolute");
    // An absolute name is never looked up under the asset folders.
    EXPECT_EQ(files.resolve("/tap.ogg"), "");
}

TEST_F(FilesTest, FoldersAndUnreadableFilesReadAsNothing) {
    qm::Files files(root, folder / "save");
    // The folder exists under the root, yet reading it must give nullopt and not an empty text.
    EXPECT_EQ(files.read("sound"), std::nullopt);
    std::string locked = folder.write("assets/locked.txt", "secret");
    ::chmod(locked.c_str(), 0);
    // The superuser can read a file whatever its permission bits say, so the check only means
    // something for other users.
    if (::geteuid() != 0) {
        EXPECT_EQ(files.read("locked.txt"), std::nullopt);
    }
}

TEST_F(FilesTest, TheWritableFolderIsMadeAndEndsWithASlash) {
    // Neither "save" nor "deeper" exists yet; constructing Files makes both. The path is passed
    // without a slash, and the one added lets a file name be appended directly.
    qm::Files files(root, folder / "save/deeper");
    EXPECT_EQ(files.writableDir(), folder / "save/deeper/");
    EXPECT_TRUE(std::filesystem::is_directory(files.writableDir()));
}

TEST_F(FilesTest, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporary) {
    std::string path = folder / "data.json";
    ASSERT_TRUE(qm::Files::writeAtomically(path, std::string(10000, 'x')));
    // The second text is much shorter than the first, so any of the 10000 characters left behind
    // would show up in the comparison.
    ASSERT_TRUE(qm::Files::writeAtomically(path, "short"));
    EXPECT_EQ(TempFolder::read(path), "short");
    // The length is given because a plain C string would end at the zero byte; all 3 bytes have to
    // reach the file.
    ASSERT_TRUE(qm::Files::writeAtomically(path, std::string("a\0b", 3)));
    EXPECT_EQ(TempFolder::read(path), std::string("a\0b", 3));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path()))
        ++entries;
    // A temporary file left beside the target would make this 4. No Files object is built in this
    // test, so there is no "save" folder to count.
    EXPECT_EQ(entries, 3);  // assets, elsewhere, data.json

    // Missing parent folders are not created here, unlike the writable folder; the write reports
    // failure, as it does for an empty path.
    EXPECT_FALSE(qm::Files::writeAtomically(folder / "no/such/folder/file", "x"));
    EXPECT_FALSE(qm::Files::writeAtomically("", "x"));
}

}  // namespace
