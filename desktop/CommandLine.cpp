// Option parsing for the quillmark program.
#include "desktop/CommandLine.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

namespace {

bool startsWith(const std::string& s, const std::string& head) {
    // Searching backwards from position 0 can match only at the very start, so the rest of the
    // string is not scanned.
    return s.rfind(head, 0) == 0;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The whole text must be the number: "12x" stops at the x and fails, as do a leading space or plus
// sign and a value too big for long long. `out` may already hold an out-of-range number when this
// returns false, so use it only after true.
bool parseInt(const std::string& text, long long low, long long high, long long& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= low && out <= high;
}

std::string withSlash(std::string dir) {
    // An empty name stays empty, since a slash alone would mean the root folder. File names are
    // later appended directly, as with "host.log".
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace

std::string CommandLine::usage() {
    // Nothing ties this text to the option chain in parse, so an option changed there must be
    // changed here by hand.
    return "usage: quillmark [--headless] [--script FILE] [--data-dir DIR] [--endpoint URL]\n"
           "                 [--assets DIR] [--lang CODE] [--seed N] [--window WxH]\n"
           "                 [--host-log FILE] [--ca-file FILE] [--no-video] [--demo]\n"
           "                 [--record FILE]\n"
           "\n"
           "  --headless       no window: offscreen drawing, virtual clock, no sound device;\n"
           "                   ends when the script does (without a script: after 1 s)\n"
           "  --script FILE    play a script (one command a line, see tests/scripts/)\n"
           "  --data-dir DIR   writable folder (default $XDG_DATA_HOME/quillmark or\n"
           "                   ~/.local/share/quillmark)\n"
           "  --endpoint URL   configuration endpoint: https://..., file://... or a folder;\n"
           "                   plain http only for http://127.0.0.1 or http://localhost\n"
           "  --assets DIR     asset root (default: the build's assets)\n"
           "  --lang CODE      language the host reports (default from LANG: jp or en)\n"
           "  --seed N         seed every random generator\n"
           "  --window WxH     window size (default: the largest that fits the display)\n"
           "  --host-log FILE  host calls as JSON lines (default DATA-DIR/host.log)\n"
           "  --ca-file FILE   extra trusted certificate authority (PEM)\n"
           "  --no-video       the host reports no rewarded video ready\n"
           "  --demo           show the engine demo scene instead of the game\n"
           "  --record FILE    write the session (touches, host answers, language, seed) as\n"
           "                   a script that --headless --script FILE plays back\n"
           "\n"
           "  In the window, F5 loads the document, string tables and pictures again.\n";
}

CommandLine::Environment CommandLine::processEnvironment() {
    // parse receives the lookup as a function, so it can run against any set of variables. An
    // unset variable gives nullopt and one set to nothing gives an empty string; parse deals with
    // both.
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        if (!value) return std::nullopt;
        return std::string(value);
    };
}

std::string CommandLine::languageFromLocale(const std::string& locale) {
    const std::string l = lower(locale);
    // Only the beginning counts: "en_US.UTF-8" gives en, while "de_DE", "C" and an empty locale
    // give jp.
    if (startsWith(l, "en")) return "en";
    return "jp";
}

bool CommandLine::isLocalHttp(const std::string& url) {
    // This check also protects the next line: substr(7) throws on a shorter string, and anything
    // shorter has already failed here.
    if (!startsWith(lower(url.substr(0, 7)), "http://")) return false;
    const std::string rest = url.substr(7);
    const std::string authority = rest.substr(0, rest.find_first_of("/?#"));
    // No user part: "http://localhost@elsewhere" goes elsewhere.
    if (authority.find('@') != std::string::npos) return false;
    const auto colon = authority.find(':');
    // Without a colon the count is npos and the whole authority is the host. The comparison below
    // is exact, so a name that merely begins with localhost does not pass.
    const std::string host = lower(authority.substr(0, colon));
    if (host != "127.0.0.1" && host != "localhost") return false;
    if (colon == std::string::npos) return true;
    long long port = 0;
    // A colon with nothing after it is refused, because parseInt fails on empty text.
    return parseInt(authority.substr(colon + 1), 1, 65535, port);
}

CommandLine::Result CommandLine::parse(const std::vector<std::string>& args, const Environment& env,
                                       const Defaults& defaults) {
    Result result;
    Options& o = result.options;
    // Returns a copy of the result with the message in it, so each check can leave parse in one
    // statement.
    auto fail = [&](std::string message) {
        result.ok = false;
        result.error = std::move(message);
        return result;
    };
    // Kept apart from the options until the loop ends, because their defaults depend on the
    // environment or on each other. This way the order of the options does not matter, and a
    // repeated one takes its last value.
    std::optional<std::string> dataDir, endpoint, lang, hostLog;

    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::optional<std::string> inlineValue;
        if (startsWith(arg, "--") && arg.find('=') != std::string::npos) {
            // Split at the first '=', so "--script=a=b" names the file "a=b".
            inlineValue = arg.substr(arg.find('=') + 1);
            arg = arg.substr(0, arg.find('='));
        }
        // Takes the inline value or else the next argument, moving i past it, so it may be called
        // only once per option. The next argument is taken whatever it looks like: "--script
        // --demo" plays a file called "--demo". An empty value counts as missing.
        auto value = [&](std::string& out) -> bool {
            if (inlineValue) {
                out = *inlineValue;
            } else if (i + 1 < args.size()) {
                out = args[++i];
            } else {
                return false;
            }
            return !out.empty();
        };
        // Reports false when a value was attached, so "--demo=1" is an error.
        auto flag = [&](bool& out) -> bool {
            out = true;
            return !inlineValue;
        };

        std::string v;
        if (arg == "--headless") {
            if (!flag(o.headless)) return fail("--headless takes no value");
        } else if (arg == "--no-video") {
            if (!flag(o.noVideo)) return fail("--no-video takes no value");
        } else if (arg == "--demo") {
            if (!flag(o.demo)) return fail("--demo takes no value");
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--script") {
            if (!value(o.script)) return fail("--script needs a file");
        } else if (arg == "--data-dir") {
            if (!value(v)) return fail("--data-dir needs a folder");
            dataDir = v;
        } else if (arg == "--endpoint") {
            if (!value(v)) return fail("--endpoint needs a URL");
            endpoint = v;
        } else if (arg == "--assets") {
            if (!value(o.assets)) return fail("--assets needs a folder");
        } else if (arg == "--lang") {
            if (!value(v)) return fail("--lang needs a language code");
            lang = v;
        } else if (arg == "--seed") {
            long long seed = 0;
            // The range is that of uint32_t, so the cast below loses nothing.
            if (!value(v) || !parseInt(v, 0, UINT32_MAX, seed))
                return fail("--seed needs a whole number from 0 to 4294967295");
            o.seed = static_cast<uint32_t>(seed);
        } else if (arg == "--window") {
            // A missing value becomes npos, so one message covers every mistake. "1280x720" splits
            // into 1280 and 720; "1280x720x2" fails because the height part "720x2" is not a whole
            // number.
            const auto x = value(v) ? v.find('x') : std::string::npos;
            long long w = 0, h = 0;
            if (x == std::string::npos || !parseInt(v.substr(0, x), 64, 8192, w) ||
                !parseInt(v.substr(x + 1), 64, 8192, h))
                return fail("--window needs WIDTHxHEIGHT in pixels, each 64 to 8192");
            o.windowWidth = static_cast<int>(w);
            o.windowHeight = static_cast<int>(h);
        } else if (arg == "--record") {
            if (!value(o.record)) return fail("--record needs a file");
        } else if (arg == "--host-log") {
            if (!value(v)) return fail("--host-log needs a file");
            hostLog = v;
        } else if (arg == "--ca-file") {
            if (!value(o.caFile)) return fail("--ca-file needs a file");
        } else {
            // Quotes args[i] rather than `arg`, which has lost any "=value". No branch has moved i
            // at this point, so it still names the offending argument.
            return fail("unknown option \"" + args[i] + "\" (see --help)");
        }
    }

    // The writable folder.
    if (dataDir) {
        // A folder given by option is used as it stands, while the two environment folders get a
        // quillmark/ of their own: XDG_DATA_HOME "/x" gives "/x/quillmark/". A relative or empty
        // XDG_DATA_HOME is passed over in favour of HOME.
        o.dataDir = withSlash(*dataDir);
    } else if (auto xdg = env("XDG_DATA_HOME"); xdg && startsWith(*xdg, "/")) {
        o.dataDir = withSlash(*xdg) + "quillmark/";
    } else if (auto home = env("HOME"); home && !home->empty()) {
        o.dataDir = withSlash(*home) + ".local/share/quillmark/";
    } else {
        return fail("no writable folder: set HOME or pass --data-dir");
    }
    // Must follow the choice of data folder, which the default is built from.
    o.hostLog = hostLog ? *hostLog : o.dataDir + "host.log";

    // The endpoint: https or a local file by default; plain http only when the user names a
    // server on this machine, so the document never travels in the clear by accident.
    std::string url = endpoint ? *endpoint : defaults.endpointFolder;
    if (startsWith(url, "/")) url = "file://" + url;
    const std::string scheme = lower(url.substr(0, url.find(':') + 1));
    if (scheme == "http:") {
        // Plain http has to come from the option itself; a default endpoint with it is refused
        // even for this machine.
        if (!endpoint || !isLocalHttp(url))
            return fail(
                "--endpoint: plain http only for http://127.0.0.1 or http://localhost; "
                "use https://");
        o.allowPlainHttp = true;
    } else if (scheme != "https:" && scheme != "file:") {
        return fail("--endpoint needs an https:// or file:// URL, or a folder");
    }
    while (url.size() > 1 && url.back() == '/') url.pop_back();
    o.endpoint = url;

    if (o.assets.empty()) o.assets = defaults.assets;

    // The code names the host's language and, through it, an image folder: letters, digits,
    // '-' and '_' only.
    if (lang) {
        // "zh-Hant" passes; "en.UTF-8" fails on the dot. An empty code, which all_of would accept,
        // was already refused by value().
        const bool plain =
            lang->size() <= 16 && std::all_of(lang->begin(), lang->end(), [](char c) {
                return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
            });
        if (!plain) return fail("--lang needs a code of letters and digits, e.g. jp or en");
        o.language = *lang;
        o.languageGiven = true;
    } else {
        // Needs no such check, since languageFromLocale returns either en or jp.
        o.language = languageFromLocale(env("LANG").value_or(""));
    }

    result.ok = true;
    return result;
}
