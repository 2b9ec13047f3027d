// The quillmark program's options: parsed from the arguments and the environment, checked,
// with every default filled in.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CommandLine {
public:
    struct Options {
        bool headless = false;
        std::string script;           // empty: no script
        std::string dataDir;          // the writable folder, ends with '/'
        std::string endpoint;         // base URL of the configuration endpoint, no trailing '/'
        bool allowPlainHttp = false;  // only for an explicit http://127.0.0.1 or localhost
        std::string assets;           // asset root
        std::string language;         // what the desktop host reports: "jp", "en", ...
        bool languageGiven = false;   // --lang was given (else it comes from LANG)
        std::optional<uint32_t> seed;
        int windowWidth = 0;  // 0 × 0: the largest window of the game's shape that fits
        int windowHeight = 0;
        std::string record;    // empty: the session is not recorded
        std::string hostLog;   // host calls as JSON lines
        std::string caFile;    // extra trusted CA for HTTPS
        bool noVideo = false;  // the desktop host reports no rewarded video ready
        bool demo = false;     // the built-in engine demo scene instead of the game
        bool help = false;
    };

    // What the build knows: the copied assets and the bundled endpoint folder.
    struct Defaults {
        std::string assets;
        std::string endpointFolder;
    };

    // Looks up an environment variable; nullopt when unset.
    using Environment = std::function<std::optional<std::string>(const std::string&)>;

    struct Result {
        bool ok = false;
        Options options;
        std::string error;  // one line for the user when !ok
    };

    // `args` without the program name.
    static Result parse(const std::vector<std::string>& args, const Environment& env,
                        const Defaults& defaults);
    static std::string usage();
    // The process environment.
    static Environment processEnvironment();

    // "ja_JP.UTF-8" → "jp", "en_US" → "en", anything else "jp".
    static std::string languageFromLocale(const std::string& locale);
    // True for http://127.0.0.1[:port][/path] and http://localhost[:port][/path] only.
    static bool isLocalHttp(const std::string& url);
};
