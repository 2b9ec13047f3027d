// The program's options: defaults from the environment, values, and what is refused.
#include <gtest/gtest.h>

#include <map>

#include "desktop/CommandLine.hpp"

namespace {

// Runs CommandLine::parse on made-up arguments and checks the options it yields or its refusal.
// This helper supplies the build's default paths and a map in place of the real environment, so
// results don't depend on the machine. HOME is set by default because parsing fails when there is
// no place for the data folder. A test that wants other variables passes its own map, which
// replaces the default one entirely.
CommandLine::Result parse(std::vector<std::string> args,
                          std::map<std::string, std::string> env = {{"HOME", "/home/kei"}}) {
    // An unset variable gives nullopt, while one set to an empty string gives that string, as the
    // empty LANG case needs.
    auto lookup = [env](const std::string& name) -> std::optional<std::string> {
        auto it = env.find(name);
        if (it == env.end()) return std::nullopt;
        return it->second;
    };
    return CommandLine::parse(args, lookup, {"/build/assets", "/src/endpoint"});
}

TEST(CommandLineTest, DefaultsComeFromTheBuildAndTheEnvironment) {
    const auto r = parse({});
    ASSERT_TRUE(r.ok) << r.error;
    const auto& o = r.options;
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.dataDir, "/home/kei/.local/share/quillmark/");
    EXPECT_EQ(o.hostLog, "/home/kei/.local/share/quillmark/host.log");
    // The build's endpoint is a bare path, and it comes out as a file URL.
    EXPECT_EQ(o.endpoint, "file:///src/endpoint");
    EXPECT_FALSE(o.allowPlainHttp);
    EXPECT_EQ(o.assets, "/build/assets");
    EXPECT_EQ(o.language, "jp");
    EXPECT_FALSE(o.seed.has_value());
    // No size given: the window is fitted to the display when it opens.
    EXPECT_EQ(o.windowWidth, 0);
    EXPECT_EQ(o.windowHeight, 0);
    EXPECT_TRUE(o.record.empty());

    EXPECT_EQ(parse({}, {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/h"}}).options.dataDir,
              "/xdg/quillmark/");
    // A relative XDG_DATA_HOME is ignored, as the convention says.
    EXPECT_EQ(parse({}, {{"XDG_DATA_HOME", "rel"}, {"HOME", "/h"}}).options.dataDir,
              "/h/.local/share/quillmark/");
    // The empty map replaces the default argument, so HOME is missing as well as XDG_DATA_HOME.
    EXPECT_FALSE(parse({}, {}).ok);  // nowhere to write
}

TEST(CommandLineTest, LanguageFollowsLang) {
    // The region and encoding don't matter: "en_US.UTF-8" and "en" give the same code. French, "C"
    // and an empty value fall back to "jp".
    const std::pair<const char*, const char*> cases[] = {
        {"ja_JP.UTF-8", "jp"}, {"en_US.UTF-8", "en"}, {"en", "en"},
        {"fr_FR.UTF-8", "jp"}, {"C", "jp"},           {"", "jp"},
    };
    for (auto [lang, code] : cases)
        EXPECT_EQ(parse({}, {{"HOME", "/h"}, {"LANG", lang}}).options.language, code) << lang;
    // The option wins over a LANG that asks for another language.
    EXPECT_EQ(parse({"--lang", "en"}, {{"HOME", "/h"}, {"LANG", "ja_JP"}}).options.language, "en");
}

TEST(CommandLineTest, EveryOptionTakesItsValue) {
    const auto r = parse({"--headless",
                          "--script",
                          "a b.qms",
                          "--data-dir",
                          "/tmp/d",
                          "--endpoint",
                          "https://cfg.example/base/",
                          "--assets",
                          "/a",
                          "--lang",
                          "en",
                          "--seed",
                          "4294967295",
                          "--window=720x1280",
                          "--host-log",
                          "/tmp/h.log",
                          "--ca-file",
                          "/tmp/ca.pem",
                          "--no-video",
                          "--demo"});
    ASSERT_TRUE(r.ok) << r.error;
    const auto& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "a b.qms");
    // The data folder gains a closing slash, so that file names can be appended, while the
    // endpoint below loses its own.
    EXPECT_EQ(o.dataDir, "/tmp/d/");
    EXPECT_EQ(o.endpoint, "https://cfg.example/base");
    EXPECT_EQ(o.assets, "/a");
    EXPECT_EQ(o.language, "en");
    // The largest 32-bit unsigned value; one more is refused in the bad-argument cases.
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.windowWidth, 720);
    EXPECT_EQ(o.windowHeight, 1280);
    EXPECT_EQ(o.hostLog, "/tmp/h.log");
    EXPECT_EQ(o.caFile, "/tmp/ca.pem");
    EXPECT_TRUE(o.noVideo);
    EXPECT_TRUE(o.demo);
    // With no --host-log, the log follows the chosen data folder instead of staying under HOME.
    EXPECT_EQ(parse({"--data-dir", "/tmp/d"}).options.hostLog, "/tmp/d/host.log");
}

TEST(CommandLineTest, PlainHttpOnlyForThisMachine) {
    struct Case {
        const char* url;
        bool ok;
        bool plain;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080", true, true},
        {"http://localhost/mirune-root", true, true},
        {"HTTP://LOCALHOST:1", true, true},
        {"http://example.com", false, false},
        {"http://127.0.0.1.example.com", false, false},
        {"http://localhost@example.com", false, false},
        {"http://localhost:99999", false, false},
        {"http://localhost:", false, false},
        {"https://example.com", true, false},
        {"file:///srv/endpoint", true, false},
        {"/srv/endpoint", true, false},
        {"ftp://example.com", false, false},
        {"javascript:alert(1)", false, false},
    };
    for (const Case& c : cases) {
        const auto r = parse({"--endpoint", c.url});
        EXPECT_EQ(r.ok, c.ok) << c.url << ": " << r.error;
        // Options are compared just for accepted URLs. For https and file endpoints the plain HTTP
        // permission must stay off.
        if (r.ok) {
            EXPECT_EQ(r.options.allowPlainHttp, c.plain) << c.url;
        }
    }
    EXPECT_EQ(parse({"--endpoint", "/srv/endpoint/"}).options.endpoint, "file:///srv/endpoint");
}

TEST(CommandLineTest, BadArgumentsAreRefusedWithAReason) {
    // Numbers must be whole and in range: "12abc" is not read as 12. A zero width is refused
    // although 0 is the default that means no size given. A flag such as --headless takes no
    // value, and a script's name needs --script before it.
    const std::vector<std::vector<std::string>> cases = {
        {"--script"},  // value missing
        {"--seed", "-1"},
        {"--seed", "4294967296"},
        {"--seed", "12abc"},
        {"--window", "360"},
        {"--window", "0x640"},
        {"--window", "360x640x2"},
        {"--window", "99999x640"},
        {"--lang", "../x"},
        {"--lang", "ja jp"},
        {"--headless=yes"},
        {"--frobnicate"},
        {"extra.qms"},
        {"--data-dir", ""},
    };
    for (const auto& args : cases) {
        // The default HOME is in place, so a refusal comes from the arguments and not from a
        // missing data folder.
        const auto r = parse(args);
        EXPECT_FALSE(r.ok) << args[0] << (args.size() > 1 ? " " + args[1] : "");
        EXPECT_FALSE(r.error.empty());
    }
}

}  // namespace
