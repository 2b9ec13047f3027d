// The script writer and its model of the play flow.
#include "PlayScript.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <fmt/printf.h>
#include <rapidjson/document.h>

#include "engine/platform/ImageHeader.hpp"

namespace {

// Writes the play script command by command and, alongside, works out what the game should save,
// report and show. enterSeries() picks a section and setUp() makes it current; readQuestion() must
// come before answer(). A right answer runs through clearFlow() to the next setUp(), while a wrong
// one stops on the retry screen, where retryAgain(), videoAnswer() or retryToList() take over. The
// ad counters and the saved state carry on from section to section, so the order of calls decides
// when an ad or a review request appears.
bool isEpilogue(int stageId) {
    return stageId == 21 || stageId == 42;
}

std::string number(double value) {
    return fmt::format("{:.2f}", value);
}

}  // namespace

std::function<std::pair<float, float>(const std::string& image)> PlayScript::imageSizesIn(
    std::string folder) {
    // The returned function holds its own copy of the folder name, so it can outlive this call.
    return [folder = std::move(folder)](const std::string& image) -> std::pair<float, float> {
        const auto header = qm::ImageHeader::readFile(folder + image);
        if (!header) return {0, 0};
        return {static_cast<float>(header->width), static_cast<float>(header->height)};
    };
}

PlayScript::Remote PlayScript::remoteFrom(const std::string& documentJson) {
    Remote remote;
    rapidjson::Document document;
    document.Parse(documentJson.data(), documentJson.size());
    // Text that doesn't parse leaves the defaults: counts at zero, the trap off, no link.
    // IsObject() has to come before HasMember(), which is defined for objects only.
    if (document.HasParseError() || !document.IsObject() || !document.HasMember("status_android"))
        return remote;
    const auto& s = document["status_android"];
    auto integer = [&](const char* key) {
        // A missing key or a value that isn't an integer reads as 0. For trap_on this means only
        // the number 1 turns it on; true or "1" leaves it off.
        return s.HasMember(key) && s[key].IsInt() ? s[key].GetInt() : 0;
    };
    remote.trapCount = integer("trap_count");
    remote.trapOn = integer("trap_on") == 1;
    remote.trapTime =
        s.HasMember("trap_time") && s["trap_time"].IsNumber() ? s["trap_time"].GetDouble() : 0;
    remote.interstitialCount = integer("interstitial_count");
    remote.questionNum = integer("question_num");
    remote.qaTrapCount = integer("qa_trap_count");
    remote.cpeStageId = integer("cpe_stage_id");
    remote.tenjinStageId = integer("tenjin_stage_id");
    if (s.HasMember("share_link") && s["share_link"].IsString())
        remote.shareLink = s["share_link"].GetString();
    return remote;
}

PlayScript::PlayScript(Environment environment, Saved start)
    : saved(std::move(start)), env_(std::move(environment)) {}

// The other methods add to the script through here, which keeps it at one command per line.
void PlayScript::line(const std::string& command) {
    text_ += command;
    text_ += '\n';
}

void PlayScript::comment(const std::string& words) {
    line("# " + words);
}

void PlayScript::wait(double seconds) {
    line("wait " + number(seconds));
}

void PlayScript::tapAt(float x, float y) {
    line("tap " + number(x) + " " + number(y));
    wait(0.1);
}

// The search runs to the end, so of two stages with the same id the later one wins. The pointer
// leads into env_.stages and is null for an unknown id.
const StageManager::StageData* PlayScript::findStage(int stageId) const {
    const StageManager::StageData* found = nullptr;
    for (const auto& stage : env_.stages)
        if (stage.stageId == stageId) found = &stage;
    return found;
}

const StageManager::SectionData* PlayScript::findSection(int stageId, int sectionId) const {
    const auto* stage = findStage(stageId);
    if (!stage) return nullptr;
    const StageManager::SectionData* found = nullptr;
    for (const auto& section : stage->sections)
        if (section.sectionId == sectionId) found = &section;
    return found;
}

// Falls back to 0 while no stage is current, as before the first setUp().
int PlayScript::group() const {
    const auto* stage = findStage(stage_);
    return stage ? stage->group : 0;
}

