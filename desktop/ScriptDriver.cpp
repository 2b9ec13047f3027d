// Script parsing and playing, on top of the automation fingers and node queries.
#include "desktop/ScriptDriver.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>

#include "desktop/NodeDump.hpp"
#include "engine/automation/Harness.hpp"
#include "engine/automation/NodeQuery.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/Engine.hpp"
#include "engine/storage/Files.hpp"

using qm::automation::Harness;
using qm::automation::NodeQuery;

namespace {

// Turns a text script into a list of commands and plays them in order. parse checks line by line,
// start settings before actions, and gives up at the first mistake with no commands left in its
// result; run carries the commands out until one fails or asks to quit. Counts and ranges are
// settled while parsing, so runCommand uses the numbers without testing them again. Touches go to
// Harness, lookups to NodeQuery, and what the surrounding program has to do goes through
// services_.
constexpr size_t kMaxLine = 4096;
constexpr float kMaxCoordinate = 100000;
// The error messages spell out the limits for line length, waits, gestures and fingers, so a
// changed limit needs its message changed too.
constexpr float kMaxWait = 3600;   // seconds
constexpr float kMaxGesture = 60;  // seconds
constexpr int kMaxFinger = 99;

// The carriage return counts as blank, so scripts with Windows line ends work. The newline is
// absent because parse has already split on it.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The result is a view into the same text, so that text has to outlive it; tokens works the same
// way.
std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> tokens(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && isBlank(s[i])) ++i;
        size_t j = i;
        while (j < s.size() && !isBlank(s[j])) ++j;
        if (j > i) {
            // Only a # at the start of a token opens a comment: "10 20 # here" gives two tokens,
            // while "a#b" stays one.
            if (s[i] == '#') break;  // the rest is a comment
            out.push_back(s.substr(i, j - i));
        }
        i = j;
    }
    return out;
}

// The whole token has to be a number, so "1.5x" fails. from_chars ignores the locale and takes no
// leading plus, but it does read "inf" and "nan", hence the last test.
bool toFloat(std::string_view text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// How parse reads what follows the command word. Text and File both keep it as written and differ
// only in the message when it is empty.
enum class Shape { Numbers, Text, File, Word, None };

struct Syntax {
    // For "host" this is provisional: parse replaces it once it has read which dialog is meant.
    ScriptDriver::Op op;
    Shape shape;
    int count;  // numbers expected (Numbers), with the finger first for down/move/up
    const char* usage;
};

// Built on the first call and shared afterwards. The transparent comparison lets parse look up a
// string_view without making a string of it.
const std::map<std::string, Syntax, std::less<>>& syntaxTable() {
    using Op = ScriptDriver::Op;
    static const std::map<std::string, Syntax, std::less<>> table = {
        {"wait", {Op::Wait, Shape::Numbers, 1, "wait SECONDS"}},
        {"tap", {Op::Tap, Shape::Numbers, 2, "tap X Y"}},
        {"tap-on", {Op::TapOn, Shape::Text, 0, "tap-on TEXT"}},
        {"drag", {Op::Drag, Shape::Numbers, 5, "drag X1 Y1 X2 Y2 SECONDS"}},
        {"pinch", {Op::Pinch, Shape::Numbers, 5, "pinch X Y D1 D2 SECONDS"}},
        {"down", {Op::Down, Shape::Numbers, 3, "down ID X Y"}},
        {"move", {Op::Move, Shape::Numbers, 3, "move ID X Y"}},
        {"up", {Op::Up, Shape::Numbers, 3, "up ID X Y"}},
        {"host",
         {Op::HostConfirm, Shape::Word, 0,
          "host confirm yes|no, host video watched|failed or host interstitial close"}},
        {"expect", {Op::Expect, Shape::Text, 0, "expect TEXT"}},
        {"shot", {Op::Shot, Shape::File, 0, "shot FILE"}},
        {"dump", {Op::Dump, Shape::File, 0, "dump FILE"}},
        {"draw", {Op::Draw, Shape::None, 0, "draw"}},
        {"memory", {Op::Memory, Shape::Text, 0, "memory LABEL"}},
        {"quit", {Op::Quit, Shape::None, 0, "quit"}},
    };
    return table;
}

// Checks the numbers of a parsed command against what they mean; "" when fine.
std::string checkRanges(const ScriptDriver::Command& c) {
    using Op = ScriptDriver::Op;
    const auto& n = c.numbers;
    // Tests the numbers from `from` up to but not including `to`.
    auto coordinatesOk = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i)
            if (std::fabs(n[i]) > kMaxCoordinate) return false;
        return true;
    };
    // parse has matched the count to the command before it comes here, so the indexes used below
    // exist. A pinch's two distances are held to the coordinate limit as well.
    switch (c.op) {
        case Op::Wait:
            if (n[0] < 0 || n[0] > kMaxWait) return "wait takes 0 to 3600 seconds";
            return "";
        case Op::Tap:
            return coordinatesOk(0, 2) ? "" : "coordinate out of range";
        case Op::Drag:
        case Op::Pinch:
            if (!coordinatesOk(0, 4)) return "coordinate out of range";
            if (c.op == Op::Pinch && (n[2] < 0 || n[3] < 0))
                return "distances must not be negative";
            if (n[4] < 0 || n[4] > kMaxGesture) return "a gesture takes 0 to 60 seconds";
            return "";
        case Op::Down:
        case Op::Move:
        case Op::Up:
            // The comparison with floor refuses 1.5, which the later cast to int would quietly
            // turn into finger 1.
            if (n[0] < 0 || n[0] > kMaxFinger || n[0] != std::floor(n[0]))
                return "finger ID must be a whole number from 0 to 99";
            return coordinatesOk(1, 3) ? "" : "coordinate out of range";
        default:
            return "";
    }
}

}  // namespace

