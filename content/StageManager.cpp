// Loads the stages of "data.json" and answers the progress queries the screens ask.
#include "content/StageManager.hpp"

#include <fmt/format.h>
#include "content/RapidJson.hpp"

#include <cstdint>
#include <optional>

#include "content/JsonText.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace {

// The document is outside data: every lookup checks the type before reading the value, since
// a wrong type must fall back rather than trip the JSON library.
const rapidjson::Value* member(const rapidjson::Value& object, const char* key) {
    // FindMember may only be called on an object, so a stage entry that is a bare number or string
    // ends here and all its lookups come back null.
    if (!object.IsObject()) return nullptr;
    const auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

// IsInt holds only for whole numbers that fit an int, so 3.5, "3" and 3000000000 all give nullopt,
// just as a missing key does, and the caller picks the fallback.
std::optional<int> intMember(const rapidjson::Value& object, const char* key) {
    const auto* value = member(object, key);
    if (!value || !value->IsInt()) return std::nullopt;
    return value->GetInt();
}

constexpr std::size_t kMaxTextBytes = StageManager::kMaxTextBytes;

std::optional<std::string> stringMember(const rapidjson::Value& object, const char* key) {
    const auto* value = member(object, key);
    if (!value || !value->IsString()) return std::nullopt;
    // Built from pointer and length, so a NUL character inside the JSON string does not end the
    // text early.
    std::string text(value->GetString(), value->GetStringLength());
    if (text.size() > kMaxTextBytes) {
        qm::Log::warning(fmt::format("stage data: \"{}\" of {} bytes cut to {}", key, text.size(),
                                     kMaxTextBytes));
        // text[cut] is the first byte to go, and it exists because the text is longer than the
        // limit. While it is a UTF-8 continuation byte the cut moves back to the character's lead
        // byte, so the whole character is dropped. A three-byte character starting at 16383 has a
        // continuation byte at 16384; the cut steps back once and the text ends at 16383 bytes.
        std::size_t cut = kMaxTextBytes;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        text.resize(cut);
    }
    return text;
}

const rapidjson::Value* arrayMember(const rapidjson::Value& object, const char* key) {
    const auto* value = member(object, key);
    return value && value->IsArray() ? value : nullptr;
}

// Reading and writing progress both build their key here, so a change of format would lose touch
// with what players have saved. The dash keeps pairs apart: stage 1, section 12 gives
// "StageStatus1-12", while stage 11, section 2 gives "StageStatus11-2".
std::string statusKey(int stageId, int sectionId) {
    return fmt::format("StageStatus{}-{}", stageId, sectionId);
}

}  // namespace

bool StageManager::endsTheStory(int stageId) {
    return stageId == 21 || stageId == 42;
}

int StageManager::episodeStageId(int series) {
    return series == 0 ? 21 : 43;
}

// Returns a copy. On a miss the record has an empty answer, which no loaded section has, so that
// is the way to tell the two apart; sectionId 0 is not, since a section without an id gets 0 as
// well.
StageManager::SectionData StageManager::StageData::getSectionData(int sectionId) const {
    // Last match wins, as with stages.
    for (auto it = sections.rbegin(); it != sections.rend(); ++it) {
        if (it->sectionId == sectionId) return *it;
    }
    return SectionData{};
}

void StageManager::initialize() {
    initStageData();
}

void StageManager::initStageData() {
    // Without a saved file the text is empty but the load still runs, so whatever the model held
    // before is cleared.
    initStageDataFromText(qm::Engine::get().files().readSaved("data.json").value_or(""));
}

void StageManager::initStageDataFromText(std::string_view text) {
    // Cleared before parsing, so a document that fails to parse leaves an empty model instead of
    // the previous document's stages.
    stageList.clear();
    stageIndex_.clear();
    indexedSize_ = 0;
    groupCount = 0;

    rapidjson::Document document;
    if (!JsonText::parse(document, text)) {
        qm::Log::debug("parse error!!");
        return;
    }
    initStageDataFromDocument(document);
}