// In series 1, "%d/novel/btn_next.png" becomes "1/novel/btn_next.png". The pattern may also be a
// whole command, as long as the group is its only placeholder.
std::string PlayScript::image(const std::string& pattern) const {
    return fmt::sprintf(pattern, group());
}

// The centre of the next button, worked out from its picture: a 100 by 60 button gives {550, 140},
// which leaves 40 between it and x = 640.
std::pair<float, float> PlayScript::novelNext() const {
    const auto [w, h] = env_.imageSize(image("%d/novel/btn_next.png"));
    return {640 - w / 2 - 40, h / 2 + 100 + 10};
}

// Counts sections, not stages. Status 1 means opened but not cleared and doesn't count; neither
// does a section with no entry.
int PlayScript::clearedIn(int g) const {
    int n = 0;
    for (const auto& stage : env_.stages) {
        if (stage.group != g) continue;
        for (const auto& section : stage.sections) {
            auto it = saved.status.find({stage.stageId, section.sectionId});
            if (it != saved.status.end() && it->second == 2) ++n;
        }
    }
    return n;
}

// The same count over all series together.
int PlayScript::clearedAll() const {
    int n = 0;
    for (const auto& stage : env_.stages)
        for (const auto& section : stage.sections) {
            auto it = saved.status.find({stage.stageId, section.sectionId});
            if (it != saved.status.end() && it->second == 2) ++n;
        }
    return n;
}

void PlayScript::launch() {
    comment("splash, then the title");
    wait(2);
    line("expect top/btn_start.png");
    screens.push_back("トップ");
}

void PlayScript::openSeriesList() {
    line("tap-on top/btn_start.png");
    wait(1);
    line("expect series/series_0.png");
    screens.push_back("ステージ選択");
}

// Goes through the stages in document order. With 1-1 at status 2 and 1-2 at 1 or without an
// entry, 1-2 is set up.
void PlayScript::enterSeries(int g) {
    comment(fmt::format("series {}", g));
    line(fmt::format("tap-on series/series_{}.png", g));
    wait(1);
    for (const auto& stage : env_.stages) {
        if (stage.group != g) continue;
        for (const auto& section : stage.sections) {
            auto it = saved.status.find({stage.stageId, section.sectionId});
            if (it == saved.status.end() || it->second != 2) {
                setUp(stage.stageId, section.sectionId, false);
                return;
            }
        }
    }
    // With no section left to play there is no current stage, and group() would answer 0; so the
    // line below takes its folder from g instead of going through image().
    stage_ = -1;
    stageListShown_ = true;
    line(fmt::sprintf("expect %d/stage/bg.png", g));
}

// The current stage is set before anything else because the review request below builds its
// picture names from it.
void PlayScript::setUp(int stageId, int sectionId, bool retry) {
    stage_ = stageId;
    section_ = sectionId;
    retryShowing_ = retry;
    stageListShown_ = false;
    const auto* section = findSection(stageId, sectionId);
    // A non-zero trigger marks a choice question; headerTap() then has one extra touch to spend.
    choiceTouchPending_ = section && section->trigger != 0;
    comment(fmt::format("stage {} section {}{}", stageId, sectionId, retry ? " again" : ""));
    screens.push_back(fmt::format("ステージ{}_{}", stageId, sectionId));
    if (saved.notWriteReview) {
        // Retries count as set-ups too. From 0 the counter climbs to 9 over nine set-ups; the
        // tenth asks and starts again at 0.
        if (saved.reviewCounter >= 9) {
            saved.reviewCounter = 0;
            reviewRequest();
        } else {
            ++saved.reviewCounter;
        }
    }
}

// Uses up one entry of reviewAnswers per request: {false, true} declines the first and accepts the
// second. Accepting clears notWriteReview, after which setUp() neither counts nor asks again.
void PlayScript::reviewRequest() {
    ++reviewDialogs;
    const bool review = reviewIndex_ < reviewAnswers.size() && reviewAnswers[reviewIndex_];
    ++reviewIndex_;
    comment(review ? "the review request: review" : "the review request: no thanks");
    wait(0.2);  // the panel grows in
    line("expect " + image("%d/review/btn_review.png"));
    if (review) {
        line("tap-on " + image("%d/review/btn_review.png"));
        openedUrls.push_back(env_.remote.shareLink);
        saved.notWriteReview = false;
    } else {
        line("tap-on " + image("%d/review/btn_nothanks.png"));
    }
    wait(0.2);
}