ScriptDriver::ParseResult ScriptDriver::parse(std::string_view source) {
    ParseResult result;
    if (source.substr(0, 3) == "\xEF\xBB\xBF") source.remove_prefix(3);  // a UTF-8 BOM

    int lineNo = 0;
    size_t start = 0;
    // Running up to and including the size lets a last line without a newline be read. A source
    // that ends in a newline gives one more, empty line, which is skipped.
    while (start <= source.size()) {
        size_t end = source.find('\n', start);
        if (end == std::string_view::npos) end = source.size();
        const std::string_view raw = source.substr(start, end - start);
        start = end + 1;
        ++lineNo;

        const std::string_view line = trim(raw);
        // Quotes at most 80 bytes of the line and drops the commands gathered so far, so that half
        // a script cannot be played.
        auto fail = [&](const std::string& what) {
            result.ok = false;
            result.errorLine = lineNo;
            std::string shown(line.substr(0, 80));
            result.error = "line " + std::to_string(lineNo) + ": " + shown + ": " + what;
            result.script.commands.clear();
            return result;
        };
        // Comments are passed over before the length test, so a comment line may be as long as it
        // likes.
        if (line.empty() || line.front() == '#') {
            if (end == source.size()) break;
            continue;
        }
        // The raw line is measured, blanks at its ends included.
        if (raw.size() > kMaxLine) return fail("line longer than 4096 bytes");
        if (line.find('\0') != std::string_view::npos) return fail("NUL byte in the line");

        size_t wordEnd = 0;
        while (wordEnd < line.size() && !isBlank(line[wordEnd])) ++wordEnd;
        const std::string_view word = line.substr(0, wordEnd);
        const std::string_view rest = trim(line.substr(wordEnd));

        if (word == "lang" || word == "seed" || word == "no-video") {
            // Settings describe the start, so they are refused once an action stands before them.
            // Among themselves they come in any order, and a repeated lang or seed replaces the
            // earlier one.
            if (!result.script.commands.empty())
                return fail(std::string(word) + " must come before the first action");
            const auto words = tokens(rest);
            // This hides the line offset of the same name, which has already moved on to the next
            // line.
            Start& start = result.script.start;
            if (word == "no-video") {
                if (!words.empty()) return fail("expected no-video");
                start.noVideo = true;
            } else if (word == "lang") {
                const bool plain =
                    words.size() == 1 && words[0].size() <= 16 &&
                    std::all_of(words[0].begin(), words[0].end(), [](char c) {
                        // isalnum is undefined for negative values, which bytes above 127 are
                        // where char is signed.
                        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
                    });
                if (!plain) return fail("expected lang CODE, a code of letters and digits");
                start.language = std::string(words[0]);
            } else {
                uint32_t seed = 0;
                const char* end = words.empty() ? nullptr : words[0].data() + words[0].size();
                const auto read = words.size() == 1 ? std::from_chars(words[0].data(), end, seed)
                                                    : std::from_chars_result{};
                // 4294967296 fails through the error code and "12x" through the end pointer. A
                // minus sign is not read for an unsigned type, so "-1" fails too.
                if (words.size() != 1 || read.ec != std::errc() || read.ptr != end)
                    return fail("expected seed N, a whole number from 0 to 4294967295");
                start.seed = seed;
            }
            if (end == source.size()) break;
            continue;
        }

        const auto& table = syntaxTable();
        const auto it = table.find(word);
        if (it == table.end()) return fail("unknown command \"" + std::string(word) + "\"");
        const Syntax& syntax = it->second;

        Command command;
        command.op = syntax.op;
        command.line = lineNo;
        // Kept for runCommand, whose messages quote the line as it was written.
        command.source = std::string(line);
        const std::string usage = std::string("expected ") + syntax.usage;

        switch (syntax.shape) {
            case Shape::Text:
            case Shape::File:
                if (rest.empty())
                    return fail(syntax.shape == Shape::Text ? "needs the text to look for"
                                                            : "needs a file name");
                // Everything to the end of the line counts, inner blanks and # included: "tap-on
                // Stage #2" looks for "Stage #2".
                command.text = std::string(rest);
                break;
            case Shape::None:
                // Going through tokens rather than testing for an empty rest allows "quit # done".
                if (!tokens(rest).empty()) return fail(usage);
                break;
            case Shape::Word: {
                const auto words = tokens(rest);
                const std::string what = words.empty() ? "" : std::string(words[0]);
                // Left empty unless there are exactly two words, so a missing or surplus word ends
                // in the usage message.
                const std::string answer = words.size() == 2 ? std::string(words[1]) : "";
                if (what == "confirm" && (answer == "yes" || answer == "no")) {
                    command.op = Op::HostConfirm;
                    command.yes = answer == "yes";
                } else if (what == "video" && (answer == "watched" || answer == "failed")) {
                    command.op = Op::HostVideo;
                    command.yes = answer == "watched";
                } else if (what == "interstitial" && answer == "close") {
                    command.op = Op::HostInterstitial;
                } else {
                    return fail(usage);
                }
                break;
            }
            case Shape::Numbers: {
                const auto words = tokens(rest);
                if (static_cast<int>(words.size()) != syntax.count) return fail(usage);
                for (std::string_view w : words) {
                    float v = 0;
                    if (!toFloat(w, v))
                        return fail("\"" + std::string(w) + "\" is not a number; " + usage);
                    command.numbers.push_back(v);
                }
                // The range test comes before the cast to a finger number, which therefore only
                // sees whole numbers from 0 to 99.
                if (const std::string bad = checkRanges(command); !bad.empty()) return fail(bad);
                // The finger also stays in numbers[0], so the coordinates of these three are at 1
                // and 2 rather than 0 and 1.
                if (syntax.op == Op::Down || syntax.op == Op::Move || syntax.op == Op::Up)
                    command.finger = static_cast<int>(command.numbers[0]);
                break;
            }
        }
        result.script.commands.push_back(std::move(command));
        if (end == source.size()) break;
    }
    return result;
}

