// The novel panel before a question: the case card, the story pages with their typewriter, the
// review of the whole script, and the question itself in red.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "content/StageManager.hpp"
#include "layers/NovelLayer.hpp"

// Game thread. The owner centres it on itself and adds it; the layer removes itself on exit.
class QuestionLayer : public NovelLayer {
public:
    // Flags in order: show the case card (section 1 only), skip the script, start in question
    // mode. Null when the layer cannot be built.
    static std::shared_ptr<QuestionLayer> create(StageManager::StageData stage,
                                                 StageManager::SectionData section,
                                                 bool showCaseCard, bool skipScript,
                                                 bool questionMode);
    virtual bool init(StageManager::StageData stage, StageManager::SectionData section,
                      bool showCaseCard, bool skipScript, bool questionMode);

    // The next script page; after the last one, the question (or, in the epilogues, the end
    // of the stage).
    void setText();
    // One page back; with `full` (or before the first page) the review of the whole script.
    void backText(bool full);
    // The question from its first page; next shows its further pages, if it has any.
    void setQuestionText();
    void animationText();
    void skipAnimation();

    // Set by the owner right after create: back pressed on the first page, and the end of an
    // epilogue's story (its section is already marked cleared).
    std::function<void()> backCallback;
    std::function<void()> storyEndCallback;

    StageManager::StageData stageData;
    StageManager::SectionData sectionData;
    std::string topScript;
    std::string question;
    bool skipScript = false;
    bool questionMode = false;
    bool questionShown = false;
    // Character where the question's next page starts; its length once the last is shown.
    int questionNext = 0;
    std::shared_ptr<qm::Label> titleLabel;
    std::shared_ptr<qm::ImageButton> exitButton;
    std::shared_ptr<qm::Sprite> caseCard;
    std::shared_ptr<qm::ImageButton> caseButton;

    // The case card's number for a stage (0-based; the card shows it plus one).
    static int caseNumber(const StageManager::StageData& stage);

private:
    using qm::LayerColor::init;

    void buildCaseCard();
    void showReview();
    void showQuestionPage(int from);
    std::string image(const std::string& pattern) const;
};