void PlayScript::readQuestion() {
    const auto* section = findSection(stage_, section_);
    // The case card belongs to a fresh start of section 1; a retry goes without it.
    const bool card = section_ == 1 && !retryShowing_;
    // A retry or an empty text has no pages to turn, which leaves just the exit button to tap.
    const bool skip = retryShowing_ || section->topScript.empty();
    const int pages = skip ? 0 : env_.pages(section->topScript, 36);
    const auto [nx, ny] = novelNext();
    const auto [sx, sy] = neutralSpot();
    // For a two-page text the card way makes one tap and then two per page, five in all; the other
    // way needs two to begin with, so six.
    if (card) {
        tapAt(sx, sy);  // opens the case file
    } else if (!skip) {
        tapAt(sx, sy);  // wakes the panel up
        tapAt(nx, ny);
    }
    for (int page = 0; page < pages; ++page) {
        tapAt(sx, sy);  // the whole page at once
        tapAt(nx, ny);
    }
    // An epilogue has no question to answer. It returns before the exit button, and
    // stageListShown_ tells playSectionRight() and the callers' loops that the series is over.
    if (isEpilogue(stage_)) {
        // The last page ends the stage: it counts as cleared and the stage list follows.
        saved.status[{stage_, 1}] = 2;
        wait(1);
        line(image("expect %d/stage/bg.png"));
        stageListShown_ = true;
        return;
    }
    line("tap-on " + image("%d/novel/btn_exit.png"));
    wait(0.1);
}

// Needs the illustration or the choices on screen, so readQuestion() comes first. The section
// decides the kind of question: choices when trigger isn't 0, a spot in the picture when it is.
void PlayScript::answer(bool right) {
    const auto* stage = findStage(stage_);
    const auto* section = findSection(stage_, section_);
    if (section->trigger != 0) {
        const auto [bw, bh] = env_.imageSize(image("%d/play/text_box.png"));
        const auto [cw, ch] = env_.imageSize(image("%d/play/choice.png"));
        (void)bw;
        (void)cw;
        // The wrong choice is the one after the right one, wrapping within 1 to 4: 2 gives 3, and
        // 4 gives 1.
        const int wanted = right ? section->correctId : section->correctId % 4 + 1;
        // The height of the first choice; each further one lies ch + 5 lower. With bh 200 and ch
        // 60 the first is at 105, the third at 105 - 130 = -25, and the tap lands at y = 75.
        float y = 2 * bh - 160 - bh / 2 - ch / 2 - 5;
        for (int k = 2; k <= wanted; ++k) y -= ch + 5;
        comment(right ? "the right choice" : "a wrong choice");
        tapAt(320, 100 + y);
    } else {
        // A picture set for the whole stage takes precedence over the section's own.
        const std::string name = stage->illust.empty() ? section->questionImage : stage->illust;
        const auto [iw, ih] = env_.imageSize(image("%d/illust/") + name);
        // The picture is scaled to 600 wide and its top edge put at 800. At 1200 by 1200, s is 0.5
        // and oy is 200, so an answer at (400, 600) is tapped at (20 + 200, 130 + 200 + 300) =
        // (220, 630).
        const float s = 600 / iw;
        const float oy = 800 - ih * s;
        const float cx = s * section->answerPosition.x;
        const float cy = s * section->answerPosition.y;
        const float w = section->answerSize.width * s;
        const float h = section->answerSize.height * s;
        float x = 20 + cx, y = 130 + oy + cy;
        if (!right) {
            // The first spot of the viewport, 40 in from its edges, outside the answer area.
            const float spots[][2] = {{60, 170}, {580, 170}, {60, 890}, {580, 890}, {320, 530}};
            for (const auto& spot : spots) {
                // Takes the tap point back to picture coordinates by undoing the offsets used for
                // x and y above.
                const float px = spot[0] - 20, py = spot[1] - 130 - oy;
                // The extra 25 on each side keeps the tap well off the edge of the answer: with cx
                // 200 and w 100, px from 125 to 275 counts as inside.
                const bool inside = px >= cx - w / 2 - 25 && px <= cx + w / 2 + 25 &&
                                    py >= cy - h / 2 - 25 && py <= cy + h / 2 + 25;
                if (!inside) {
                    x = spot[0];
                    y = spot[1];
                    break;
                }
            }
        }
        comment(right ? "tap the answer" : "tap beside the answer");
        line("tap " + number(x) + " " + number(y));
    }
    wait(0.6);  // the marker shows for half a second before the answer is judged
    if (right) {
        clearFlow();
        return;
    }
    screens.push_back(fmt::format("不正解{}_{}", stage_, section_));
    line("expect " + image("%d/result/miss/bg.png"));
    resultShown(false);
    line("tap-on " + image("%d/result/miss/btn_next.png"));
    // Both hides are counted even when no trap was shown, since the counters follow calls and not
    // what is visible. Shows and hides therefore need not balance.
    hideRectangle();  // the result rectangle
    hideRectangle();  // the trap rectangle
    // The interstitial's turn comes between leaving the result and showing the retry rectangle, so
    // its own hide is counted before that show.
    gate();
    wait(0.1);
    showRectangle();  // the retry rectangle
    line("expect " + image("%d/result/retry/btn_again.png"));
}