// The outcome of the command that failed or quit is passed on as it is; a script that reaches its
// end gives a default outcome.
ScriptDriver::Outcome ScriptDriver::run(const Script& script) {
    for (const Command& command : script.commands) {
        Outcome outcome = runCommand(command);
        if (!outcome.ok || outcome.quit) return outcome;
    }
    return {};
}

namespace {

// The host's own dialogs lie above every scene: they are looked at first.
qm::Node* findVisible(const std::string& text) {
    if (qm::Node* node =
            NodeQuery::findTopmostVisible(qm::Engine::get().director().overlay(), text))
        return node;
    return NodeQuery::findTopmostVisible(NodeQuery::scene(), text);
}

// Scripts may name files in folders that do not exist yet ("shots/title.png").
bool makeParentFolder(const std::string& path) {
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    if (parent.empty()) return true;
    // Success is judged by whether the folder is there afterwards, so one that existed before
    // counts as well.
    std::filesystem::create_directories(parent, ec);
    return std::filesystem::is_directory(parent, ec);
}

// Resident and anonymous resident memory of this process in KiB, from /proc; -1 when unknown.
std::pair<long, long> residentKib() {
    long resident = -1, anonymous = -1;
    if (FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        // sscanf leaves its variable alone on a line that does not start with the key, so a figure
        // that never appears stays -1.
        while (std::fgets(line, sizeof line, status)) {
            std::sscanf(line, "VmRSS: %ld", &resident);
            std::sscanf(line, "RssAnon: %ld", &anonymous);
        }
        std::fclose(status);
    }
    return {resident, anonymous};
}

}  // namespace