void StageManager::initStageDataFromDocument(const rapidjson::Value& document) {
    // Cleared here too, because callers may come straight to this method with a parsed document.
    // List, index and indexedSize_ have to be reset together: findStage compares the sizes to
    // decide whether it may use the index.
    stageList.clear();
    stageIndex_.clear();
    indexedSize_ = 0;
    groupCount = 0;
    const auto* data = arrayMember(document, "data");
    if (!data) return;

    // Id and group carry over from the stage before when a stage leaves them out.
    StageData stage;
    // Starts at -1 so that a first group of 0 already counts as a change. Explicit groups 0, 0, 1,
    // none, 1, 0 give a groupCount of 3: the return to 0 counts again, and the stage without a
    // group joins group 1.
    int lastGroup = -1;
    Dropped dropped;
    for (const auto& element : data->GetArray()) {
        // Comes before any parsing, so an entry beyond the cap adds to this count alone and costs
        // no strings.
        if (stageList.size() == kMaxStages) {
            ++dropped.stages;
            continue;
        }
        const auto explicitGroup = intMember(element, "group");
        // Tested before anything is written to `stage`, so a dropped entry does not change the id
        // or group that later entries inherit. Stages that repeat the last group, or name none,
        // still load when the series are full.
        if (explicitGroup && *explicitGroup != lastGroup && groupCount == kMaxSeries) {
            ++dropped.series;
            continue;
        }
        // The record is reused for the next entry, so its texts are emptied first; otherwise a
        // stage without "illust" would take over the picture of the one before.
        stage.stageName.clear();
        stage.illust.clear();
        stage.sections.clear();

        if (auto id = intMember(element, "stageId")) stage.stageId = *id;
        if (auto name = stringMember(element, "stageName")) stage.stageName = std::move(*name);
        if (auto illust = stringMember(element, "illust")) stage.illust = std::move(*illust);
        if (explicitGroup) {
            stage.group = *explicitGroup;
            if (*explicitGroup != lastGroup) {
                ++groupCount;
                lastGroup = *explicitGroup;
            }
        }
        stage.sections = parseSections(element, stage.stageId, dropped);
        // Copied, not moved, because the next round still reads the id and group from this record.
        stageList.push_back(stage);
    }
    if (dropped.stages)
        qm::Log::warning(fmt::format("stage data: {} stages beyond the first {} dropped",
                                     dropped.stages, kMaxStages));
    if (dropped.series)
        qm::Log::warning(fmt::format(
            "stage data: {} stages that would open a series beyond the first {} dropped",
            dropped.series, kMaxSeries));
    if (dropped.sections)
        qm::Log::warning(
            fmt::format("stage data: {} sections beyond the first {} of their stage dropped",
                        dropped.sections, kMaxSectionsPerStage));
    if (dropped.choices)
        qm::Log::warning(
            fmt::format("stage data: {} choices beyond the first {} of their section dropped",
                        dropped.choices, kMaxChoicesPerSection));
    // Going forward lets a later duplicate overwrite an earlier one: ids 4, 5, 4 give 4 -> 2 and 5
    // -> 1. The size is recorded last and marks the index as matching the list.
    for (std::size_t i = 0; i < stageList.size(); ++i) stageIndex_[stageList[i].stageId] = i;
    indexedSize_ = stageList.size();
}

std::vector<StageManager::SectionData> StageManager::parseSectionData(const rapidjson::Value& stage,
                                                                      int stageId) const {
    // The same caps apply as in a full load, but the counts are thrown away, so nothing is logged
    // about dropped sections or choices.
    Dropped dropped;
    return parseSections(stage, stageId, dropped);
}

std::vector<StageManager::ChoiceData> StageManager::parseChoiceData(const rapidjson::Value& section,
                                                                    int) const {
    Dropped dropped;
    return parseChoices(section, dropped);
}