// Misses and clears share one trap counter. With trapCount 3 the third result brings the ad and
// the count restarts; with 0 or 1 each result does.
void PlayScript::resultShown(bool clear) {
    (void)clear;
    ++results;
    showRectangle();
    ++trapCounter_;
    if (trapCounter_ < env_.remote.trapCount) return;
    // Reset before trapOn is looked at, so the count keeps its rhythm while the trap is off.
    trapCounter_ = 0;
    if (!env_.remote.trapOn) return;
    comment("the trap ad follows the result");
    // Waits slightly longer than the trap's delay so that its close button is there to be
    // expected.
    wait(env_.remote.trapTime + 0.1);
    trapOverNow();
}

// Closes a trap already on screen, after a result or during the questionnaire. The button comes
// from folder 0 whatever the series.
void PlayScript::trapOverNow() {
    ++traps;
    showRectangle();
    line("expect 0/popup/btn_close.png");
    line("tap-on 0/popup/btn_close.png");
    hideRectangle();
    wait(0.1);
}

// Called once after each miss and each clear, with a counter of its own. At interstitialCount 2
// every second call shows an ad; at 0 or 1 every call does.
void PlayScript::gate() {
    ++interstitialCounter_;
    if (interstitialCounter_ < env_.remote.interstitialCount) return;
    interstitialCounter_ = 0;
    ++interstitials;
    hideRectangle();
    wait(0.1);
    line("host interstitial close");
    wait(0.1);
}

