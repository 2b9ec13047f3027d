// Writes a script that plays the bundled story the way a player would, and keeps a model of
// what the game must do meanwhile: the statuses it saves, the screens it reports, the ads it
// requests. The model follows the game's rules (trap and interstitial pacing, the review
// request every tenth set-up, the hint offers), so a script that runs to its end and a host
// log that matches the model together show the whole flow.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/StageManager.hpp"

class PlayScript {
public:
    // The remote settings the flow depends on, read from the served document.
    struct Remote {
        int trapCount = 0;
        bool trapOn = false;
        double trapTime = 0;
        int interstitialCount = 0;
        int questionNum = 0;
        int qaTrapCount = 0;
        int cpeStageId = 0;
        int tenjinStageId = 0;
        std::string shareLink;
    };
    static Remote remoteFrom(const std::string& documentJson);
    // Image sizes read from the headers of the pictures in `folder` (ending in "/"), the way
    // the environment's `imageSize` wants them; {0, 0} for a picture that can't be read.
    static std::function<std::pair<float, float>(const std::string& image)> imageSizesIn(
        std::string folder);

    // The saved progress a launch starts from (what settings.json holds).
    struct Saved {
        std::map<std::pair<int, int>, int> status;
        int reviewCounter = 0;
        bool notWriteReview = true;
        int hintCount = 0;
        std::set<std::pair<int, int>> unlockedHints;
        bool retentionSent = false;
        std::set<int> tenjinSent;
        bool soundOn = true;
    };

    struct Environment {
        std::vector<StageManager::StageData> stages;
        Remote remote;
        // Pages a text fills on a novel panel at a font size (36 before a question, 40 after).
        std::function<int(const std::string& text, float fontSize)> pages;
        // Pixel size of a localized image ("0/novel/btn_next.png"), from the assets.
        std::function<std::pair<float, float>(const std::string& image)> imageSize;
        bool videoReady = true;
    };

    PlayScript(Environment environment, Saved saved);

    // Script text so far.
    const std::string& text() const { return text_; }
    void line(const std::string& command);
    void comment(const std::string& words);

    // Splash to title; title to series list.
    void launch();
    void openSeriesList();
    // Taps a series banner: the play scene at the first section not cleared, or the stage
    // list when the whole series is cleared.
    void enterSeries(int group);

    // Through the question panel of the section on screen, to its illustration (or, in an
    // epilogue, to the end of the stage).
    void readQuestion();
    // Answers the section on screen; a right answer goes on through the clear screen, the
    // answer sheet and the closing text to the next section's set-up; a wrong one stops on
    // the retry screen.
    void answer(bool right);
    void retryAgain();
    // Retry screen: the video answer. `confirm` false says no to the question; `watched`
    // false lets the video fail. Only confirm and watched count the section as answered.
    void videoAnswer(bool confirm, bool watched);
    void retryToList();
    // The header's hint button, paying as the game decides; the hint is then closed.
    void takeHint();
    // The settings popup: flip the sound switch `flips` times, share `shares` times, close.
    void useSettings(int flips, int shares);
    // From the stage list, back to the series list.
    void stageListBack();

    // Plays the section on screen right: question, answer, on to the next one.
    void playSectionRight();
    bool atEpilogueEnd() const { return stageListShown_; }
    int stage() const { return stage_; }
    int section() const { return section_; }

    // How the review request is answered, in order of appearance (true: review); when the
    // list runs out the answer is no thanks.
    std::vector<bool> reviewAnswers;

    // The model after the script.
    Saved saved;
    std::vector<std::string> screens;  // sendScreen names, in order
    std::vector<std::string> retentions;
    std::vector<std::string> tenjinEvents;
    std::vector<std::string> openedUrls;
    std::vector<std::string> confirmMessages;
    int traps = 0;
    int interstitials = 0;
    int reviewDialogs = 0;
    int shares = 0;
    int rectangleShows = 0;  // each one ends with the host hiding its footer banner
    int rectangleHides = 0;  // each one ends with the host showing it again
    int questionnaires = 0;
    int results = 0;  // miss and clear screens

private:
    const StageManager::StageData* findStage(int stageId) const;
    const StageManager::SectionData* findSection(int stageId, int sectionId) const;
    int group() const;
    std::string image(const std::string& pattern) const;  // "%d/..." with the group
    void tapAt(float x, float y);
    // A header button; in a choice question the first touch outside the choices only sounds.
    void headerTap(const std::string& pattern);
    void wait(double seconds);
    void setUp(int stageId, int sectionId, bool retry);
    void reviewRequest();
    void resultShown(bool clear);
    void gate();
    void clearFlow();
    void showRectangle() { ++rectangleShows; }
    void hideRectangle() { ++rectangleHides; }
    void openHintNow();
    void questionnaire();
    void trapOverNow();
    int clearedIn(int group) const;
    int clearedAll() const;
    std::pair<float, float> novelNext() const;
    std::pair<float, float> neutralSpot() const { return {320, 700}; }

    Environment env_;
    std::string text_;
    int stage_ = -1;
    int section_ = -1;
    bool retryShowing_ = false;
    bool stageListShown_ = false;
    bool choiceTouchPending_ = false;
    int trapCounter_ = 0;
    int interstitialCounter_ = 0;
    int qaTrapCounter_ = 0;
    std::size_t reviewIndex_ = 0;
};
