// The author's sheet against a two-stage document: one sheet per stage, the answer area ringed
// where the document puts it, the right choice marked, missing pictures reported.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/engine/TempFolder.hpp"
#include "tools/check/AuthorSheet.hpp"

namespace fs = std::filesystem;

namespace {

// A tap question with its area 100 x 80 around (300, 400), and a choice question whose
// second choice is right.
const std::string kDocument =
    R"({"status_android": {"share_link": "x"}, "data": [)"
    R"({"stageId": 0, "stageName": "灯台", "illust": "a.png", "group": 0, "section": [)"
    R"({"sectionId": 1, "top_script": "夜の灯台。", "question_image": "a.png",)"
    R"( "question": "鍵はどこ？", "hint": "Look up high, above the long winding stair.",)"
    R"( "answer": "窓辺。", "end_script": "", "trigger": 0, "answer_image": "ans.png",)"
    R"( "answer_x": 300, "answer_y": 400, "answer_w": 100, "answer_h": 80},)"
    R"({"sectionId": 2, "top_script": "", "question_image": "a.png", "question": "誰？",)"
    R"( "hint": "h", "answer": "B", "end_script": "", "trigger": 1, "correct_id": 2,)"
    R"( "choice": [{"choice_id": 1, "choice_name": "A"}, {"choice_id": 2, "choice_name": "B"},)"
    R"( {"choice_id": 3, "choice_name": "C"}, {"choice_id": 4, "choice_name": 4}]}]},)"
    R"({"stageId": 1, "stageName": "x", "illust": "gone.png", "group": 1, "section": [)"
    R"({"sectionId": 1, "top_script": "", "question_image": "gone.png", "question": "?",)"
    R"( "hint": "h", "answer": "a", "end_script": "", "trigger": 1, "correct_id": 1,)"
    R"( "choice": [{"choice_name": "A"}, {"choice_name": "B"}, {"choice_name": "C"},)"
    R"( {"choice_name": "D"}]}]}]})";

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

SDL_Color pixel(SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    Uint32 value = 0;
    std::memcpy(&value, row + x * 4, 4);
    SDL_Color c{};
    SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

bool isRed(SDL_Color c) {
    return c.r > 200 && c.g < 60 && c.b < 80;
}

class AuthorSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root / "image/0/illust");
        // A plain grey picture: anything red on the sheet's picture is the outline.
        Surface picture(SDL_CreateRGBSurfaceWithFormat(0, 600, 800, 32, SDL_PIXELFORMAT_RGBA32));
        SDL_FillRect(picture.get(), nullptr, SDL_MapRGBA(picture->format, 128, 128, 128, 255));
        ASSERT_EQ(IMG_SavePNG(picture.get(), (root / "image/0/illust/a.png").c_str()), 0);
    }
    // A folder of each test's own: ctest runs the tests of this file side by side.
    TempFolder temp;
    fs::path root{temp.path()};
};

TEST_F(AuthorSheetTest, DrawsEachStageWithItsAnswerAreaAndReportsMissingPictures) {
    const AuthorSheet::Sources sources{(root / "image").string(),
                                       std::string(QUILLMARK_TEST_ASSETS) + "/fonts/ipagp.ttf"};
    const auto problems = AuthorSheet::write(kDocument, sources, (root / "out").string());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].where, "stage 1 section 1");
    EXPECT_NE(problems[0].what.find("gone.png"), std::string::npos) << problems[0].what;

    Surface first(IMG_Load((root / "out/stage_00.png").c_str()));
    ASSERT_TRUE(first);
    EXPECT_TRUE(fs::exists(root / "out/stage_01.png"));
    Surface sheet(SDL_ConvertSurfaceFormat(first.get(), SDL_PIXELFORMAT_RGBA32, 0));
    // Pictures are shown at half size from (20, 76): the area spans x 145-195, y 256-296.
    const int left = 20, top = 76;
    EXPECT_TRUE(isRed(pixel(sheet.get(), left + 125 + 1, top + 180 + 20)));
    EXPECT_TRUE(isRed(pixel(sheet.get(), left + 175 - 2, top + 220 - 2)));
    EXPECT_FALSE(isRed(pixel(sheet.get(), left + 150, top + 200)));
    EXPECT_FALSE(isRed(pixel(sheet.get(), left + 100, top + 200)));
    // The second section (a choice) has no area drawn on its picture.
    int reds = 0;
    for (int y = top + 400 + 20; y < sheet->h; ++y)
        for (int x = left; x < left + 300; ++x) reds += isRed(pixel(sheet.get(), x, y));
    EXPECT_EQ(reds, 0);
}

TEST_F(AuthorSheetTest, RefusesWhatItCannotDraw) {
    const AuthorSheet::Sources noFont{(root / "image").string(), (root / "none.ttf").string()};
    auto problems = AuthorSheet::write(kDocument, noFont, (root / "out").string());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].where, noFont.fontPath);
    problems = AuthorSheet::write("[]", noFont, (root / "out").string());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].where, "document");
}

}  // namespace
