// The play scene's frame: header counter, marker row, section set-up and the right-answer rule.
#include <gtest/gtest.h>

#include "engine/ImageButton.hpp"
#include "engine/Sprite.hpp"
#include "layers/IllustSprite.hpp"
#include "tests/play/PlayFixture.hpp"

using namespace playtest;

class PlayFrameTest : public PlayTest {};

TEST_F(PlayFrameTest, BuildsTheFrameForATapSection) {
    loadStages({stage(0, 0, {tapSection(1), tapSection(2)})});
    Play* p = startPlay(0, 1);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->illustSprite, nullptr);
    EXPECT_EQ(p->illustSprite->getPosition(), qm::Vec2(20, 130));
    EXPECT_EQ(p->progressMarkers.size(), 2u);
    EXPECT_EQ(hostStrings("sendScreen"), std::vector<std::string>{"ステージ0_1"});
}
