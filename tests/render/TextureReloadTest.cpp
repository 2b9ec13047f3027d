// An author's edited picture: cached until the cache is told to forget, then read again.
#include "tests/render/RenderFixture.hpp"

namespace qm::rendertest {
namespace {

class TextureReloadTest : public RenderFixture {};

TEST_F(TextureReloadTest, AForgottenPictureIsReadAgainWhileItsOldTextureStaysUsable) {
    const Color4B red{255, 0, 0, 255};
    const std::string path = writePng("edited.png", 4, 4, [&](int, int) { return red; });
    const auto before = graphics()->texture(path);
    ASSERT_EQ(before->width(), 4);

    writePng("edited.png", 8, 6, [&](int, int) { return red; });
    EXPECT_EQ(graphics()->texture(path)->width(), 4) << "cached until told";
    graphics()->forgetTextures();
    const auto after = graphics()->texture(path);
    EXPECT_EQ(after->width(), 8);
    EXPECT_EQ(after->height(), 6);
    // The scene still showing the old one keeps it until it is set up again.
    EXPECT_EQ(before->width(), 4);
}

}  // namespace
}  // namespace qm::rendertest