// Reached from a right answer and from a watched video alike. The status is saved first because
// the counts further down have to include this section.
void PlayScript::clearFlow() {
    screens.push_back(fmt::format("正解{}_{}", stage_, section_));
    saved.status[{stage_, section_}] = 2;
    const auto* stage = findStage(stage_);
    // The next stage's first section, unless this stage has a section with the following number:
    // from 3-1 to 3-2 if that exists, otherwise to 4-1.
    int nextStage = stage_ + 1, nextSection = 1;
    for (const auto& s : stage->sections)
        if (s.sectionId == section_ + 1) nextStage = stage_, nextSection = section_ + 1;
    // A section not seen before is added and becomes 1, open; one already cleared keeps its 2.
    auto& next = saved.status[{nextStage, nextSection}];
    if (next != 2) next = 1;

    line("expect " + image("%d/result/clear/bg.png"));
    resultShown(true);
    line("tap-on " + image("%d/result/clear/btn_next.png"));
    hideRectangle();
    hideRectangle();

    const int inSeries = clearedIn(stage->group);
    // The test is for equality, so the flag is what stops a second event when a cleared section is
    // replayed and the count stays the same. A setting of 0 never matches, as the section just
    // cleared makes the count at least 1.
    if (inSeries == env_.remote.cpeStageId && !saved.retentionSent) {
        retentions.push_back(fmt::format("{}clear", env_.remote.cpeStageId));
        saved.retentionSent = true;
    }
    const int all = clearedAll();
    // This count spans all series, and the set remembers which totals have been reported.
    if (all == env_.remote.tenjinStageId && !saved.tenjinSent.count(all)) {
        tenjinEvents.push_back(fmt::format("level_start_{}", all));
        saved.tenjinSent.insert(all);
    }
    gate();
    wait(0.1);
    line("expect " + image("%d/result/next/btn_next.png"));
    line("tap-on " + image("%d/result/next/btn_next.png"));
    wait(0.1);

    const auto* section = findSection(stage_, section_);
    if (!section->endScript.empty()) {
        comment("the story goes on");
        // The closing text is measured at font size 40, not the 36 used before a question, so the
        // same words can fill more pages. No taps come before the first page here.
        const int pages = env_.pages(section->endScript, 40);
        const auto [nx, ny] = novelNext();
        const auto [sx, sy] = neutralSpot();
        for (int page = 0; page < pages; ++page) {
            tapAt(sx, sy);
            tapAt(nx, ny);
        }
    }
    // Comes last because the picture names above still need the finished section to be the current
    // one.
    setUp(nextStage, nextSection, false);
}

void PlayScript::retryAgain() {
    line("tap-on " + image("%d/result/retry/btn_again.png"));
    hideRectangle();
    wait(0.1);
    // The retry flag makes readQuestion() skip the card and the story. The section's screen is
    // reported again and the set-up counts towards the review request.
    setUp(stage_, section_, true);
}

// Starts from the retry screen. A no or a failed video leaves that screen up, so another
// retry-screen method can follow; no status changes in either case.
void PlayScript::videoAnswer(bool confirm, bool watched) {
    comment("see the answer through a video");
    line("tap-on " + image("%d/result/retry/btn_answer.png"));
    confirmMessages.push_back("動画を再生すると答えを見ることができます。動画を見ますか？");
    wait(0.1);
    line(confirm ? "host confirm yes" : "host confirm no");
    wait(0.1);
    if (!confirm) {
        line("expect " + image("%d/result/retry/btn_again.png"));
        return;
    }
    line(watched ? "host video watched" : "host video failed");
    wait(0.1);
    if (!watched) {
        line("expect " + image("%d/result/retry/btn_again.png"));
        return;
    }
    // This name joins the numbers with a hyphen where the miss and clear names use an underscore.
    // clearFlow() then reports the clear screen as well.
    screens.push_back(fmt::format("動画で答え{}-{}", stage_, section_));
    hideRectangle();  // the retry screen's rectangle goes with it
    hideRectangle();  // and the result one
    clearFlow();
}

// The section stays uncleared, so enterSeries() comes back to it or to an earlier uncleared one.
void PlayScript::retryToList() {
    line("tap-on " + image("%d/result/retry/btn_list.png"));
    hideRectangle();
    wait(1);
    line(image("expect %d/stage/bg.png"));
    stageListShown_ = true;
}

// stageListShown_ stays true until the next setUp().
void PlayScript::stageListBack() {
    line(image("tap-on %d/stage/btn_back.png"));
    wait(0.2);
    screens.push_back("ステージ選択");
    line("expect series/series_0.png");
}

void PlayScript::headerTap(const std::string& pattern) {
    // One extra touch per set-up: in a choice question, takeHint() followed by useSettings() taps
    // the hint button twice and the settings button once.
    if (choiceTouchPending_) {
        comment("the first touch beside the choices only sounds");
        line("tap-on " + image(pattern));
        wait(0.1);
        choiceTouchPending_ = false;
    }
    line("tap-on " + image(pattern));
}

void PlayScript::openHintNow() {
    // Remembered before the hint is shown, so asking again for the same section opens it without
    // the offer.
    saved.unlockedHints.insert({stage_, section_});
    const auto* section = findSection(stage_, section_);
    wait(0.1);
    // A hint with ".png" in it names a picture, closed with a different button; otherwise the hint
    // is text, and the words themselves are expected on screen.
    if (section->hint.find(".png") != std::string::npos) {
        line("expect hint/" + section->hint);
        line("tap-on result/clear/btn_close_off.png");
    } else {
        line("expect " + section->hint);
        line("tap-on " + image("%d/popup/btn_close.png"));
    }
    wait(0.1);
}