std::vector<StageManager::SectionData> StageManager::parseSections(const rapidjson::Value& stage,
                                                                   int stageId,
                                                                   Dropped& dropped) const {
    std::vector<SectionData> result;
    const auto* sections = arrayMember(stage, "section");
    if (!sections) return result;

    for (const auto& element : sections->GetArray()) {
        // The cap counts kept sections, so entries skipped below do not use it up. Once it is
        // reached, every further entry counts as dropped, playable or not.
        if (result.size() == kMaxSectionsPerStage) {
            ++dropped.sections;
            continue;
        }
        auto answer = stringMember(element, "answer");
        // A missing answer and an empty one both leave the section out, which is what keeps
        // `answer` non-empty in the model. The other texts are stricter about presence but not
        // content: an empty string there is accepted.
        if (!answer || answer->empty()) continue;

        auto topScript = stringMember(element, "top_script");
        auto questionImage = stringMember(element, "question_image");
        auto question = stringMember(element, "question");
        auto hint = stringMember(element, "hint");
        auto endScript = stringMember(element, "end_script");
        auto answerImage = stringMember(element, "answer_image");
        // A section without one of its texts cannot be played; leave it out.
        if (!topScript || !questionImage || !question || !hint || !endScript || !answerImage) {
            continue;
        }

        SectionData section;
        section.stageId = stageId;
        section.sectionId = intMember(element, "sectionId").value_or(0);
        section.topScript = std::move(*topScript);
        section.questionImage = std::move(*questionImage);
        section.question = std::move(*question);
        section.hint = std::move(*hint);
        section.answer = std::move(*answer);
        section.endScript = std::move(*endScript);
        section.trigger = intMember(element, "trigger").value_or(0);
        section.answerImage = std::move(*answerImage);

        // A missing trigger reads as 0, a tap section. Only the fields of the chosen kind are
        // read: a tap section keeps correctId 0, which is no 1-based position, and a choice
        // section keeps the default answer area.
        if (section.trigger == 0) {
            const int x = intMember(element, "answer_x").value_or(0);
            const int y = intMember(element, "answer_y").value_or(0);
            const int w = intMember(element, "answer_w").value_or(0);
            const int h = intMember(element, "answer_h").value_or(0);
            // The file counts y down from the top of the 800-pixel picture; we count up.
            // 64-bit so that an absurd y cannot overflow.
            const std::int64_t flipped = std::int64_t{800} - y;
            // An answer_y of 300 becomes 500 and a missing one 800. The smallest int, -2147483648,
            // gives 2147484448, which only the 64-bit type can hold.
            section.answerPosition = qm::Vec2(static_cast<float>(x), static_cast<float>(flipped));
            section.answerSize = qm::Size(static_cast<float>(w), static_cast<float>(h));
        } else {
            section.correctId = intMember(element, "correct_id").value_or(0);
        }

        section.choices = parseChoices(element, dropped);
        result.push_back(std::move(section));
    }
    return result;
}

std::vector<StageManager::ChoiceData> StageManager::parseChoices(const rapidjson::Value& section,
                                                                 Dropped& dropped) const {
    std::vector<ChoiceData> result;
    const auto* choices = arrayMember(section, "choice");
    if (!choices) return result;

    for (const auto& element : choices->GetArray()) {
        if (result.size() == kMaxChoicesPerSection) {
            ++dropped.choices;
            continue;
        }
        std::string name;
        // A name may be text or a whole number, so 42 becomes "42". An empty string counts as
        // found, so the number is not tried and the entry is skipped below, as is a name of
        // another type such as 1.5.
        if (auto text = stringMember(element, "choice_name")) {
            name = std::move(*text);
        } else if (auto number = intMember(element, "choice_name")) {
            name = fmt::format("{}", *number);
        }
        if (name.empty()) continue;

        ChoiceData choice;
        choice.choiceId = intMember(element, "choice_id").value_or(0);
        choice.choiceName = std::move(name);
        result.push_back(std::move(choice));
    }
    return result;
}

// The pointer leads into stageList and holds only until the list is changed or loaded again. Null
// means no such stage.
const StageManager::StageData* StageManager::findStage(int stageId) const {
    // With duplicate ids the later stage in the file wins. The index says which while the list
    // is as it was loaded; otherwise the list is walked.
    if (indexedSize_ == stageList.size()) {
        const auto at = stageIndex_.find(stageId);
        if (at == stageIndex_.end()) return nullptr;
        // A position whose stage no longer carries the id is not used; the walk below decides
        // instead.
        if (at->second < stageList.size() && stageList[at->second].stageId == stageId)
            return &stageList[at->second];
    }
    for (auto it = stageList.rbegin(); it != stageList.rend(); ++it) {
        if (it->stageId == stageId) return &*it;
    }
    return nullptr;
}

StageManager::StageData StageManager::getStageData(int stageId) const {
    const auto* stage = findStage(stageId);
    return stage ? *stage : StageData{};
}

// A section with nothing saved is Locked. The saved number is returned as it is, without a check
// that it is one of the three states.
int StageManager::getSectionStatus(int stageId, int sectionId) const {
    return qm::Engine::get().settings().getInt(statusKey(stageId, sectionId), Locked);
}

