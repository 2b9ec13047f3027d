// The question panel: pages by height, the typewriter, back and review, the question, the case
// card and the epilogues.
#include <gtest/gtest.h>

#include "engine/nodes/ImageButton.hpp"
#include "engine/nodes/ScrollView.hpp"
#include "engine/nodes/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "engine/text/Utf8.hpp"
#include "layers/QuestionLayer.hpp"
#include "tests/play/PlayFixture.hpp"

using namespace playtest;
using qm::testing::Harness;

namespace {
// `lines` short lines, each ending in a line feed: about 16 of them fill a page.
std::string script(int lines) {
    // Forty lines at about 16 to a page make three pages, the last one only partly filled, which
    // is what the paging tests count on.
    std::string text;
    for (int i = 1; i <= lines; ++i) text += "第" + std::to_string(i) + "行の文。\n";
    return text;
}

// Letters for which the label returns null are skipped, and an empty label passes. With `opaque`
// false it demands that not one letter is at 255, which is stricter than negating the default
// call: a half-typed page fails both ways.
bool allLettersOpaque(qm::Label& label, bool opaque = true) {
    for (int i = 0; i < label.getStringLength(); ++i)
        if (auto* letter = label.getLetter(i); letter && (letter->getOpacity() == 255) != opaque)
            return false;
    return true;
}
}  // namespace

class QuestionLayerTest : public PlayTest {
protected:
    // Section 1 is long enough to page and has no end script, section 2 has an end script but no
    // script to open with, and section 3 fits on one page. The review tests depend on that mix,
    // because section 2 looks back at section 1.
    QuestionLayerTest() {
        // Stages 0..25 of the first series; stage 0 has the sections the tests play.
        std::vector<StageManager::StageData> stages;
        auto first = tapSection(1);
        first.topScript = script(40);
        auto second = tapSection(2);
        second.endScript = "前の話の続き。";
        auto third = tapSection(3);
        third.topScript = "短い話です。";
        stages.push_back(stage(0, 0, {first, second, third}));
        // Ids run on to 25 because the case card test needs stages 3, 20 and 25 and the epilogue
        // test needs 21.
        for (int id = 1; id <= 25; ++id) {
            auto s = tapSection(1);
            s.topScript = "終わりの話。";
            stages.push_back(stage(id, 0, {s}));
        }
        loadStages(stages);
    }

    // Returns a plain pointer while the local shared pointer ends here, so the layer lives on only
    // through the scene. A test that makes the layer leave the tree must take its own reference
    // first if it wants to look at it afterwards.
    QuestionLayer* show(int stageId, int sectionId, bool card, bool skip, bool questionMode) {
        const auto data = StageManager::getInstance()->getStageData(stageId);
        auto layer =
            QuestionLayer::create(data, data.getSectionData(sectionId), card, skip, questionMode);
        EXPECT_NE(layer, nullptr);
        layer->backCallback = [this] { ++backs; };
        layer->storyEndCallback = [this] { ++storyEnds; };
        showCentred(layer);
        return layer.get();
    }
    // A touch on the panel away from its buttons.
    static void tapPanel() { Harness::tap({320, 1000}); }
    // Only visibility is checked, not whether the button is enabled. The ASSERT leaves just this
    // helper, so the calling test carries on after a failure.
    static void press(qm::ImageButton* button) {
        ASSERT_TRUE(button->isEffectivelyVisible());
        Harness::tap(centreOf(button));
    }

    int backs = 0;
    int storyEnds = 0;
};

