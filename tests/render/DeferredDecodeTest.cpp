// Pictures decode on worker threads and are waited for at their first draw: the size comes
// from the file header at once, and a file whose data breaks after a good header draws as the
// checkerboard with one log line, like any other picture that cannot be shown.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/Files.hpp"
#include "engine/Sprite.hpp"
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

}  // namespace
