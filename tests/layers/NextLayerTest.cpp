// The answer sheet: what it shows for tap and choice questions, the two series layouts, how a
// short sheet is lengthened to clear the ad strip, and its buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/Scene.hpp"
#include "engine/nodes/ScrollView.hpp"
#include "engine/nodes/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "layers/NextLayer.hpp"
#include "tests/play/PlayFixture.hpp"

using namespace playtest;
using qm::Vec2;
using qm::testing::Harness;
using qm::testing::NodeQuery;

namespace {

// Shows one NextLayer in a running scene and reads the sheet back by picture path, text or node
// name. The tests hold plain pointers into the scene, so these are good only until the next show()
// or until the sheet removes itself.
class NextLayerTest : public PlayTest {
protected:
    NextLayer* show(const StageManager::SectionData& section, int group) {
        auto layer = NextLayer::create(section, group);
        // ASSERT cannot be used in a function that returns a value, so a failed create is recorded
        // here and handed on as null.
        EXPECT_NE(layer, nullptr);
        if (!layer) return nullptr;
        showCentred(layer);
        return layer.get();
    }
    qm::Node* find(const std::string& text) { return NodeQuery::findTopmostVisible(scene(), text); }
    static qm::ScrollView* scroller(qm::Node* root, const char* name) {
        // Null both when no node has the name and when the node is not a scroll view.
        return dynamic_cast<qm::ScrollView*>(NodeQuery::findByName(root, name));
    }
    // Sprites drawn from the sheet's own picture under it: the copies that lengthen it.
    static std::vector<qm::Node*> copies(qm::Node* background) {
        std::vector<qm::Node*> out;
        for (const auto& child : background->getChildren())
            if (child->imagePath() == background->imagePath()) out.push_back(child.get());
        return out;
    }
    static StageManager::SectionData tapAnswer(std::string explanation = "説明") {
        auto section = tapSection(1);
        section.answerImage = "ans.png";
        section.answer = std::move(explanation);
        return section;
    }
};

TEST_F(NextLayerTest, SecondSeriesLayoutSitsLowerWithTheBoxHigherAndWhiteText) {
    struct Layout {
        int group;
        float answerLift;
        Vec2 box;
        qm::Color4B text;
    };
    // Against the first layout the second puts the picture 53.5 - 30 = 23.5 points lower and the
    // box 30 points higher.
    for (const Layout& c : {Layout{0, 53.5f, {75, 300}, {60, 60, 60, 255}},
                            Layout{1, 30.0f, {75, 330}, {255, 255, 255, 255}}}) {
        SCOPED_TRACE(c.group);
        show(tapAnswer(), c.group);
        auto* picture = find("answer/ans.png");
        ASSERT_NE(picture, nullptr);
        // The picture is a direct child of the sheet, so its position is measured from the sheet's
        // lower left corner.
        auto* background = picture->getParent();
        const auto bg = background->getContentSize();
        EXPECT_EQ(picture->getPosition(),
                  Vec2(bg.width / 2 + 1, bg.height / 2 + 240 + c.answerLift));
        auto* box = scroller(background, NextLayer::kExplanationName);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getPosition(), c.box);
        EXPECT_EQ(box->getContentSize(), qm::Size(500, 260));
        auto* text = dynamic_cast<qm::Label*>(find("説明"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getTextColor(), c.text);
        EXPECT_FLOAT_EQ(text->getLineHeight(), 42);
    }
}

TEST_F(NextLayerTest, ChoiceQuestionShowsTheRightChoiceOrNothingWhenItNamesNone) {
    struct Case {
        int correctId;
        std::string shown;
    };
    // correctId is a place counted from 1 and not one of the ids 7 and 9: 2 shows the second
    // choice. With two choices 0, 3 and -1 name none.
    for (const Case& c :
         {Case{2, "ふたつめ"}, Case{1, "ひとつめ"}, Case{0, ""}, Case{3, ""}, Case{-1, ""}}) {
        SCOPED_TRACE(c.correctId);
        auto section = choiceSection(1, {"ひとつめ", "ふたつめ"}, c.correctId, {7, 9});
        show(section, 0);
        std::vector<std::string> big;
        // Font size 50 tells the answer label from the other texts. Exactly one is expected in
        // every case: when no choice is named it is still there, but empty.
        for (auto* node : NodeQuery::findAll(scene(), [](qm::Node* n) {
                 auto* label = dynamic_cast<qm::Label*>(n);
                 return label && label->getFontSize() == 50;
             }))
            big.push_back(node->text());
        EXPECT_EQ(big, std::vector<std::string>{c.shown});
        EXPECT_TRUE(NodeQuery::findAll(scene(), [](qm::Node* n) {
                        return n->imagePath().find("/answer/") != std::string::npos;
                    }).empty());
    }
}

TEST_F(NextLayerTest, ExplanationScrollsInsideItsBoxFromTheTop) {
    std::string longText;
    // 200 characters, enough to outgrow the box; the check further down makes sure of it.
    for (int i = 0; i < 50; ++i) longText += "長い説明";
    for (const std::string& text : {std::string("短い"), longText}) {
        show(tapAnswer(text), 0);
        auto* box = scroller(scene(), NextLayer::kExplanationName);
        auto* label = NodeQuery::findTopmostVisible(scene(), text);
        ASSERT_TRUE(box && label);
        const float labelH = label->getContentSize().height;
        const float innerH = box->getInnerContainerSize().height;
        // The inner container is never lower than the box's 260 points, so a short text has
        // nothing to scroll.
        EXPECT_FLOAT_EQ(innerH, std::max(labelH, 260.0f));
        if (text == longText) {
            EXPECT_GT(labelH, 260);
        }
        // The label's upper edge meets the top of the container. Two lines of 42 are 84 high and
        // would be centred at 260 - 42 = 218.
        EXPECT_FLOAT_EQ(label->getPositionY(), innerH - labelH / 2);
        EXPECT_FLOAT_EQ(label->getPositionX(), 250);
    }
}

// Sheets of made-up sizes, each under a series number of its own so its pictures are its own.
TEST_F(NextLayerTest, ShortSheetIsLengthenedUntilTheShareButtonClearsTheAdStrip) {
    // Each row gives picture heights and the layout they must lead to. "Needed" and "available"
    // are not stored; they follow from the heights, as worked out at the table.
    struct Fit {
        const char* name;
        int group;
        int bgHeight, listHeight, shareHeight;
        int copies;
        float contentHeight;
        bool shareMoves;
    };
    // In these rows needed minus available is 50 + (shareHeight - listHeight) / 2: -25, 0, 50 and
    // 150. Below zero the content takes the page's full 1036 and the share button moves. Otherwise
    // the content is bgHeight - 120 plus the excess: 1000 - 120 + 50 = 930, and 100 - 120 + 150 =
    // 130. Copies cover the excess, so 150 over a sheet 100 high takes two.
    const Fit cases[] = {
        {"needed below available", 5, 1000, 200, 50, 0, 1036, true},
        {"needed equal to available", 6, 1000, 150, 50, 0, 880, false},
        // Equal button heights: needed exceeds available by exactly 50.
        {"needed exceeds available by 50", 7, 1000, 96, 96, 1, 930, false},
        {"two copies needed", 8, 100, 50, 250, 2, 130, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = "image/" + std::to_string(c.group) + "/result/next/";
        // The layout is computed from the sizes of these pictures, so they must exist before the
        // layer is made.
        writeImage(dir + "bg.png", 640, c.bgHeight);
        writeImage(dir + "btn_list.png", 192, c.listHeight);
        writeImage(dir + "btn_next.png", 192, c.listHeight);
        writeImage(dir + "btn_share.png", 192, c.shareHeight);
        auto* layer = show(tapAnswer(), c.group);
        ASSERT_NE(layer, nullptr);
        auto* page = scroller(layer, NextLayer::kPageName);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->getPosition(), Vec2(0, 100));
        // 100 + 1036 = 1136: the page fills the screen above the lowest 100 points.
        EXPECT_EQ(page->getContentSize(), qm::Size(640, 1036));

        auto* background = find(dir + "bg.png");
        ASSERT_NE(background, nullptr);
        // Copies are children of the sheet; the top-most match may be one of them.
        if (background->getParent() != page->getInnerContainer())
            background = background->getParent();
        const float bgH = static_cast<float>(c.bgHeight);
        // The sheet hangs from the top of the content: in the third row its centre is at 930 - 500
        // = 430.
        EXPECT_EQ(background->getPosition(), Vec2(320, c.contentHeight - bgH / 2));

        const auto extra = copies(background);
        ASSERT_EQ(extra.size(), static_cast<std::size_t>(c.copies));
        for (std::size_t i = 0; i < extra.size(); ++i) {
            // Copies follow without a gap below the sheet, in its own coordinates: for a height of
            // 100 their centres are at -50 and -150.
            EXPECT_EQ(extra[i]->getPosition(), Vec2(320, -bgH / 2 - static_cast<float>(i) * bgH));
            // Below zero, so that a copy cannot cover the buttons.
            EXPECT_EQ(extra[i]->getLocalZOrder(), -1);
        }

        auto* list = find(dir + "btn_list.png");
        auto* next = find(dir + "btn_next.png");
        auto* share = find(dir + "btn_share.png");
        ASSERT_TRUE(list && next && share);
        EXPECT_FLOAT_EQ(list->getPositionX(), 96 + 25);
        EXPECT_FLOAT_EQ(next->getPositionX(), 640 - 96 - 25);
        EXPECT_FLOAT_EQ(share->getPositionY(), list->getPositionY());
        // List is at 121 and next at 519, so the middle is 320 and a moved share button lands at
        // 310.
        EXPECT_FLOAT_EQ(
            share->getPositionX(),
            c.shareMoves ? (list->getPositionX() + next->getPositionX()) / 2 - 10 : 320.0f);
        EXPECT_EQ(share->getLocalZOrder(), 1);
    }
}

TEST_F(NextLayerTest, NextRemovesTheSheetAfterItsCallbackListAndShareLeaveIt) {
    auto layer = NextLayer::create(tapAnswer(), 0);
    ASSERT_NE(layer, nullptr);
    std::vector<std::string> reports;
    NextLayer* raw = layer.get();
    layer->listCallback = [&] { reports.push_back("list"); };
    layer->shareCallback = [&] { reports.push_back("share"); };
    // Asks raw and not layer, because the lambdas capture by reference and layer is empty by the
    // time this runs.
    layer->nextCallback = [&] { reports.push_back(raw->getParent() ? "next (shown)" : "gone"); };
    auto scene = qm::Scene::create();
    layer->setPosition(320, 568);
    scene->addChild(layer);
    // From here the scene alone owns the sheet, as in the game, so its removal really ends it.
    layer.reset();
    Harness::runScene(scene);
    Harness::step();

    ASSERT_TRUE(Harness::tapOn("result/next/btn_share.png"));
    // The second tap shows that sharing neither closes the sheet nor disables the button.
    ASSERT_TRUE(Harness::tapOn("result/next/btn_share.png"));
    ASSERT_TRUE(Harness::tapOn("result/next/btn_list.png"));
    EXPECT_NE(NodeQuery::findByClass(scene.get(), "NextLayer"), nullptr);
    ASSERT_TRUE(Harness::tapOn("result/next/btn_next.png"));
    // "next (shown)" proves the order: the callback runs while the sheet still has its parent, and
    // the removal comes after.
    EXPECT_EQ(reports, (std::vector<std::string>{"share", "share", "list", "next (shown)"}));
    EXPECT_EQ(NodeQuery::findByClass(scene.get(), "NextLayer"), nullptr);
    // Two shares, one list and one next, each with its own sound.
    EXPECT_EQ(plays("tap.mp3"), 4);
}

}  // namespace
