// Files on the player's machine gone bad: a corrupt settings file, missing and corrupt
// pictures, font and sounds, and a string table with odd entries. The game starts, plays and
// says once what it could not use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "HostileFixture.hpp"

namespace {

class BrokenFilesTest : public HostileTest {
protected:
    static void write(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
};

TEST_F(BrokenFilesTest, CorruptSettingsAreKeptAsideAndTheGameStartsAfresh) {
    namespace fs = std::filesystem;
    const struct {
        const char* name;
        std::string bytes;  // empty name of a folder: the settings "file" is a folder
        bool folder;
    } cases[] = {
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\xff", 11), false},
        {"torn", "{\n    \"FirstBoot\": false,\n    \"StageStatus0-1\": 2,\n    \"Sta", false},
        {"empty", "", false},
        {"array", "[1, 2, 3]", false},
        {"nested", std::string(100000, '[') + std::string(100000, ']'), false},
        {"a-folder", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string data = seededData(std::string("data-") + c.name);
        const std::string file = data + "/settings.json";
        fs::remove(file);
        if (c.folder) {
            fs::create_directories(file + "/inside");
        } else {
            write(file, c.bytes);
        }

        PlayScript play(environment(bundledDocument()), PlayScript::Saved{});
        play.launch();
        play.openSeriesList();
        play.enterSeries(0);
        play.playSectionRight();
        const auto result = GameProcess::run(options(c.name, data, play.text()));
        expectNoFault(result, c.name);
        EXPECT_TRUE(printed(result, "is unreadable")) << result.output;
        // The bad file is kept, byte for byte, beside the new one.
        ASSERT_TRUE(fs::exists(file + ".corrupt-1")) << result.output;
        if (!c.folder) {
            EXPECT_EQ(SavedState::readFile(file + ".corrupt-1"), c.bytes);
        }
        const auto settings = SavedState::readSettings(data);
        ASSERT_TRUE(settings);
        EXPECT_EQ(SavedState::intValue(*settings, "StageStatus0-1", 0), 2);
    }
}

TEST_F(BrokenFilesTest, SettingsOfTheWrongTypesReadAsDefaultsWithoutLosingProgress) {
    const std::string data = seededData("data");
    // Hand-edited: the flags as numbers and text, a status as text. The first-boot flag then
    // reads as a first launch, which must not take back a section already cleared.
    write(data + "/settings.json",
          "{\"FirstBoot\": 0, \"SoundEnable\": \"no\", \"StageStatus0-1\": 2, "
          "\"StageStatus1-1\": 2, \"StageStatus1-2\": \"2\", \"StageStatus2-1\": 2.5, "
          "\"CheckHintCount\": true, \"reachedToThreshold\": -2147483648, "
          "\"notWriteReview\": null}");
    PlayScript play(environment(bundledDocument()), savedFrom(data));
    play.launch();
    play.openSeriesList();
    play.enterSeries(0);
    play.playSectionRight();
    const auto result = GameProcess::run(options("types", data, play.text()));
    expectNoFault(result, "wrong types");
    const auto settings = SavedState::readSettings(data);
    ASSERT_TRUE(settings);
    EXPECT_EQ(SavedState::intValue(*settings, "StageStatus0-1", 0), 2);
    EXPECT_EQ(SavedState::intValue(*settings, "StageStatus1-1", 0), 2);
    EXPECT_EQ(SavedState::intValue(*settings, "StageStatus1-2", 0), 2);  // played just now
}

TEST_F(BrokenFilesTest, MissingAndCorruptPicturesFontAndStringTablePlayOn) {
    const std::string assets = assetCopy("assets");
    namespace fs = std::filesystem;
    fs::remove(assets + "/image/0/illust/stage_01.png");
    write(assets + "/image/0/play/bg.png", "not a picture at all");
    write(assets + "/image/0/result/clear/bg.png", std::string("\x89PNG\r\n\x1a\n", 8));
    fs::remove(assets + "/image/0/novel/btn_exit.png");
    write(assets + "/fonts/ipag.ttf", std::string(100, '\0'));
    fs::remove(assets + "/sound/tap.mp3");
    write(assets + "/sound/correct_answer.mp3", "ID3 but nothing after it");
    // Odd entries: no value, no quotes, a doubled key, an '=' in a value, a bare word, a
    // printf pattern that fits nothing, a key that is only quotes, and links that are not web
    // pages.
    std::string table = SavedState::readFile(assets + "/localizable/Localizable.strings");
    table =
        "\xef\xbb\xbf\"after a byte order mark\" = \"x\";\r\n"
        "\"privacy_url\" = \"javascript:alert(1)\";\r\n"
        "\"section_file\" = \"%s%n%s%d%.9999999f\";\n"
        "lonely;\n\"\" = \"\";\n\"=\";\n\"hint\" = \"a=b\";\n\"font\" = "
        "\"../../../../etc/passwd\";\n" +
        table;
    write(assets + "/localizable/Localizable.strings", table);

    const std::string data = folder("data");
    std::string script = "wait 2\ntap-on top/btn_privacy.png\nwait 0.2\n";
    script += pokeAround();
    auto run = options("broken", data, script);
    run.extraArgs = {"--assets", assets};
    const auto result = GameProcess::run(run);
    expectNoFault(result, "broken assets");
    EXPECT_TRUE(printed(result, "not opening a link that is not http(s)")) << result.output;
    EXPECT_FALSE(printed(result, "headless: not opening javascript")) << result.output;
    const auto settings = SavedState::readSettings(data);
    ASSERT_TRUE(settings);
    EXPECT_FALSE(SavedState::boolValue(*settings, "FirstBoot", true));
}

}  // namespace
