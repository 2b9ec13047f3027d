// Pictures whose headers claim more pixels than a phone could show, in every format the game
// reads: each is refused from its header with one log line and drawn as the one shared
// placeholder, before a pixel is allocated; the game plays on and keeps its progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "HostileFixture.hpp"
#include "engine/nodes/Sprite.hpp"
#include "engine/platform/Graphics.hpp"
#include "engine/platform/ImageHeader.hpp"
#include "engine/testing/TestEngine.hpp"
#include "tests/render/RenderFixture.hpp"

namespace {

const std::string kFixtures = QUILLMARK_SOURCE_DIR "/tests/hostile/fixtures/";

struct Claim {
    const char* fixture;
    const char* size;  // as the refusal names it
};
// 57 bytes claiming 60000 × 60000; an 8 × 8 JPEG claiming 65000 × 65000; a real picture one
// pixel over the budget; and the other formats' headers.
const Claim kClaims[] = {
    {"claims-60000.png", "60000 x 60000"}, {"claims-65000.jpg", "65000 x 65000"},
    {"real-4097.png", "4097 x 4097"},      {"claims-65535.gif", "65535 x 65535"},
    {"claims-60000.bmp", "60000 x 60000"}, {"claims-16384.webp", "16384 x 16384"},
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

int count(const std::vector<std::string>& lines, const std::string& fragment) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(fragment) != std::string::npos;
    }));
}

TEST(HostilePicturesTest, OversizedHeadersGiveTheSharedPlaceholderWithOneLineEach) {
    qm::testing::TestEngineOptions options;
    options.graphics = true;
    options.assetRoot = QUILLMARK_TEST_ASSETS;
    qm::testing::TestEngine engine(options);
    auto* graphics = engine.engine().graphics();
    ASSERT_NE(graphics, nullptr);

    const auto missing = graphics->texture("no-such-picture.png");
    ASSERT_TRUE(missing->isPlaceholder());
    EXPECT_EQ(graphics->texture("nor-this-one.png").get(), missing.get());  // one stand-in for all
    for (const auto& claim : kClaims) {
        SCOPED_TRACE(claim.fixture);
        const std::string path = kFixtures + claim.fixture;
        for (int again = 0; again < 2; ++again)
            EXPECT_EQ(graphics->texture(path).get(), missing.get());
        EXPECT_EQ(count(engine.logLines(), "image refused: " + path + " is " + claim.size), 1);
    }

    // A side of exactly the budget is still shown.
    const std::string edge = engine.writableDir() + "edge.png";
    ASSERT_TRUE(graphics->savePng(edge, qm::ImageHeader::kMaxSide, 1,
                                  std::vector<qm::Color4B>(qm::ImageHeader::kMaxSide)));
    EXPECT_FALSE(graphics->texture(edge)->isPlaceholder());
}

class HostilePictureDrawingTest : public qm::rendertest::RenderFixture {};

// Small real pictures of every format and variant the header reader knows: each is sized from
// its header at once and drawn in its own colour, never as the checkerboard.
TEST_F(HostilePictureDrawingTest, EveryFormatIsSizedFromItsHeaderAndDrawn) {
    const char* pictures[] = {"jpeg-named-png.png",     "real-8x6-progressive.jpg", "real-8x6.gif",
                              "real-8x6.bmp",           "real-8x6-os2.bmp",         "real-8x6.webp",
                              "real-8x6-lossless.webp", "real-8x6-extended.webp"};
    std::vector<std::shared_ptr<qm::Sprite>> sprites;
    for (std::size_t i = 0; i < std::size(pictures); ++i) {
        auto sprite = qm::Sprite::create(kFixtures + pictures[i]);
        EXPECT_FALSE(sprite->getTexture()->isPlaceholder()) << pictures[i];
        EXPECT_EQ(sprite->getContentSize().height, i == 0 ? 8 : 6) << pictures[i];
        sprite->setScale(4);
        sprite->setPosition(40 + 60 * static_cast<float>(i), 100);
        scene().addChild(sprite);
        sprites.push_back(sprite);
    }
    renderFrame();
    for (std::size_t i = 0; i < std::size(pictures); ++i) {
        SCOPED_TRACE(pictures[i]);
        // #3080c0, give or take what lossy coding and half transparency over black leave.
        const auto c = at(40 + 60 * static_cast<int>(i), 100);
        EXPECT_TRUE(c.b > c.g && c.g > c.r && c.b > 80) << qm::rendertest::rgb(c);
        EXPECT_EQ(countLogged(pictures[i]), 0);
    }
}

// A JPEG's header and then garbage: sized at once from the header, which only a decode on a
// worker thread allows (one on the game thread would have failed by now), and drawn as the
// checkerboard once the decode fails.
TEST_F(HostilePictureDrawingTest, JpegsDecodeOffTheGameThreadLikeEveryOtherFormat) {
    const std::string bytes = readFile(kFixtures + "jpeg-named-png.png");
    const auto frame = bytes.find("\xff\xc0");
    ASSERT_NE(frame, std::string::npos);
    const std::string broken = te_.writableDir() + "broken.jpg";
    std::ofstream(broken, std::ios::binary)
        << bytes.substr(0, frame + 19) << std::string(300, '\x55');
    auto sprite = qm::Sprite::create(broken);
    EXPECT_FALSE(sprite->getTexture()->isPlaceholder());
    EXPECT_EQ(sprite->getContentSize(), qm::Size(8, 8));
    sprite->setPosition(100, 100);
    scene().addChild(sprite);
    renderFrame();
    EXPECT_EQ(countLogged("image cannot be decoded: " + broken), 1);
}

class HostilePictureFilesTest : public HostileTest {};

TEST_F(HostilePictureFilesTest, TheGameRefusesOversizedPicturesAndPlaysOn) {
    const std::string assets = assetCopy("assets");
    const char* targets[] = {"splash.png",
                             "top/bg.png",
                             "top/btn_privacy.png",
                             "series/bg_stage.png",
                             "series/series_1_close.png",
                             "series/btn_back.png"};
    static_assert(std::size(targets) == std::size(kClaims));
    for (std::size_t i = 0; i < std::size(kClaims); ++i)
        std::filesystem::copy_file(kFixtures + kClaims[i].fixture, assets + "/image/" + targets[i],
                                   std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(kFixtures + "jpeg-named-png.png",
                               assets + "/image/top/btn_start.png",
                               std::filesystem::copy_options::overwrite_existing);

    const std::string data = seededData("data");
    auto run = options("pictures", data,
                       "wait 2\ntap-on top/btn_start.png\nwait 1\nexpect series/series_0.png\n"
                       "shot series.png\nquit\n");
    run.extraArgs = {"--assets", assets};
    const auto result = GameProcess::run(run);
    expectNoFault(result, "oversized pictures");
    expectSeedProgress(data, "oversized pictures");
    const auto lines = [&] {
        std::vector<std::string> out;
        std::size_t at = 0;
        while (at < result.output.size()) {
            const auto end = result.output.find('\n', at);
            out.push_back(result.output.substr(at, end - at));
            if (end == std::string::npos) break;
            at = end + 1;
        }
        return out;
    }();
    for (std::size_t i = 0; i < std::size(kClaims); ++i) {
        SCOPED_TRACE(targets[i]);
        EXPECT_EQ(count(lines, std::string("image refused: image/") + targets[i] + " is " +
                                   kClaims[i].size),
                  1)
            << result.output;
    }
    EXPECT_EQ(count(lines, "top/btn_start.png"), 0) << result.output;
}

}  // namespace