TEST_F(QuestionLayerTest, PagesEndAtTheFirstLineFeedPastTheHeightAndAreKeptOnce) {
    QuestionLayer* layer = show(0, 1, false, false, false);
    EXPECT_EQ(layer->pageIndex, -1);
    EXPECT_FALSE(layer->nextButton->isEnabled());
    tapPanel();  // the waiting panel: a tap brings next back
    // Next starts typing a page and disables itself; the tap on the panel completes the page and
    // enables next for the following round.
    for (int page = 0; page < 3; ++page) {
        press(layer->nextButton.get());
        tapPanel();
        EXPECT_EQ(layer->pageIndex, page);
    }
    ASSERT_EQ(layer->pages.size(), 3u);
    std::string joined;
    for (std::size_t i = 0; i < 3; ++i) {
        joined += layer->pages[i];
        EXPECT_EQ(layer->pages[i].back(), '\n');
        // Page ends are running totals in characters, not bytes: the line "第1行の文。" with its line
        // feed adds 7 to the total although it takes 17 bytes.
        EXPECT_EQ(layer->pageEnds[i], static_cast<int>(qm::Utf8::count(joined)));
    }
    EXPECT_EQ(joined, layer->topScript);
    // A full page is taller than 600; one line fewer would not have been.
    auto probe = qm::Label::create("", layer->textLabel->getFontPath(), 36);
    // The probe borrows the panel's font and width so that lines wrap alike, and the 0 leaves its
    // height to follow the text, which is the value measured below.
    probe->setDimensions(layer->textLabel->getDimensions().width, 0);
    probe->setLineHeight(40);
    probe->setString(layer->pages[0]);
    EXPECT_GT(probe->getContentSize().height, 600);
    // Drops the last line: the search starts at size - 2 to step over the closing line feed, and
    // the + 1 keeps the one before it. For "a\nb\n" it starts at 2, finds 1 and leaves "a\n".
    const std::string shorter =
        layer->pages[0].substr(0, layer->pages[0].rfind('\n', layer->pages[0].size() - 2) + 1);
    probe->setString(shorter);
    EXPECT_LE(probe->getContentSize().height, 600);

    // Back from page 3 shows page 2 whole; next animates page 3 again without storing it twice.
    press(layer->backButton.get());
    EXPECT_EQ(layer->pageIndex, 1);
    ASSERT_NE(layer->pageLabel, nullptr);
    EXPECT_TRUE(layer->pageLabel->isVisible());
    EXPECT_EQ(layer->pageLabel->getString(), layer->pages[1]);
    EXPECT_FALSE(layer->textLabel->isVisible());
    // Going back also rewinds the reading position to the end of page 2, so the next press
    // continues with page 3 rather than running on to the question.
    EXPECT_EQ(layer->charPosition, layer->pageEnds[1]);
    press(layer->nextButton.get());
    EXPECT_EQ(layer->textLabel->getString(), layer->pages[2]);
    EXPECT_FALSE(layer->pageLabel->isVisible());
    EXPECT_TRUE(allLettersOpaque(*layer->textLabel, false)) << "page 3 is typed again";
    EXPECT_EQ(layer->pages.size(), 3u);

    // After the last page: the question, in red, with the exit button.
    tapPanel();
    press(layer->nextButton.get());
    EXPECT_TRUE(layer->questionShown);
    EXPECT_EQ(layer->textLabel->getString(), "どこ？");
    EXPECT_EQ(layer->textLabel->getTextColor(), (qm::Color4B{255, 0, 0, 255}));
    EXPECT_TRUE(layer->titleLabel->isVisible());
    EXPECT_EQ(layer->titleLabel->getString(), "第1問");
    EXPECT_TRUE(layer->exitButton->isVisible());
    EXPECT_FALSE(layer->nextButton->isVisible());
    // Exit takes the layer out of the tree, which may hold the last reference; this one keeps it
    // alive for the check of its parent.
    const auto keep = layer->getSharedPtr();
    press(layer->exitButton.get());
    EXPECT_EQ(layer->getParent(), nullptr);
}

// The script has six letters, and letter n appears about n tenths of a second in. The checks fall
// at 0.25, 0.35 and 0.55 seconds, midway between two reveals, so a frame more or less does not
// change the outcome.
TEST_F(QuestionLayerTest, TheTypewriterShowsALetterEveryTenthOfASecond) {
    QuestionLayer* layer = show(0, 3, false, false, false);
    tapPanel();
    press(layer->nextButton.get());
    auto& label = *layer->textLabel;
    ASSERT_EQ(label.getString(), "短い話です。");
    EXPECT_FALSE(layer->nextButton->isEnabled());
    Harness::advance(0.25);  // letters 0 to 2 are out
    EXPECT_EQ(label.getLetter(2)->getOpacity(), 255);
    EXPECT_EQ(label.getLetter(3)->getOpacity(), 0);
    EXPECT_FALSE(layer->nextButton->isEnabled());
    Harness::advance(0.1);  // letter 3, the first of the last three, brings the buttons back
    EXPECT_TRUE(layer->nextButton->isEnabled());
    EXPECT_TRUE(layer->backButton->isEnabled());
    EXPECT_EQ(label.getLetter(4)->getOpacity(), 0);
    Harness::advance(0.2);
    EXPECT_TRUE(allLettersOpaque(label));

    press(layer->backButton.get());
    EXPECT_EQ(backs, 1) << "back from the first page leaves the panel";
}

