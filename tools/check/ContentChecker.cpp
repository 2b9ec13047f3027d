// The content rules: document shape, numbering, answer areas, choices, epilogues, image names
// and files, string tables.
#include "tools/check/ContentChecker.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "content/JsonText.hpp"
#include "content/RapidJson.hpp"
#include "content/StageManager.hpp"
#include "util/ContentPaths.hpp"
#include "util/Localize.hpp"

namespace fs = std::filesystem;

namespace {

using Problems = std::vector<ContentChecker::Problem>;
using Value = rapidjson::Value;

// Checks a game document and, on request, the asset folder that belongs to it. The document is
// parsed, then its "data" array is walked twice: once for what exceeds the game's caps, once for
// the rules on each stage and section. Both walks append to one shared Run, and the second also
// records the images the stages refer to. The asset check looks those images up in every image
// folder, so it has to come last, and then it checks the string tables. A broken part is reported
// and the check goes on with whatever can still be read.
constexpr const char* kSectionStrings[] = {"top_script", "question_image", "question",    "hint",
                                           "answer",     "end_script",     "answer_image"};
// The limit for an ordinary stage; an epilogue must have exactly one section. The cap at which the
// game stops reading sections is a separate constant, tested in checkCaps.
constexpr int kMaxSections = 5;
// A right answer must be among this many leading choices, or the player could not pick it.
constexpr int kShownChoices = 4;

// One image the game will load, with the folder pattern it is read through.
struct ImageUse {
    // Names the place that uses the image, so that a missing file can be traced back to the
    // document.
    std::string where;
    std::string relative;  // below the image folder, e.g. "0/illust/stage_01.png"
};

// What one check gathers: the problems in the order found, and the images still to be looked up.
// The same image may be recorded many times; checkAssets removes the repeats.
class Run {
public:
    Problems problems;
    std::vector<ImageUse> images;

    void add(std::string where, std::string what) {
        problems.push_back({std::move(where), std::move(what)});
    }

