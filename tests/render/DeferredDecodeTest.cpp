// Pictures decode on worker threads and are waited for at their first draw: the size comes
// from the file header at once, and a file whose data breaks after a good header draws as the
// checkerboard with one log line, like any other picture that cannot be shown. A frame drawn
// for the window never waits: it takes the pictures that have arrived, a budget of them a frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/nodes/Sprite.hpp"
#include "engine/sdl/SdlContext.hpp"
#include "engine/sdl/SdlTexture.hpp"
#include "engine/storage/Files.hpp"
#include "tests/render/RenderFixture.hpp"

using namespace qm;
using qm::rendertest::rgb;

namespace {

class DeferredDecodeTest : public rendertest::RenderFixture {};

TEST_F(DeferredDecodeTest, SizeAtOnceAndPixelsAtTheFirstDraw) {
    auto sprite = Sprite::create(writeSolidPng("green.png", 30, 50, Color4B{0, 255, 0, 255}));
    EXPECT_EQ(sprite->getContentSize(), Size(30, 50));
    EXPECT_FALSE(sprite->getTexture()->isPlaceholder());
    sprite->setPosition(100, 100);
    scene().addChild(sprite);
    renderFrame();
    EXPECT_EQ(rgb(at(100, 100)), "0,255,0");
}

TEST_F(DeferredDecodeTest, DataBrokenAfterAGoodHeaderDrawsTheCheckerboardOnce) {
    const std::string good = writeSolidPng("good.png", 40, 40, Color4B{0, 0, 255, 255});
    std::ifstream in(good, std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    // The signature and the whole header chunk, then garbage where the pixels were.
    const std::string broken = te_.writableDir() + "broken-after-header.png";
    ASSERT_TRUE(Files::writeAtomically(broken, bytes.substr(0, 33) + std::string(200, 'x')));

    auto sprite = Sprite::create(broken);
    EXPECT_EQ(sprite->getContentSize(), Size(40, 40));
    sprite->setPosition(200, 200);
    scene().addChild(sprite);
    renderFrame();
    renderFrame();
    const std::string colour = rgb(at(181, 218));  // a top-left checker square
    EXPECT_TRUE(colour == "255,0,255" || colour == "128,128,128") << colour;
    EXPECT_EQ(countLogged("image cannot be decoded: " + broken), 1);
}

TEST(ShownFrameUploadTest, TakesArrivedPicturesOnlyAndABudgetOfThemAFrame) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(target, nullptr);
    auto context =
        std::make_shared<SdlContext>(nullptr, SDL_CreateSoftwareRenderer(target), target);
    ASSERT_NE(context->renderer(), nullptr);
    // Pictures of 1024 × 512 (2 MiB): two fit a frame's budget, the third waits a frame.
    const int w = 1024, h = 512;
    std::vector<std::promise<SDL_Surface*>> decodes(4);
    std::vector<std::unique_ptr<SdlTexture>> pictures;
    for (size_t i = 0; i < decodes.size(); ++i)
        pictures.push_back(std::make_unique<SdlTexture>(context, "p" + std::to_string(i), w, h,
                                                        decodes[i].get_future().share()));
    auto arrive = [&](size_t i) {
        decodes[i].set_value(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    };

    context->beginShownFrame();
    EXPECT_EQ(pictures[0]->sdl(), nullptr) << "a shown frame waited for a decode";
    context->endShownFrame();
    EXPECT_TRUE(context->picturesPending());

    for (size_t i = 0; i < 3; ++i) arrive(i);
    context->beginShownFrame();
    EXPECT_NE(pictures[0]->sdl(), nullptr);
    EXPECT_NE(pictures[1]->sdl(), nullptr);
    EXPECT_EQ(pictures[2]->sdl(), nullptr) << "past the frame's upload budget";
    EXPECT_NE(pictures[0]->sdl(), nullptr) << "an uploaded picture stays";
    context->endShownFrame();
    EXPECT_TRUE(context->picturesPending());

    context->beginShownFrame();
    EXPECT_NE(pictures[2]->sdl(), nullptr);
    context->endShownFrame();
    EXPECT_FALSE(context->picturesPending());

    // Any other frame waits for the decode, as screenshots must.
    std::thread late([&] { arrive(3); });
    EXPECT_NE(pictures[3]->sdl(), nullptr);
    late.join();
}

}  // namespace
