// The closing story panel: its pages, the last-letter rule, back, and the finish.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/nodes/ImageButton.hpp"
#include "engine/text/Label.hpp"
#include "layers/ContinueTextLayer.hpp"
#include "tests/play/PlayFixture.hpp"

using namespace playtest;
using qm::testing::Harness;

// Loads one stage with one tap section; show() puts the closing text into a copy of that section,
// so the loaded stage data stays unchanged between calls. The finish callback only counts, which
// lets a test tell a reported finish from a layer that merely left the screen.
class ContinueTextLayerTest : public PlayTest {
protected:
    ContinueTextLayerTest() { loadStages({stage(0, 1, {tapSection(1)})}); }

    ContinueTextLayer* show(const std::string& endScript) {
        auto section = StageManager::getInstance()->getStageData(0).sections[0];
        section.endScript = endScript;
        auto layer = ContinueTextLayer::create(0, section, "");
        EXPECT_NE(layer, nullptr);
        layer->finishCallback = [this] { ++finished; };
        showCentred(layer);
        return layer.get();
    }
    // ASSERT needs a function returning void, and it leaves only press(): after a failure here the
    // calling test still goes on.
    static void press(qm::ImageButton* button) {
        ASSERT_TRUE(button->isEffectivelyVisible());
        ASSERT_TRUE(button->isEnabled());
        Harness::tap(centreOf(button));
    }

    int finished = 0;
};

TEST_F(ContinueTextLayerTest, OnlyTheLastLetterBringsTheButtonsBack) {
    ContinueTextLayer* layer = show("その後の話。");
    EXPECT_EQ(layer->pageIndex, 0) << "the first page starts at once";
    EXPECT_FALSE(layer->backButton->isVisible());
    Harness::advance(0.45);  // letters 0 to 4 of 6
    EXPECT_FALSE(layer->nextButton->isEnabled());
    // 0.55 s in all. With a letter each tenth of a second the sixth, index 5, appears at 0.5 s,
    // between the two checks.
    Harness::advance(0.1);
    EXPECT_TRUE(layer->nextButton->isEnabled());

    // A page ending in a line feed has no last letter: the buttons wait for a tap.
    layer = show("その後の話。\n");
    // Far longer than typing this text takes, so only the missing last letter can still hold the
    // button back.
    Harness::advance(2);
    EXPECT_FALSE(layer->nextButton->isEnabled());
    Harness::tap({320, 1000});
    EXPECT_TRUE(layer->nextButton->isEnabled());
}

TEST_F(ContinueTextLayerTest, NextAfterTheLastPageFinishesStopsSoundsAndLeaves) {
    ContinueTextLayer* layer = show("一頁だけ。");
    // Keeps the object alive for the getParent() check after the finish.
    const auto keep = layer->getSharedPtr();  // the layer lets go of itself
    Harness::advance(1);
    press(layer->nextButton.get());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(layer->getParent(), nullptr);
    const auto& calls = audio().calls;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "stopAllEffects"), calls.end());
}

TEST_F(ContinueTextLayerTest, BackFromPageTwoShowsPageOneWholeAndNextTypesPageTwoAgain) {
    std::string text;
    for (int i = 1; i <= 24; ++i) text += "第" + std::to_string(i) + "行。\n";
    ContinueTextLayer* layer = show(text);
    // The whole text ends in a line feed, so its last page never brings the buttons back by
    // itself. A tap on the panel before each press does it instead.
    Harness::tap({320, 1000});
    press(layer->nextButton.get());
    ASSERT_EQ(layer->pageIndex, 1);
    ASSERT_EQ(layer->pages.size(), 2u);
    // Splitting may lose or double nothing, line feeds included.
    EXPECT_EQ(layer->pages[0] + layer->pages[1], text);
    EXPECT_TRUE(layer->backButton->isVisible());

    Harness::tap({320, 1000});
    press(layer->backButton.get());
    EXPECT_EQ(layer->pageIndex, 0);
    EXPECT_FALSE(layer->backButton->isVisible());
    // Going back shows the page through pageLabel, a label apart from textLabel, which does the
    // typing and stays hidden meanwhile.
    ASSERT_NE(layer->pageLabel, nullptr);
    EXPECT_TRUE(layer->pageLabel->isVisible());
    EXPECT_EQ(layer->pageLabel->getString(), layer->pages[0]);
    EXPECT_FALSE(layer->textLabel->isVisible());

    press(layer->nextButton.get());
    EXPECT_EQ(layer->textLabel->getString(), layer->pages[1]);
    // No time has passed since the press, so a first letter at opacity 0 means the typing starts
    // over.
    EXPECT_EQ(layer->textLabel->getLetter(0)->getOpacity(), 0) << "typed again";
    // Visiting page two again must not split the text again or add a page.
    EXPECT_EQ(layer->pages.size(), 2u);
    Harness::tap({320, 1000});
    press(layer->nextButton.get());
    EXPECT_EQ(finished, 1);
}
