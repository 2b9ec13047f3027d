// Recorded sessions: what the recorder writes reads back as the same frames, places and start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "desktop/ScriptDriver.hpp"
#include "desktop/SessionRecorder.hpp"

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Turns a wait's seconds back into a count of 60 Hz frames. Rounding to the nearest whole frame
// absorbs what the decimal text and the summed clock lose: 17 frames are about 0.28333 s, which
// times 60 comes back as 17.
long frames(const ScriptDriver::Command& wait) {
    return std::lround(wait.numbers[0] * 60.0);
}

TEST(SessionRecorderTest, ReadsBackAsTheSameFramesPlacesAndStart) {
    const std::string path =
        (std::filesystem::temp_directory_path() / "quillmark-recorder-test.qms").string();
    const double frame = 1.0 / 60;
    {
        // The seed is above 2147483647, the largest signed 32-bit value, so it reads back right
        // only if it is kept unsigned all the way.
        SessionRecorder recorder(path, {"en", 4000000000u, true}, frame);
        ASSERT_TRUE(recorder.ok());
        // The clock as the director keeps it: a sum of frames, with its rounding.
        double now = 0;
        for (int i = 0; i < 17; ++i) now += frame;
        recorder.down(1, {101.3f, 0.1f}, now);
        recorder.move(1, {-3.0e-7f, 1136.0f}, now);  // in the same frame: no wait between
        for (int i = 0; i < 3; ++i) now += frame;
        recorder.up(1, {1.0f / 3, 2.0f / 3}, now);
        // Past the driver's longest wait: split, nothing lost.
        now += 3700.0;
        recorder.command("host confirm yes", now);
        recorder.finish(now + 0.5);
    }
    const auto parsed = ScriptDriver::parse(readAll(path));
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.script.start.language, "en");
    EXPECT_EQ(parsed.script.start.seed, 4000000000u);
    EXPECT_TRUE(parsed.script.start.noVideo);

    using Op = ScriptDriver::Op;
    const auto& c = parsed.script.commands;
    // An ASSERT, because the indexes below would run past a shorter list. The nine are wait, down,
    // move, wait, up, the long wait in two parts, host confirm and the closing wait.
    ASSERT_EQ(c.size(), 9u);
    EXPECT_EQ(c[0].op, Op::Wait);
    EXPECT_EQ(frames(c[0]), 17);
    EXPECT_EQ(c[1].op, Op::Down);
    EXPECT_EQ(c[1].numbers[1], 101.3f);  // the very same float
    EXPECT_EQ(c[1].numbers[2], 0.1f);
    EXPECT_EQ(c[2].op, Op::Move);
    EXPECT_EQ(c[2].numbers[1], -3.0e-7f);
    EXPECT_EQ(frames(c[3]), 3);
    EXPECT_EQ(c[4].op, Op::Up);
    EXPECT_EQ(c[4].numbers[1], 1.0f / 3);
    // Only the sum is checked, 222000 frames, so the point where the long wait is split is free to
    // change.
    EXPECT_EQ(frames(c[5]) + frames(c[6]), 3700 * 60);
    EXPECT_EQ(c[7].op, Op::HostConfirm);
    EXPECT_TRUE(c[7].yes);
    // The half second between the last command and finish() becomes a wait of its own: 0.5 * 60 =
    // 30.
    EXPECT_EQ(frames(c[8]), 30);
    std::filesystem::remove(path);
}

TEST(SessionRecorderTest, StartLinesComeFirstAndAreChecked) {
    // Each source breaks one rule for start lines, and the error must contain the text beside it.
    // 4294967296 is 2^32, one more than an unsigned 32-bit seed can hold.
    const std::pair<const char*, const char*> refused[] = {
        {"wait 1\nlang en\n", "before the first action"},
        {"lang ../x\n", "lang CODE"},
        {"lang\n", "lang CODE"},
        {"seed -1\n", "seed N"},
        {"seed 4294967296\n", "seed N"},
        {"seed 12 13\n", "seed N"},
        {"no-video please\n", "no-video"},
    };
    for (const auto& [source, message] : refused) {
        const auto r = ScriptDriver::parse(source);
        EXPECT_FALSE(r.ok) << source;
        EXPECT_NE(r.error.find(message), std::string::npos) << source << ": " << r.error;
    }
    // Start lines may follow a comment, and they do not count as commands: only the wait is left
    // in the list.
    const auto r = ScriptDriver::parse("# header\nseed 0\nlang jp\nwait 1\n");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.script.start.seed, 0u);
    EXPECT_EQ(r.script.start.language, "jp");
    EXPECT_EQ(r.script.commands.size(), 1u);
}

}  // namespace