// Carries out one command. A failure message names the line and quotes it, since by now the
// script's text is no longer at hand.
ScriptDriver::Outcome ScriptDriver::runCommand(const Command& c) {
    Outcome outcome;
    outcome.line = c.line;
    auto fail = [&](const std::string& what) {
        outcome.ok = false;
        outcome.message = "line " + std::to_string(c.line) + ": " + c.source + ": " + what;
        return outcome;
    };
    const auto& n = c.numbers;
    switch (c.op) {
        case Op::Wait:
            // A wait service lets the surrounding program pass the time; when it answers false the
            // run ends as a quit, not as a failure. Without one, Harness advances by the seconds
            // itself.
            if (services_.wait) {
                if (!services_.wait(n[0])) outcome.quit = true;
            } else {
                Harness::advance(n[0]);
            }
            break;
        case Op::Tap:
            Harness::tap(qm::Vec2(n[0], n[1]));
            break;
        case Op::TapOn: {
            qm::Node* node = findVisible(c.text);
            if (!node) return fail("nothing visible matches \"" + c.text + "\"");
            // The tap goes to the middle of the node's box as it stands now. The node is looked up
            // once and not waited for, so a script has to wait beforehand for something that
            // appears later.
            const qm::Rect box = node->getWorldBoundingBox();
            Harness::tap(qm::Vec2(box.midX(), box.midY()));
            break;
        }
        case Op::Drag:
            Harness::drag(qm::Vec2(n[0], n[1]), qm::Vec2(n[2], n[3]), n[4]);
            break;
        case Op::Pinch:
            Harness::pinch(qm::Vec2(n[0], n[1]), n[2], n[3], n[4]);
            break;
        case Op::Down:
            Harness::down(c.finger, qm::Vec2(n[1], n[2]));
            break;
        case Op::Move:
            Harness::move(c.finger, qm::Vec2(n[1], n[2]));
            break;
        case Op::Up:
            Harness::up(c.finger, qm::Vec2(n[1], n[2]));
            break;
        case Op::HostConfirm:
            // Two failures are told apart: no service was supplied at all, or the service reports
            // that it had no dialog to answer. The video and the interstitial follow the same
            // pattern.
            if (!services_.hostConfirm) return fail("this build has no desktop host to answer");
            if (!services_.hostConfirm(c.yes)) return fail("no confirmation dialog is open");
            break;
        case Op::HostVideo:
            if (!services_.hostVideo) return fail("this build has no desktop host to answer");
            if (!services_.hostVideo(c.yes)) return fail("no rewarded video is playing");
            break;
        case Op::HostInterstitial:
            if (!services_.hostInterstitial)
                return fail("this build has no desktop host to answer");
            if (!services_.hostInterstitial()) return fail("no interstitial is open");
            break;
        case Op::Expect:
            if (!findVisible(c.text)) return fail("nothing visible matches \"" + c.text + "\"");
            break;
        case Op::Shot:
            if (!services_.screenshot) return fail("no graphics to take a screenshot with");
            // The folder comes first, and the picture is not attempted when that fails.
            if (!makeParentFolder(c.text) || !services_.screenshot(c.text))
                return fail("could not write " + c.text);
            break;
        case Op::Dump: {
            qm::Director& director = qm::Engine::get().director();
            // The scene and the overlay are dumped separately, so the host's dialogs do not mix
            // with the game's nodes.
            const std::string json =
                NodeDump::toJson(director.getRunningScene(), director.overlay());
            if (!makeParentFolder(c.text) || !qm::Files::writeAtomically(c.text, json))
                return fail("could not write " + c.text);
            break;
        }
        case Op::Draw:
            if (!services_.draw || !services_.draw()) return fail("no graphics to draw with");
            break;
        case Op::Memory: {
            const auto [resident, anonymous] = residentKib();
            std::printf("memory %s %ld %ld\n", c.text.c_str(), resident, anonymous);
            // Output to a pipe or file is buffered, so without the flush the figures would reach a
            // reader late, or not at all if the process were killed.
            std::fflush(stdout);
            break;
        }
        case Op::Quit:
            // The outcome is otherwise untouched, so run stops here without reporting an error.
            outcome.quit = true;
            break;
    }
    return outcome;
}