void StageManager::setSectionStatus(int stageId, int sectionId, StageStatus status) {
    qm::Engine::get().settings().setInt(statusKey(stageId, sectionId), status);
}

StageManager::StageStatus StageManager::getStageStatus(int stageId) const {
    const auto* stage = findStage(stageId);
    if (!stage) return Cleared;  // nothing left to clear in a stage that isn't there

    std::size_t cleared = 0;
    bool touched = false;
    for (const auto& section : stage->sections) {
        const int status = getSectionStatus(stage->stageId, section.sectionId);
        if (status == Cleared) ++cleared;
        if (status != Locked) touched = true;
    }
    // A stage without sections compares 0 with 0 and is Cleared. Of three sections, one Cleared
    // and two Locked give Open, because the cleared one has set `touched`.
    if (cleared == stage->sections.size()) return Cleared;
    return touched ? Open : Locked;
}

int StageManager::getStageCount(StageStatus status) const {
    int count = 0;
    for (const auto& stage : stageList) {
        for (const auto& section : stage.sections) {
            if (getSectionStatus(stage.stageId, section.sectionId) == status) ++count;
        }
    }
    return count;
}

int StageManager::getStageCount(StageStatus status, int group) const {
    int count = 0;
    for (const auto& stage : stageList) {
        if (stage.group != group) continue;
        for (const auto& section : stage.sections) {
            if (getSectionStatus(stage.stageId, section.sectionId) == status) ++count;
        }
    }
    return count;
}

int StageManager::getStageInGroupCountWithStatus(int group, StageStatus status) const {
    return getStageCount(status, group);
}

// Walks the same sections as getStageCount(status, group) but ignores their status, so it is the
// total that those counts are parts of.
int StageManager::getAllStageCount(int group) const {
    int count = 0;
    for (const auto& stage : stageList) {
        if (stage.group == group) count += static_cast<int>(stage.sections.size());
    }
    return count;
}

int StageManager::getStageInGroupCount(int group) const {
    int count = 0;
    for (const auto& stage : stageList) {
        if (stage.group == group) ++count;
    }
    return count;
}

std::vector<StageManager::StageData> StageManager::getStageDataByGroup(int group) const {
    std::vector<StageData> result;
    for (const auto& stage : stageList) {
        if (stage.group == group) result.push_back(stage);
    }
    return result;
}

// Goes by file order, not by id, and both Open and Locked count as not cleared. A group without
// stages ends in the same -1 record as a finished one.
StageManager::SectionData StageManager::getAdvancedSectionData(int group) const {
    for (const auto& stage : stageList) {
        if (stage.group != group) continue;
        for (const auto& section : stage.sections) {
            if (getSectionStatus(stage.stageId, section.sectionId) != Cleared) return section;
        }
    }
    SectionData allCleared;
    allCleared.sectionId = -1;
    return allCleared;
}

int StageManager::getNextSection(int stageId) const {
    // A cleared stage is entered from its start again, and so is an unknown id, which
    // getStageStatus reports as Cleared.
    if (getStageStatus(stageId) == Cleared) return 1;
    // Stage ids are list positions; an id without a stage there is entered at section 1.
    if (stageId < 0 || static_cast<std::size_t>(stageId) >= stageList.size()) return 1;

    const auto sectionCount = static_cast<int>(stageList[stageId].sections.size());
    // Expects the sections to be numbered from 1 without gaps. Cleared, Open, Locked gives 2;
    // Cleared, Locked, Locked has no Open section and gives 1.
    for (int n = 1; n <= sectionCount; ++n) {
        if (getSectionStatus(stageId, n) == Open) return n;
    }
    return 1;
}

void StageManager::debug_clearStage(int count) {
    // Needed because the loop stops only when `left` hits exactly 0: a count of 0 would step to -1
    // and clear the whole data.
    if (count < 1) return;
    int left = count;
    for (const auto& stage : stageList) {
        for (const auto& section : stage.sections) {
            // Sections already cleared use up the count too. With five sections a stage, a count
            // of 7 clears the first stage and two sections of the second; a count beyond the data
            // simply ends with the list.
            setSectionStatus(stage.stageId, section.sectionId, Cleared);
            if (--left == 0) return;
        }
    }
}