// The two taps do different work: the first wakes the waiting panel, the second arrives during
// typing and reveals the whole page.
TEST_F(QuestionLayerTest, ATouchSkipsTheTypewriter) {
    QuestionLayer* layer = show(0, 1, false, false, false);
    tapPanel();
    press(layer->nextButton.get());
    EXPECT_FALSE(allLettersOpaque(*layer->textLabel));
    tapPanel();
    EXPECT_TRUE(allLettersOpaque(*layer->textLabel));
    EXPECT_TRUE(layer->nextButton->isEnabled());
    Harness::advance(10);  // the pending reveals change nothing
    EXPECT_TRUE(allLettersOpaque(*layer->textLabel));
}

TEST_F(QuestionLayerTest, AnEmptyScriptOrTheSkipFlagShowsTheQuestionAtOnce) {
    const struct {
        int section;
        bool skip;
    } cases[] = {{2, false}, {1, true}, {3, true}};
    for (const auto& c : cases) {
        QuestionLayer* layer = show(0, c.section, false, c.skip, false);
        // Section 2 is created with the flag off, so here it is the empty script that sets
        // `skipScript`. Question mode is likewise switched on by the layer itself, as all the
        // cases pass false for it.
        EXPECT_TRUE(layer->skipScript);
        EXPECT_TRUE(layer->questionShown) << c.section;
        EXPECT_TRUE(layer->questionMode);
        EXPECT_EQ(layer->textLabel->getString(), "どこ？");
        // The question is not typed out: its letters are opaque without any time being advanced.
        EXPECT_TRUE(allLettersOpaque(*layer->textLabel));
    }
}

TEST_F(QuestionLayerTest, BackInQuestionModeOpensTheReview) {
    const struct {
        int section;
        std::string text;
    } cases[] = {
        {1, script(40)},
        {3, "短い話です。"},
        // No script of its own: the story that closed the section before.
        {2, ""},
    };
    for (const auto& c : cases) {
        QuestionLayer* layer = show(0, c.section, false, true, true);
        press(layer->backButton.get());
        ASSERT_NE(layer->pageLabel, nullptr);
        // The label sits in the scroll view's inner container, so the view is two parents up.
        // Another kind of node there gives null, which the next check reports.
        auto* view = dynamic_cast<qm::ScrollView*>(layer->pageLabel->getParent()->getParent());
        ASSERT_NE(view, nullptr) << "the review scrolls";
        EXPECT_EQ(view->getContentSize(), qm::Size(500, 700));
        // The inner container is never smaller than the view's own 700, even for the short script
        // and the empty one.
        EXPECT_GE(view->getInnerContainerSize().height, 700);
        const std::string expected = c.section == 2 ? "" : c.text;
        // The review puts the complete script into one label, so all forty lines are expected for
        // section 1 and not just a page of them. Section 2 shows nothing because section 1 closes
        // without a story; its own end script must not appear.
        EXPECT_EQ(layer->pageLabel->getString(), expected) << c.section;
        EXPECT_FALSE(layer->backButton->isVisible());
        EXPECT_FALSE(layer->textLabel->isVisible());
        // Next goes back to the question.
        press(layer->nextButton.get());
        EXPECT_TRUE(layer->questionShown);
        EXPECT_FALSE(layer->pageLabel->isVisible());
    }
}

TEST_F(QuestionLayerTest, ReviewOfASectionWithoutScriptShowsThePreviousEndScript) {
    QuestionLayer* layer = show(0, 2, false, false, false);
    press(layer->backButton.get());
    EXPECT_EQ(layer->pageLabel->getString(), "");  // section 1 has no end script
    // This is a copy, so the end script added to section 1 reaches only the layer built from it
    // and leaves the loaded stage as it was.
    auto data = StageManager::getInstance()->getStageData(0);
    data.sections[0].endScript = "第一問の後の話。";
    auto layer2 = QuestionLayer::create(data, data.getSectionData(2), false, false, false);
    // The second layer is never put on the scene, so the review is opened by a direct call instead
    // of a press on the back button.
    layer2->backText(true);
    EXPECT_EQ(layer2->pageLabel->getString(), "第一問の後の話。");
}

