// The hint layer: text hints in the popup, picture hints over the plain illustration, the
// name check on pictures from the stage data, and that it keeps every touch to itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/EventDispatcher.hpp"
#include "engine/input/TouchListener.hpp"
#include "engine/nodes/ImageButton.hpp"
#include "engine/nodes/Scene.hpp"
#include "engine/nodes/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "layers/HintLayer.hpp"
#include "tests/play/PlayFixture.hpp"

using namespace playtest;
using qm::testing::Harness;
using qm::testing::NodeQuery;

namespace {

class HintLayerTest : public PlayTest {
protected:
    HintLayerTest() { loadStages({stage(4, 1, {tapSection(1)}, "stage_04.png")}); }

    // The layer for a section with that hint, at the centre of a scene whose bottom node
    // counts the touches that reach it.
    HintLayer* show(const std::string& hint, int stageId = 4) {
        auto section = tapSection(1);
        section.hint = hint;
        auto layer = HintLayer::create(section, stageId, 1);
        EXPECT_NE(layer, nullptr);
        showOverTouchCounter(layer, touchesBelow);
        return layer.get();
    }
    std::vector<std::string> images(qm::Node* root) {
        std::vector<std::string> out;
        for (auto* node : NodeQuery::inDrawOrder(root))
            if (std::string(node->typeName()) == "Sprite") out.push_back(node->imagePath());
        return out;
    }
    int touchesBelow = 0;
};

TEST_F(HintLayerTest, TextOrPictureIsDecidedByAnyMentionOfPng) {
    struct Case {
        const char* hint;
        bool picture;
    };
    const Case cases[] = {
        {"床の上をよく見てみよう。", false},
        {"", false},
        {"hint_01_3.png", true},
        {"写真.pngを見て", true},  // a plain substring test, even inside a sentence
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hint);
        HintLayer* layer = show(c.hint);
        const auto pictures = images(layer);
        if (c.picture) {
            ASSERT_EQ(pictures.size(), 2u);
            EXPECT_EQ(pictures[0], "image/illust/stage_04.png");  // no series folder
            EXPECT_EQ(pictures[1], std::string("image/hint/") + c.hint);
            auto* close = NodeQuery::findTopmostVisible(layer, "result/clear/btn_close_off.png");
            ASSERT_NE(close, nullptr);
            EXPECT_FLOAT_EQ(close->getPositionY(), 568 - 410);
            EXPECT_TRUE(te_.logged(std::string("hint:") + c.hint));
        } else {
            ASSERT_EQ(pictures, std::vector<std::string>{"image/popup/popup.png"});
            auto* popup = layer->getChildren().front().get();
            EXPECT_NE(NodeQuery::findTopmostVisible(popup, "ヒント"), nullptr);
            if (*c.hint) {
                EXPECT_NE(NodeQuery::findTopmostVisible(popup, c.hint), nullptr);
            }
            auto* close = NodeQuery::findTopmostVisible(popup, "image/1/popup/btn_close.png");
            ASSERT_NE(close, nullptr);
            EXPECT_FLOAT_EQ(close->getPositionY(), close->getContentSize().height / 2 + 30);
        }
    }
}

TEST_F(HintLayerTest, NamesThatCouldLeaveTheAssetFoldersAreNotLookedUp) {
    // A refused hint picture is still the player's hint: it is shown as text.
    HintLayer* layer = show("../../settings.png");
    EXPECT_EQ(images(layer), std::vector<std::string>{"image/popup/popup.png"});
    EXPECT_NE(NodeQuery::findTopmostVisible(layer, "../../settings.png"), nullptr);
    EXPECT_TRUE(te_.logged("refused hint picture name"));

    // A refused illustration draws the placeholder instead.
    loadStages({stage(4, 1, {tapSection(1)}, "/etc/passwd")});
    layer = show("hint_01_3.png");
    const auto pictures = images(layer);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].find("passwd"), std::string::npos);
    EXPECT_EQ(pictures[1], "image/hint/hint_01_3.png");
}

TEST_F(HintLayerTest, SwallowsTouchesAndTheCloseButtonRemovesIt) {
    for (const char* hint : {"テキスト", "hint_01_3.png"}) {
        SCOPED_TRACE(hint);
        touchesBelow = 0;
        HintLayer* layer = show(hint);
        std::shared_ptr<qm::Node> keep = layer->getSharedPtr();
        Harness::tap({20, 20});
        Harness::tap({320, 568});
        EXPECT_EQ(touchesBelow, 0);
        EXPECT_NE(layer->getParent(), nullptr);

        const int taps = plays("tap.mp3");
        auto* close = NodeQuery::findTopmostVisible(layer, "btn_close.png");
        if (!close) close = NodeQuery::findTopmostVisible(layer, "btn_close_off.png");
        ASSERT_NE(close, nullptr);
        Harness::tap(centreOf(close));
        EXPECT_EQ(layer->getParent(), nullptr);
        EXPECT_EQ(plays("tap.mp3"), taps + 1);
    }
}

}  // namespace