// The ways to a hint are tried in a fixed order: already unlocked, bonus, questionnaire, video,
// share. The first that applies ends the method.
void PlayScript::takeHint() {
    comment("the hint");
    headerTap("%d/play/btn_hint.png");
    wait(0.1);
    if (saved.unlockedHints.count({stage_, section_})) {
        openHintNow();
        return;
    }
    showRectangle();
    line("tap-on " + image("%d/popup/btn_hint_see.png"));
    hideRectangle();
    wait(0.1);
    // Starting from 0, the counts 0, 1 and 2 pass, which makes three bonus hints. Only these raise
    // hintCount.
    if (saved.hintCount <= 2) {
        screens.push_back(fmt::format("ボーナスヒント{}_{}", stage_, section_));
        ++saved.hintCount;
        openHintNow();
        return;
    }
    if (env_.remote.questionNum >= 1) {
        confirmMessages.push_back("qa_hint");
        line("host confirm yes");
        wait(0.1);
        questionnaire();
        openHintNow();
        return;
    }
    if (env_.videoReady) {
        confirmMessages.push_back("movie_hint");
        line("host confirm yes");
        wait(0.1);
        line("host video watched");
        screens.push_back(fmt::format("動画ヒント{}-{}", stage_, section_));
        wait(0.1);
        openHintNow();
        return;
    }
    // The last resort, used when there is no questionnaire and no video is ready.
    confirmMessages.push_back("share_hint");
    line("host confirm yes");
    ++shares;
    wait(0.1);
    openHintNow();
}

void PlayScript::questionnaire() {
    comment("the questionnaire");
    ++questionnaires;
    const int count = std::max(1, env_.remote.questionNum);
    for (int q = 1; q <= count; ++q) {
        // Each question counts a show but the end counts a single hide: three questions without a
        // trap give three shows and one hide.
        showRectangle();
        line(fmt::format("expect {}/{}", q, env_.remote.questionNum));
        line("tap-on qa/btn_qa.png");
        wait(0.1);
        ++qaTrapCounter_;
        // The counter carries over to the next questionnaire. With qaTrapCount 2 and three
        // questions, the trap follows the second and one answer is left counted.
        if (qaTrapCounter_ >= env_.remote.qaTrapCount) {
            qaTrapCounter_ = 0;
            if (env_.remote.trapOn) trapOverNow();
        }
        // The last question is left through the end button instead of the next one.
        if (q < count) {
            line("tap-on qa/btn_next.png");
            wait(0.1);
        }
    }
    line("tap-on qa/btn_end.png");
    hideRectangle();  // the hint takes the questionnaire's rectangle away
}

void PlayScript::useSettings(int flips, int shareCount) {
    comment("the settings popup");
    headerTap("%d/play/btn_config.png");
    showRectangle();
    wait(0.1);
    for (int i = 0; i < flips; ++i) {
        // The button pictures the current state, so the model flips only after the tap. One flip
        // from on taps the "on" picture and then expects "off".
        const char* now =
            saved.soundOn ? "%d/popup/btn_music_on.png" : "%d/popup/btn_music_off.png";
        line("tap-on " + image(now));
        saved.soundOn = !saved.soundOn;
        wait(0.1);
    }
    line("expect " +
         image(saved.soundOn ? "%d/popup/btn_music_on.png" : "%d/popup/btn_music_off.png"));
    for (int i = 0; i < shareCount; ++i) {
        line("tap-on " + image("%d/popup/btn_share.png"));
        // Goes into the same total as the shares made to pay for a hint.
        ++shares;
        wait(0.1);
    }
    line("tap-on " + image("%d/popup/btn_close.png"));
    hideRectangle();
    wait(0.1);
}

void PlayScript::playSectionRight() {
    readQuestion();
    // After an epilogue the stage list is already up and there is nothing to answer.
    if (!stageListShown_) answer(true);
}