TEST_F(QuestionLayerTest, AQuestionLongerThanAPageOffersTheExitAndPagesOnWithNext) {
    auto data = StageManager::getInstance()->getStageData(0);
    auto section = data.getSectionData(2);
    section.question = script(40);
    // Section 2 has no script, so the long question is on the panel at once. `shared` also keeps
    // the layer alive past the exit press at the end.
    auto shared = QuestionLayer::create(data, section, false, false, false);
    showCentred(shared);
    QuestionLayer* layer = shared.get();

    // Page by page to the end of the question, the exit offered on every one.
    std::vector<std::string> pages{layer->textLabel->getString()};
    EXPECT_LT(pages[0].size(), section.question.size());
    // Next disappears on the last page, which ends the loop; the limit of ten stops the test
    // should it stay visible. No tap is needed between presses, since question pages appear whole.
    while (layer->nextButton->isVisible()) {
        EXPECT_TRUE(layer->exitButton->isVisible()) << pages.size();
        press(layer->nextButton.get());
        pages.push_back(layer->textLabel->getString());
        ASSERT_LT(pages.size(), 10u);
    }
    EXPECT_GT(pages.size(), 1u);
    std::string whole;
    for (const auto& page : pages) whole += page;
    // Joined together, the pages must give the question exactly, so no text is lost or repeated
    // where one page meets the next.
    EXPECT_EQ(whole, section.question);
    EXPECT_TRUE(layer->exitButton->isVisible());
    EXPECT_TRUE(allLettersOpaque(*layer->textLabel));

    // Back opens the review, whose next starts the question over.
    press(layer->backButton.get());
    press(layer->nextButton.get());
    EXPECT_EQ(layer->textLabel->getString(), pages[0]);
    press(layer->exitButton.get());
    EXPECT_EQ(layer->getParent(), nullptr);
}

// Ids 0, 3 and 20 show the id plus one, but 25 shows 04 and not 26, so the number is not a plain
// offset for every stage. The episode title uses the id unchanged.
TEST_F(QuestionLayerTest, TheCaseCardNumbersTheStage) {
    const struct {
        int stageId;
        const char* number;
    } cases[] = {{0, "Stage.01"}, {3, "Stage.04"}, {20, "Stage.21"}, {25, "Stage.04"}};
    for (const auto& c : cases) {
        QuestionLayer* layer = show(c.stageId, 1, true, false, false);
        ASSERT_NE(layer->caseCard, nullptr);
        EXPECT_NE(qm::testing::NodeQuery::findTopmostVisible(scene(), c.number), nullptr)
            << c.stageId;
        EXPECT_NE(qm::testing::NodeQuery::findTopmostVisible(
                      scene(), "第" + std::to_string(c.stageId) + "話"),
                  nullptr);
        // Tapping the card starts the story.
        press(layer->caseButton.get());
        EXPECT_FALSE(layer->caseCard->isVisible());
        // The press on the card goes straight to the first page, without the waiting panel and its
        // extra tap.
        EXPECT_EQ(layer->pageIndex, 0);
    }
    // The card needs both the flag and section 1: here the flag is set but the section is 2, and
    // below it is the other way round.
    EXPECT_EQ(show(0, 2, true, false, false)->caseCard, nullptr) << "only for section 1";
    EXPECT_EQ(show(0, 1, false, false, false)->caseCard, nullptr);
}

TEST_F(QuestionLayerTest, TheEpilogueEndsTheStageInsteadOfAsking) {
    QuestionLayer* layer = show(21, 1, false, false, false);
    EXPECT_EQ(layer->titleLabel->getString(), "エピローグ");
    tapPanel();
    press(layer->nextButton.get());
    tapPanel();
    // The story is a single page, so this press goes past its end. In an ordinary stage that would
    // bring up the question; here the layer marks the section cleared and runs `storyEndCallback`.
    press(layer->nextButton.get());
    EXPECT_FALSE(layer->questionShown);
    EXPECT_EQ(StageManager::getInstance()->getSectionStatus(21, 1), StageManager::Cleared);
    EXPECT_EQ(storyEnds, 1);
    EXPECT_EQ(backs, 0);
}

TEST_F(QuestionLayerTest, TextShowsWithoutAHostCountAndInvalidBytesStayWhole) {
    host()->countsCharacters = false;  // the host answers 0 and ""
    auto data = StageManager::getInstance()->getStageData(0);
    auto section = data.getSectionData(3);
    // The byte ff can never occur in UTF-8, and e3 81 is a three-byte character cut off after two
    // bytes.
    section.topScript =
        "あ\xff"
        "い\xe3\x81"
        "う";
    auto layer = QuestionLayer::create(data, section, false, false, false);
    layer->setText();
    EXPECT_EQ(layer->textLabel->getString(), section.topScript);
    ASSERT_EQ(layer->pages.size(), 1u);
    // Each stray byte counts as one character: three letters plus ff, e3 and 81 make 6.
    EXPECT_EQ(layer->pageEnds[0], 6);
    // The first call used up the script, so the second finds nothing left to page and moves on to
    // the question.
    layer->setText();
    EXPECT_TRUE(layer->questionShown);
}
