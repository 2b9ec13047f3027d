// The host log's memory keeps the latest lines; its file keeps them up to a bounded size, and
// only a regular file in the data folder is written.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "desktop/HostLog.hpp"
#include "engine/testing/TestEngine.hpp"

namespace {

std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(HostLogTest, MemoryKeepsTheLatestLinesAndTheFileEveryOne) {
    qm::testing::TestEngine engine;
    const std::string path = engine.writableDir() + "host.log";
    const int total = static_cast<int>(HostLog::kKeptLines) + 5;
    std::vector<std::string> written;
    {
        HostLog log(path, nullptr);
        for (int i = 0; i < total; ++i) {
            log.callback("c" + std::to_string(i));
            written.push_back(HostLog::callbackLine(0, "c" + std::to_string(i)));
        }
        const std::vector<std::string> kept = log.lines();
        ASSERT_EQ(kept.size(), HostLog::kKeptLines);
        EXPECT_EQ(kept.front(), written[5]);
        EXPECT_EQ(kept.back(), written.back());
    }
    std::ifstream in(path);
    std::vector<std::string> inFile;
    for (std::string line; std::getline(in, line);) inFile.push_back(line);
    EXPECT_EQ(inFile, written);
}

// A game left running for weeks writes a line per host call: the file on disk stays bounded,
// the newest lines in it and the ones before in the older file.
TEST(HostLogTest, AFileThatWouldOutgrowItsCapIsRotated) {
    qm::testing::TestEngine engine;
    const std::string path = engine.writableDir() + "host.log";
    constexpr std::size_t kCap = 1000;
    std::vector<std::string> written;
    {
        HostLog log(path, nullptr, {.maxBytes = kCap});
        for (int i = 0; i < 200; ++i) {
            log.callback("c" + std::to_string(i));
            written.push_back(HostLog::callbackLine(0, "c" + std::to_string(i)));
        }
    }
    const auto newer = readLines(path);
    const auto older = readLines(path + ".1");
    EXPECT_LE(std::filesystem::file_size(path), kCap);
    EXPECT_LE(std::filesystem::file_size(path + ".1"), kCap);
    ASSERT_FALSE(newer.empty());
    ASSERT_FALSE(older.empty());
    EXPECT_EQ(newer.back(), written.back());
    // The two files hold the latest lines in order, with none torn at the seam.
    std::vector<std::string> both = older;
    both.insert(both.end(), newer.begin(), newer.end());
    EXPECT_TRUE(std::equal(both.rbegin(), both.rend(), written.rbegin()));

    // A log already over the cap from an earlier run starts a fresh file at once.
    { HostLog again(path, nullptr, {.maxBytes = 10}); }
    EXPECT_EQ(readLines(path + ".1"), newer);
}

// The data folder's own log is never a link followed or a FIFO waited on; a path the player
// named may be a pipe they listen on.
TEST(HostLogTest, NotAFileInTheDataFolderIsLeftAloneAndNothingBlocks) {
    qm::testing::TestEngine engine;
    const std::string folder = engine.writableDir();
    const std::string target = folder + "elsewhere.txt";
    std::ofstream(target) << "mine\n";

    const std::string link = folder + "link.log";
    std::filesystem::create_symlink(target, link);
    {
        HostLog log(link, nullptr);
        EXPECT_FALSE(log.isOpen());
        log.callback("c");
        EXPECT_EQ(log.lines().size(), 1u);  // still kept in memory
    }
    EXPECT_EQ(readLines(target), std::vector<std::string>{"mine"});

    const std::string fifo = folder + "fifo.log";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Nobody reads it: no open may wait for a reader.
    EXPECT_FALSE(HostLog(fifo, nullptr).isOpen());
    EXPECT_FALSE(HostLog(fifo, nullptr, {.inDataFolder = false}).isOpen());
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_FALSE(HostLog(fifo, nullptr).isOpen());
    {
        HostLog named(fifo, nullptr, {.inDataFolder = false});
        EXPECT_TRUE(named.isOpen());
        named.callback("piped");
    }
    char buffer[256] = {};
    const ssize_t got = ::read(reader, buffer, sizeof buffer - 1);
    ::close(reader);
    EXPECT_EQ(std::string(buffer, got > 0 ? static_cast<std::size_t>(got) : 0),
              HostLog::callbackLine(0, "piped") + "\n");
}

}  // namespace
