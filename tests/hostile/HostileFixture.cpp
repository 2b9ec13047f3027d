// The seeded data folder and the poking walk.
#include "HostileFixture.hpp"

#include <filesystem>

// Gives the hostile runs their data folders, asset copies and taps, and judges what a run leaves
// behind. seededData plays one good launch into a seed folder on first use and hands out copies,
// so a case can spoil its own. The text from pokeAround serves as a run's script; afterwards
// expectNoFault reads the process result and expectSeedProgress the data folder.
std::string HostileTest::seededData(const std::string& name) {
    namespace fs = std::filesystem;
    // GoogleTest builds a new fixture object for each test, so the seeding launch runs once per
    // test that asks for it.
    if (seed_.empty()) {
        seed_ = folder("seed");
        PlayScript play(environment(bundledDocument()), PlayScript::Saved{});
        play.launch();
        play.openSeriesList();
        play.enterSeries(0);
        play.playSectionRight();
        expectClean(GameProcess::run(options("seed", seed_, play.text())), "the seeding launch");
    }
    const std::string data = folder(name);
    fs::copy(seed_, data, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // The copy starts without the log of the seeding launch.
    fs::remove(data + "/host.log");
    return data;
}

std::string HostileTest::assetCopy(const std::string& name) {
    const std::string root = folder(name);
    std::filesystem::copy(QUILLMARK_TEST_ASSETS, root, std::filesystem::copy_options::recursive);
    return root;
}

std::string HostileTest::pokeAround() {
    std::string s =
        "wait 2\n"
        "tap-on top/btn_start.png\n"
        "wait 1\n"
        "tap-on series/series_0.png\n"
        "tap 320 700\n"
        "wait 1\n";
    // Panels: open the case file, skip, page on, close; then the picture, the choices and the
    // buttons of whatever result screen follows.
    const char* taps[] = {"320 700", "520 158", "320 700", "520 158", "320 700",
                          "520 158", "320 158", "320 430", "520 800", "255 210",
                          "320 600", "320 335", "320 240", "320 568", "320 680",
                          "320 620", "320 158", "520 158", "120 158"};
    // Three rounds of 19 taps at 0.7 s each come to about 40 s of waiting.
    for (int round = 0; round < 3; ++round)
        for (const char* at : taps) {
            s += "tap ";
            s += at;
            s += "\nwait 0.7\n";
        }
    s += "wait 3\nshot poke.png\nquit\n";
    return s;
}

void HostileTest::expectSeedProgress(const std::string& dataDir, const std::string& what) {
    const auto settings = SavedState::readSettings(dataDir);
    ASSERT_TRUE(settings) << what;
    // A missing key reads as 0 and fails both checks.
    EXPECT_EQ(SavedState::intValue(*settings, "StageStatus0-1", 0), 2) << what;
    EXPECT_GE(SavedState::intValue(*settings, "StageStatus1-1", 0), 1) << what;
}

void HostileTest::expectNoFault(const GameProcess::Result& result, const std::string& what) {
    EXPECT_TRUE(result.exited && result.status == 0)
        << what << ": status " << result.status << ", signal " << result.signal << "\n"
        << result.output;
    // A sanitizer can print a report and still let the process exit with 0, so the output is
    // searched as well.
    for (const char* fault : {"runtime error", "AddressSanitizer", "LeakSanitizer"})
        EXPECT_FALSE(printed(result, fault)) << what << ":\n" << result.output;
}
