// The host log's memory keeps the latest lines; its file keeps every one.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "desktop/HostLog.hpp"
#include "engine/testing/TestEngine.hpp"

namespace {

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

}  // namespace
