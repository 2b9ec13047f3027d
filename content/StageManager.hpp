// The stage content of the downloaded document, and every query over it and the saved progress.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <rapidjson/fwd.h>

#include "content/Singleton.hpp"
#include "engine/math/Size.hpp"
#include "engine/math/Vec2.hpp"

class StageManager : public Singleton<StageManager> {
public:
    // A section's progress, saved per section as an integer. Also the derived stage status.
    enum StageStatus : int { Locked = 0, Open = 1, Cleared = 2 };

    // Texts of the stage data longer than this are cut at a character boundary when loaded:
    // the typewriter asks the host for every character, at a cost that grows with the square
    // of the length, so a huge text from a hostile document would stall the game.
    static constexpr std::size_t kMaxTextBytes = 16 * 1024;
    // What one document may build. The byte cap on the document does not bound it: four
    // million bare entries fit in 8 MiB, and the lists build a node per stage and per series.
    // Entries beyond these are dropped with one log line each kind; the bundled story is far
    // inside them (tens of stages in two series, five sections, four choices).
    static constexpr std::size_t kMaxStages = 1000;
    static constexpr int kMaxSeries = 20;  // changes of "group" from stage to stage
    static constexpr std::size_t kMaxSectionsPerStage = 20;
    static constexpr std::size_t kMaxChoicesPerSection = 16;

    // True for the two epilogue stages (21 and 42): the one section of each ends its series'
    // story instead of asking a question.
    static bool endsTheStory(int stageId);
    // The stage id of a series' extra episode: 21 for the first series, 43 for any other.
    static int episodeStageId(int series);

    struct ChoiceData {
        int choiceId = 0;        // carried along; a choice is identified by its position
        std::string choiceName;  // never empty in the model
    };

    struct SectionData {
        int stageId = 0;  // the owning stage's id
        int sectionId = 0;
        std::string topScript;
        std::string questionImage;  // image name as the document gives it (check before use)
        std::string question;
        std::string hint;
        std::string answer;  // never empty in the model
        std::string endScript;
        int trigger = 0;  // 0: tap the answer area; anything else: pick a choice
        std::string answerImage;
        qm::Vec2 answerPosition;  // centre of the answer area, y counted up from the bottom
        qm::Size answerSize;
        int correctId = 0;  // 1-based position in `choices` of the right choice
        std::vector<ChoiceData> choices;
    };

    struct StageData {
        int stageId = 0;
        std::string stageName;
        std::string illust;  // image name as the document gives it (check before use)
        int group = 0;       // the series
        std::vector<SectionData> sections;

        // A copy of the section with that id (the last one when ids repeat), or a fresh record.
        SectionData getSectionData(int sectionId) const;
    };

    // Every stage of the data file, in file order. Read-only after loading.
    std::vector<StageData> stageList;
    // How often the explicit "group" changed from stage to stage while loading: the series count.
    int groupCount = 0;

    // Loads "data.json" from the writable directory. Called once the config request is done.
    void initialize();
    void initStageData();
    // Loads stages from a document text (what initStageData does with the file's contents).
    // Starts from an empty model, so calling it again does not list stages twice.
    void initStageDataFromText(std::string_view text);
    // The same from a document already parsed (the benchmarks' content beyond the size cap).
    void initStageDataFromDocument(const rapidjson::Value& document);

    std::vector<SectionData> parseSectionData(const rapidjson::Value& stage, int stageId) const;
    std::vector<ChoiceData> parseChoiceData(const rapidjson::Value& section, int) const;

    // A copy of the stage with that id (the last one when ids repeat), or a fresh record.
    StageData getStageData(int stageId) const;

    // Progress, kept in the settings store under "StageStatus<stage>-<section>".
    int getSectionStatus(int stageId, int sectionId) const;
    void setSectionStatus(int stageId, int sectionId, StageStatus status);

    StageStatus getStageStatus(int stageId) const;
    // These three count sections, not stages, whatever their names say.
    int getStageCount(StageStatus status) const;
    int getStageCount(StageStatus status, int group) const;
    int getStageInGroupCountWithStatus(int group, StageStatus status) const;
    int getAllStageCount(int group) const;
    // This one counts stages.
    int getStageInGroupCount(int group) const;
    std::vector<StageData> getStageDataByGroup(int group) const;
    // The first section of the series not yet cleared; sectionId -1 when all are.
    SectionData getAdvancedSectionData(int group) const;
    // The section at which to enter a stage from the stage list.
    int getNextSection(int stageId) const;

    // Marks the first `count` sections of the whole data as cleared (hidden title trigger).
    void debug_clearStage(int count);

private:
    friend class Singleton<StageManager>;
    StageManager() = default;

    // Entries left out for being beyond a cap, counted over one document.
    struct Dropped {
        std::size_t stages = 0, series = 0, sections = 0, choices = 0;
    };
    std::vector<SectionData> parseSections(const rapidjson::Value& stage, int stageId,
                                           Dropped& dropped) const;
    std::vector<ChoiceData> parseChoices(const rapidjson::Value& section, Dropped& dropped) const;

    const StageData* findStage(int stageId) const;

    // Stage id to the position of the last stage with it, made when the data is loaded: the
    // stage list asks for every stage's status, which would otherwise walk the list each time.
    std::unordered_map<int, std::size_t> stageIndex_;
    std::size_t indexedSize_ = 0;
};