    // Records an image the game will read; unsafe names are reported and not looked up.
    void image(const std::string& where, const std::string& folder, const std::string& name) {
        // checkAssets joins the name to a folder, so a name that leads out of the folder must not
        // get into the list.
        if (!ContentPaths::isSafeName(name)) {
            add(where, "\"" + name + "\" is not a safe image name");
            return;
        }
        images.push_back({where, folder.empty() ? name : folder + "/" + name});
    }
};

// Guards the GetInt calls below: RapidJSON requires the member to exist and to hold an integer. A
// number written as 3.0 does not count as one.
bool isInt(const Value& object, const char* key) {
    const auto it = object.FindMember(key);
    return it != object.MemberEnd() && it->value.IsInt();
}

// Present and a string; `where` gets a problem otherwise.
bool requireString(Run& run, const Value& object, const char* key, const std::string& where) {
    const auto it = object.FindMember(key);
    if (it == object.MemberEnd()) {
        run.add(where, std::string("\"") + key + "\" missing");
        return false;
    }
    if (!it->value.IsString()) {
        run.add(where, std::string("\"") + key + "\" is not a string");
        return false;
    }
    // The length is in bytes, and a Japanese character usually takes three in UTF-8. Text that is
    // too long is reported but still returns true, because it is a string the later checks can
    // work with.
    if (it->value.GetStringLength() > StageManager::kMaxTextBytes) {
        run.add(where, std::string("\"") + key + "\" is longer than " +
                           std::to_string(StageManager::kMaxTextBytes) +
                           " bytes; the game cuts it there");
    }
    return true;
}

// Gives an empty string for a missing member or another type. Callers take that as nothing to look
// up, since requireString has already reported the field. The explicit length keeps a NUL inside a
// name, so that isSafeName gets to see it.
std::string str(const Value& object, const char* key) {
    const auto it = object.FindMember(key);
    if (it == object.MemberEnd() || !it->value.IsString()) return {};
    return {it->value.GetString(), it->value.GetStringLength()};
}

// Stops at the first key that is not an integer, because the area can only be judged with all four
// numbers.
void checkTapArea(Run& run, const Value& section, const std::string& where) {
    const char* keys[] = {"answer_x", "answer_y", "answer_w", "answer_h"};
    for (const char* key : keys) {
        if (!isInt(section, key)) {
            run.add(where, std::string("tap question without an integer \"") + key + "\"");
            return;
        }
    }
    // The document gives the centre, with y counted down from the top edge.
    const long x = section["answer_x"].GetInt(), y = section["answer_y"].GetInt();
    const long w = section["answer_w"].GetInt(), h = section["answer_h"].GetInt();
    if (w <= 0 || h <= 0) {
        run.add(where, "answer area has no size");
        return;
    }
    // Both sides are doubled so that half of an odd size is not rounded away. With x 50 and w 101,
    // 2 * 50 - 101 is -1 and the area is reported, whereas 50 - 101 / 2 would give 0 and pass. An
    // area that just touches the edge is allowed: x 50 with w 100 gives 0.
    if (2 * x - w < 0 || 2 * x + w > 2 * ContentChecker::kIllustWidth || 2 * y - h < 0 ||
        2 * y + h > 2 * ContentChecker::kIllustHeight) {
        std::ostringstream out;
        out << "answer area " << w << "x" << h << " at (" << x << ", " << y << ") leaves the "
            << ContentChecker::kIllustWidth << "x" << ContentChecker::kIllustHeight << " picture";
        run.add(where, out.str());
    }
}

// Counts the choices that would be shown with a name, then checks the right answer against that
// count. Without a "choice" array the count stays 0, so both the missing choices and any
// "correct_id" are reported.
void checkChoices(Run& run, const Value& section, const std::string& where) {
    const auto it = section.FindMember("choice");
    int named = 0;
    if (it != section.MemberEnd() && it->value.IsArray()) {
        for (const auto& choice : it->value.GetArray()) {
            if (!choice.IsObject()) continue;
            const auto name = choice.FindMember("choice_name");
            if (name == choice.MemberEnd()) continue;
            // An integer name is shown as its digits; an empty text is dropped by the game.
            if (name->value.IsInt() ||
                (name->value.IsString() && name->value.GetStringLength() > 0))
                ++named;
        }
    }
    if (named < kShownChoices) {
        run.add(where, "choice question with " + std::to_string(named) +
                           " usable choices (four are shown)");
    }
    if (!isInt(section, "correct_id")) {
        run.add(where, "choice question without an integer \"correct_id\"");
        return;
    }
    const int correct = section["correct_id"].GetInt();
    // Only the choices on screen can be right. With six named choices the limit is 4, so 5 is
    // reported; with three it is 3.
    if (correct < 1 || correct > std::min(named, kShownChoices)) {
        run.add(where,
                "\"correct_id\" " + std::to_string(correct) + " names none of the choices shown");
    }
}

// The expected id is the section's place in the stage, counted from 1. Messages use it instead of
// the section's own "sectionId", which may be wrong or missing. The group selects the image folder
// of the series.
void checkSection(Run& run, const Value& section, int stageId, int group, int expectedId) {
    std::string where =
        "stage " + std::to_string(stageId) + " section " + std::to_string(expectedId);
    if (!section.IsObject()) {
        run.add(where, "not an object");
        return;
    }
    if (!isInt(section, "sectionId")) {
        run.add(where, "\"sectionId\" missing or not an integer");
    } else if (section["sectionId"].GetInt() != expectedId) {
        run.add(where, "\"sectionId\" is " + std::to_string(section["sectionId"].GetInt()) +
                           ", sections must be numbered 1, 2, 3 ... in order");
    }
    bool strings = true;
    // requireString stands on the left of && so that it runs for every key. The other way round,
    // the first bad key would hide the ones after it.
    for (const char* key : kSectionStrings)
        strings = requireString(run, section, key, where) && strings;
    // Tested only when every string is present, so that a missing "answer" is not reported a
    // second time as empty.
    if (strings && str(section, "answer").empty()) {
        // The game drops a section with an empty answer, which breaks the numbering.
        run.add(where, "\"answer\" is empty");
    }

    const auto trigger = section.FindMember("trigger");
    const bool hasTrigger = trigger != section.MemberEnd();
    if (hasTrigger && !trigger->value.IsInt()) run.add(where, "\"trigger\" is not an integer");
    // A missing, non-integer or zero trigger makes a tap question, and any other integer a choice
    // question. A trigger of the wrong type has been reported above, and the section is still
    // checked as a tap question.
    const bool tap = !hasTrigger || !trigger->value.IsInt() || trigger->value.GetInt() == 0;
    const std::string g = std::to_string(group);
    const std::string questionImage = str(section, "question_image");
    // An empty name is no problem here; there is just no file to look up.
    if (!questionImage.empty()) run.image(where, g + "/illust", questionImage);
    if (tap) {
        checkTapArea(run, section, where);
        const std::string answerImage = str(section, "answer_image");
        // As with "answer", the message waits until all strings are present, so one missing field
        // does not yield two entries.
        if (strings && answerImage.empty()) run.add(where, "tap question without \"answer_image\"");
        if (!answerImage.empty()) run.image(where, g + "/answer", answerImage);
    } else {
        checkChoices(run, section, where);
    }
    const std::string hint = str(section, "hint");
    // Hint pictures lie in one folder shared by all series, so the group is not part of the path.
    if (hint.find(".png") != std::string::npos) run.image(where, "hint", hint);
}

// Walks the stages in order and checks their numbering, texts and sections. Each stage is judged
// by its index in "data", so after a bad element the later stages are still compared with the
// right number.
void checkStages(Run& run, const Value& data) {
    // The highest group seen so far, or -1 before the first.
    int lastGroup = -1;
    // Stages the game drops are not checked one by one: checkCaps names them in one line.
    const auto read = std::min<std::size_t>(data.Size(), StageManager::kMaxStages);
    for (rapidjson::SizeType i = 0; i < read; ++i) {
        const int position = static_cast<int>(i);
        const std::string where = "data[" + std::to_string(position) + "]";
        const Value& stage = data[i];
        if (!stage.IsObject()) {
            run.add(where, "not an object");
            continue;
        }
        if (!isInt(stage, "stageId")) {
            run.add(where, "\"stageId\" missing or not an integer");
        } else if (stage["stageId"].GetInt() != position) {
            run.add(where, "\"stageId\" is " + std::to_string(stage["stageId"].GetInt()) +
                               ", it must equal the stage's position");
        }
        // A stage without a usable group is checked as part of the current series, or of series 0
        // at the start, so that its images can still be looked up.
        int group = std::max(lastGroup, 0);
        if (!isInt(stage, "group")) {
            run.add(where, "\"group\" missing or not an integer");
        } else {
            // With lastGroup 1, groups 1 and 2 pass while 0 and 3 are reported. At the start
            // lastGroup is -1 and both comparisons allow only 0.
            group = stage["group"].GetInt();
            // Series are listed one after the other, starting at 0, none skipped.
            if (group != std::max(lastGroup, 0) && group != lastGroup + 1) {
                run.add(where, "\"group\" " + std::to_string(group) + " follows group " +
                                   std::to_string(lastGroup) +
                                   ", groups must run 0, 1, 2 ... in order");
            }
            // Never goes down, so a stage that falls back to an earlier group does not change what
            // is expected next. A skipped number raises it, so the other stages of that series are
            // not reported again.
            lastGroup = std::max(lastGroup, group);
        }
        requireString(run, stage, "stageName", where);
        // The field must be there but may be empty, in which case no image is recorded.
        if (requireString(run, stage, "illust", where)) {
            const std::string illust = str(stage, "illust");
            if (!illust.empty()) run.image(where, std::to_string(group) + "/illust", illust);
        }

        const auto sections = stage.FindMember("section");
        if (sections == stage.MemberEnd() || !sections->value.IsArray()) {
            run.add(where, "\"section\" missing or not an array");
            continue;
        }
        const int count = static_cast<int>(sections->value.Size());
        // Stage ids are positions, so the position says whether this is an epilogue.
        const bool epilogue = StageManager::endsTheStory(position);
        // An epilogue is held to exactly one section, so zero is reported by this branch as well.
        if (epilogue && count != 1) {
            run.add(where, "epilogue stage with " + std::to_string(count) +
                               " sections, it must have exactly one");
        } else if (count < 1 || count > kMaxSections) {
            run.add(where, std::to_string(count) + " sections, a stage has 1 to 5");
        }
        // Runs even when the number of sections is wrong, so the author sees all problems at once.
        for (int k = 0; k < count; ++k) {
            const Value& section = sections->value[static_cast<rapidjson::SizeType>(k)];
            checkSection(run, section, position, group, k + 1);
            // A section that is not an object has already been reported by checkSection and is
            // left out here.
            if (epilogue && k == 0 && section.IsObject() && str(section, "top_script").empty()) {
                run.add(where, "epilogue stage without a \"top_script\" to tell the ending");
            }
            // A picture hint is drawn over the stage picture read without the series folder.
            if (section.IsObject() && str(section, "hint").find(".png") != std::string::npos) {
                const std::string illust = str(stage, "illust");
                // The stage's own picture comes first, and the section's question picture is used
                // when that is empty. The file is recorded as "illust/<name>", in addition to the
                // copy in the folder of the series.
                const std::string name = illust.empty() ? str(section, "question_image") : illust;
                if (!name.empty()) run.image(where, "illust", name);
            }
        }
    }
}

// What the game leaves out of a document for being beyond its caps, counted the way the game
// counts: every element of "data" is a stage, every change of an integer "group" a series.
void checkCaps(Run& run, const Value& data) {
    if (data.Size() > StageManager::kMaxStages) {
        run.add("data", std::to_string(data.Size()) + " stages; the game reads only the first " +
                            std::to_string(StageManager::kMaxStages));
    }
    // Here lastGroup is the group of the series now open, not the highest one as in checkStages.
    // Groups 0, 1, 0 therefore open three series.
    int series = 0, lastGroup = -1;
    const auto stages = std::min<std::size_t>(data.Size(), StageManager::kMaxStages);
    for (rapidjson::SizeType i = 0; i < stages; ++i) {
        const std::string where = "data[" + std::to_string(i) + "]";
        const Value& stage = data[i];
        if (!stage.IsObject()) continue;
        // A stage without an integer group opens nothing and counts towards the current series.
        if (isInt(stage, "group") && stage["group"].GetInt() != lastGroup) {
            // lastGroup stays as it is for a dropped stage, so each further stage of that series
            // is reported too. The sections of a dropped stage are not looked at.
            if (series == StageManager::kMaxSeries) {
                run.add(where, "opens a series beyond the first " +
                                   std::to_string(StageManager::kMaxSeries) +
                                   "; the game drops it");
                continue;
            }
            ++series;
            lastGroup = stage["group"].GetInt();
        }
        const auto sections = stage.FindMember("section");
        if (sections == stage.MemberEnd() || !sections->value.IsArray()) continue;
        if (sections->value.Size() > StageManager::kMaxSectionsPerStage) {
            run.add(where, std::to_string(sections->value.Size()) +
                               " sections; the game reads only the first " +
                               std::to_string(StageManager::kMaxSectionsPerStage));
        }
        for (rapidjson::SizeType k = 0; k < sections->value.Size(); ++k) {
            const Value& section = sections->value[k];
            if (!section.IsObject()) continue;
            const auto choices = section.FindMember("choice");
            if (choices != section.MemberEnd() && choices->value.IsArray() &&
                choices->value.Size() > StageManager::kMaxChoicesPerSection) {
                run.add(where + " section " + std::to_string(k + 1),
                        std::to_string(choices->value.Size()) +
                            " choices; the game reads only the first " +
                            std::to_string(StageManager::kMaxChoicesPerSection));
            }
        }
    }
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty text, which parses to an
// empty table, and every required key is then reported as missing.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Needs the image list that checkStages filled. When the document could not be read the list is
// empty, and only the folders and string tables are checked.
void checkAssets(Run& run, const std::string& assetsDir) {
    const fs::path root(assetsDir);
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        run.add(assetsDir, "not a directory");
        return;
    }
    std::vector<std::string> folders;
    for (const auto& entry : fs::directory_iterator(root, ec)) {
        const std::string name = entry.path().filename().string();
        // Takes "image" and names beginning with "image_", such as "image_en". A folder called
        // "images" does not match.
        if (entry.is_directory() && (name == "image" || name.rfind("image_", 0) == 0))
            folders.push_back(name);
    }
    // Directory entries come in no fixed order; sorting keeps the report the same from run to run.
    std::sort(folders.begin(), folders.end());
    if (std::find(folders.begin(), folders.end(), "image") == folders.end())
        run.add(assetsDir, "no \"image\" folder");
    std::set<std::string> seen;
    for (const auto& folder : folders) {
        // Every image must exist in every image folder: with "image" and "image_en" present,
        // "0/illust/a.png" is looked up twice.
        for (const auto& use : run.images) {
            const std::string path = folder + "/" + use.relative;
            // An image used in several places is reported once per folder, together with the first
            // place that uses it.
            if (!seen.insert(path).second) continue;
            if (!fs::is_regular_file(root / path, ec)) run.add(path, "missing (" + use.where + ")");
        }
    }

    const fs::path tables = root / "localizable";
    std::vector<fs::path> files;
    if (fs::is_directory(tables, ec)) {
        for (const auto& entry : fs::directory_iterator(tables, ec)) {
            const std::string name = entry.path().filename().string();
            // Matches "Localizable.strings" as well as the tables of single languages, such as
            // "Localizable_en.strings".
            if (name.rfind("Localizable", 0) == 0 && entry.path().extension() == ".strings")
                files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    if (std::none_of(files.begin(), files.end(),
                     [](const fs::path& p) { return p.filename() == "Localizable.strings"; }))
        run.add("localizable", "no \"Localizable.strings\"");
    // Each table must define all required keys by itself; an entry in the base table does not make
    // up for one missing in a language's table.
    for (const auto& file : files) {
        const auto table = Localize::parseTable(readFile(file));
        for (const auto& key : ContentChecker::requiredStringKeys()) {
            const auto it = table.find(key);
            // The parser drops an entry whose value is empty, so a line like "yes" = ""; is
            // reported as missing.
            if (it == table.end()) {
                run.add(file.filename().string(), "\"" + key + "\" missing");
            } else if (it->second.empty()) {
                run.add(file.filename().string(), "\"" + key + "\" is empty");
            }
        }
    }
}

}  // namespace

// The list is built on the first call and kept, so the returned reference stays valid for the rest
// of the program.
const std::vector<std::string>& ContentChecker::requiredStringKeys() {
    static const std::vector<std::string> keys = {"app_key",
                                                  "privacy_url",
                                                  "font",
                                                  "review_fivestar_normal",
                                                  "section_file",
                                                  "share_text_clear",
                                                  "share_text_miss",
                                                  "share_text_config",
                                                  "qa_hint",
                                                  "movie_hint",
                                                  "share_hint",
                                                  "yes",
                                                  "no",
                                                  "hint",
                                                  "five_app_id_android",
                                                  "five_rectangle_id_android",
                                                  "network_error"};
    return keys;
}

// Returns every problem found, or an empty list. A document that fails to parse or has the wrong
// shape does not prevent the asset check.
std::vector<ContentChecker::Problem> ContentChecker::check(std::string_view documentText,
                                                           const std::string& assetsDir) {
    Run run;
    rapidjson::Document document;
    if (!JsonText::parse(document, documentText)) {
        run.add("document", "not valid JSON (strict: no comments, no trailing commas)");
    } else if (!document.IsObject()) {
        run.add("document", "the root is not an object");
    } else {
        const Value& root = document;
        const auto status = root.FindMember("status_android");
        if (status == root.MemberEnd() || !status->value.IsObject()) {
            run.add("status_android", "missing or not an object");
        } else {
            requireString(run, status->value, "share_link", "status_android");
        }
        const auto data = root.FindMember("data");
        if (data == root.MemberEnd() || !data->value.IsArray()) {
            run.add("data", "missing or not an array");
        } else {
            // Goes first, so the report opens with what the game would leave out; checkStages
            // relies on it for stages beyond the cap, which it does not visit.
            checkCaps(run, data->value);
            checkStages(run, data->value);
        }
    }
    // An empty folder name limits the check to the document alone.
    if (!assetsDir.empty()) checkAssets(run, assetsDir);
    return run.problems;
}

// Gives one line for a report, for example "data[3]: not an object".
std::string ContentChecker::format(const Problem& problem) {
    return problem.where + ": " + problem.what;
}
