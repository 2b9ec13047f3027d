// Documents an attacker (or a broken server) could serve, each played through the real
// program: it must not crash, must keep the progress already saved, must read no file outside
// its folders and must say in one line what was wrong.
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "HostileFixture.hpp"
#include "engine/testing/TestHttpsServer.hpp"

namespace {

// Serves altered copies of the bundled document over a local HTTPS server and plays each in a
// separate run of the game. The helpers parse the bundled text, let a lambda change the tree and
// write it back as JSON; cases that are not valid JSON, or are too big to build that way, are put
// together as text. The first test collects all its cases, writes them under one site folder,
// starts the server and then runs them in turn, checking output, saved progress and file access
// after each. The second test scripts a session up to the review request and checks that the
// served link is not opened.
class HostileDocumentTest : public HostileTest {
protected:
    // The bundled document changed by `edit`.
    static std::string edited(const std::function<void(rapidjson::Document&)>& edit) {
        rapidjson::Document d;
        const std::string text = bundledDocument();
        d.Parse(text.c_str());
        edit(d);
        rapidjson::StringBuffer buffer;
        // This writer does not validate encoding by default, so malformed bytes put in by an edit
        // reach the served file unchanged.
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        d.Accept(writer);
        return buffer.GetString();
    }
    static void set(rapidjson::Document& d, rapidjson::Value& object, const char* key,
                    rapidjson::Value value) {
        // AddMember does not look for an existing key. Without the removal the object would hold
        // the key twice, and a lookup would find the old value first.
        if (object.HasMember(key)) object.RemoveMember(key);
        // The key is copied into the document's allocator, so it need not outlive the call; the
        // value is moved in.
        object.AddMember(rapidjson::Value(key, d.GetAllocator()), value, d.GetAllocator());
    }
};

TEST_F(HostileDocumentTest, BrokenAndHostileDocumentsNeitherCrashNorLoseProgress) {
    namespace fs = std::filesystem;
    const std::string sentinelDir = scratch_ + "/outside";
    fs::create_directories(sentinelDir);
    fs::copy_file(std::string(QUILLMARK_TEST_ASSETS) + "/image/0/illust/stage_00.png",
                  sentinelDir + "/sentinel.png");
    // The absolute path serves both as an image name in the document and as the file to watch.
    const std::string sentinel = fs::canonical(sentinelDir + "/sentinel.png").string();
    const std::string good = bundledDocument();

    // A null logLine means no particular message is required. A false keepsSavedDocument means the
    // saved copy is not compared, not that it must have changed.
    struct Case {
        const char* name;
        std::string document;
        const char* logLine;  // what the output must say about it
        bool keepsSavedDocument;
    };
    // A hundred thousand arrays inside one another take only 200 kB, yet a parser that recurses
    // once per level could run out of stack.
    const std::string nested =
        "{\"status_android\":{\"share_link\":\"https://x.example\"},"
        "\"data\":" +
        std::string(100000, '[') + std::string(100000, ']') + "}";
    std::vector<Case> cases = {
        {"not-json", "<html><body>502 Bad Gateway</body></html>", "parse error!!", true},
        {"truncated", good.substr(0, good.size() / 2), "parse error!!", true},
        {"nested", nested, nullptr, false},
        {"nine-mib",
         good.substr(0, good.size() - 1) + ",\"pad\":\"" + std::string(9u << 20, 'x') + "\"}",
         "playing with the saved stage data", true},
    };
    cases.push_back(
        {"image-names", edited([&](rapidjson::Document& d) {
             auto& al = d.GetAllocator();
             auto& stage = d["data"][1];
             // Absolute paths and climbs of four and five folders are mixed, spread over stage
             // pictures, questions, answers and hints, so that more than one way of building a
             // path is tried. The empty name is a separate edge: joined to a folder, it names the
             // folder itself.
             stage["illust"].SetString(sentinel.c_str(), al);
             auto& section = stage["section"][0];
             section["question_image"].SetString("../../../../../outside/sentinel.png", al);
             section["answer_image"].SetString("../../../../outside/sentinel.png", al);
             section["hint"].SetString("../../../../outside/sentinel.png", al);
             d["data"][2]["illust"].SetString("", al);
             d["data"][2]["section"][0]["question_image"].SetString(sentinel.c_str(), al);
         }),
         "refused", false});
    cases.push_back({"huge-strings", edited([&](rapidjson::Document& d) {
                         auto& al = d.GetAllocator();
                         // A megabyte of kana: what the game keeps of it is still typed
                         // letter by letter.
                         std::string big;
                         // Each kana takes three bytes, so this makes 1,050,000 bytes.
                         for (int i = 0; i < 350000; ++i) big += "あ";
                         d["data"][1]["stageName"].SetString(big.c_str(), al);
                         d["data"][1]["section"][0]["top_script"].SetString(big.c_str(), al);
                         d["data"][1]["section"][0]["question"].SetString(big.c_str(), al);
                         d["data"][1]["section"][0]["end_script"].SetString(big.c_str(), al);
                     }),
                     "cut to", false});
    cases.push_back({"wrong-types", edited([&](rapidjson::Document& d) {
                         auto& al = d.GetAllocator();
                         auto& settings = d["status_android"];
                         // Indexed: clang finds RapidJSON's iterator comparisons ambiguous.
                         for (rapidjson::SizeType i = 0; i < settings.MemberCount(); ++i)
                             (settings.MemberBegin() + i)->value.SetString("1", al);
                         // Each edit keeps the key but changes the kind of value: numbers as text,
                         // text as a number, array, object or null. Whole containers are replaced
                         // too, so code that indexes a section list or a stage without checking
                         // its type would fail here.
                         auto& stages = d["data"];
                         stages[0]["stageId"].SetString("0", al);
                         stages[0]["group"].SetArray();
                         stages[0]["stageName"].SetInt(5);
                         auto& s = stages[0]["section"][0];
                         s["answer_x"].SetString("235", al);
                         s["answer_y"].SetObject();
                         s["trigger"].SetString("0", al);
                         s["top_script"].SetNull();
                         stages[1]["section"].SetString("none", al);
                         auto& c = stages[2]["section"][1]["choice"];  // a choice question
                         c[0]["choice_name"].SetArray();
                         c[1]["choice_name"].SetDouble(2.5);
                         c[2].SetString("3", al);
                         stages[3].SetInt(7);
                     }),
                     nullptr, false});
    cases.push_back({"odd-ids", edited([&](rapidjson::Document& d) {
                         auto& stages = d["data"];
                         // The first stage carries the largest id: clearing it asks for the
                         // stage after it.
                         stages[0]["stageId"].SetInt(2147483647);
                         // The choice list is deep-copied from the second stage, because moving it
                         // would leave null there and that section is edited further down.
                         auto& s = stages[0]["section"][0];
                         // A choice question whose first choice is right, so the walk clears
                         // it and the game looks for what follows the largest ids.
                         rapidjson::Value choices(stages[1]["section"][1]["choice"],
                                                  d.GetAllocator());
                         set(d, s, "choice", std::move(choices));
                         s["trigger"].SetInt(1);
                         set(d, s, "correct_id", rapidjson::Value(1));
                         s["end_script"].SetString("", d.GetAllocator());
                         s["sectionId"].SetInt(2147483647);
                         // These sit at the edges of int: x + w would be -2147483648 - 100, which
                         // overflows, while y + h comes to -1. The minimum is written as
                         // -2147483647 - 1 because 2147483648 does not fit an int before the minus
                         // is applied.
                         s["answer_w"].SetInt(-100);
                         s["answer_h"].SetInt(2147483647);
                         s["answer_x"].SetInt(-2147483647 - 1);
                         s["answer_y"].SetInt(-2147483647 - 1);
                         stages[1]["stageId"].SetInt(-1);
                         stages[1]["group"].SetInt(-2147483647 - 1);
                         auto& choice = stages[1]["section"][1];
                         choice["correct_id"].SetInt(2147483647);
                         choice["sectionId"].SetInt(-2147483647 - 1);
                         choice["top_script"].SetString("", d.GetAllocator());
                         // A right answer of -1 beside an empty choice list: neither an index nor
                         // a search can find a match.
                         stages[2]["section"][1]["correct_id"].SetInt(-1);
                         stages[2]["section"][1]["choice"].SetArray();
                         stages[3]["group"].SetInt(2147483647);
                     }),
                     nullptr, false});
    cases.push_back({"invalid-utf8", edited([&](rapidjson::Document& d) {
                         auto& al = d.GetAllocator();
                         const std::string bad =
                             "\xe8\xac\x8e\xff\xfe\xe8\xac\n\xc3(\xf0\x9f\x98\x80\xed\xa0\x80\xf8"
                             "\x88\x80\x80\x80 end\xe3\x81";
                         std::string many;
                         // Repeated so that the unfinished end of one copy runs into the start of
                         // the next, and so that the scripts are long enough for a cut to fall
                         // among bad bytes.
                         for (int i = 0; i < 40; ++i) many += bad;
                         auto& s = d["data"][1]["section"][0];
                         s["top_script"].SetString(many.c_str(), al);
                         s["question"].SetString(bad.c_str(), al);
                         s["end_script"].SetString(many.c_str(), al);
                         s["answer"].SetString(bad.c_str(), al);
                         d["data"][1]["stageName"].SetString(bad.c_str(), al);
                         d["data"][1]["section"][0]["hint"].SetString(bad.c_str(), al);
                     }),
                     nullptr, false});

    // Documents within the byte cap that would build far more than any screen can hold: four
    // million bare entries (each an empty stage), stages alternating between two series, and a
    // stage with a hundred sections of a hundred choices.
    {
        // Spliced in as text before the last closing bracket, which avoids building four million
        // tree nodes here. Each entry is the two bytes of ",0", hence the 8,000,000 reserved.
        std::string zeros = good.substr(0, good.rfind(']'));
        zeros.reserve(zeros.size() + 8000000);
        for (int i = 0; i < 4000000; ++i) zeros += ",0";
        zeros += good.substr(good.rfind(']'));
        cases.push_back(
            {"four-million-entries", zeros, "stages beyond the first 1000 dropped", false});
    }
    cases.push_back({"alternating-series", edited([&](rapidjson::Document& d) {
                         auto& al = d.GetAllocator();
                         auto& stages = d["data"];
                         // Neighbouring stages never share a group, so a series opened at each
                         // change of group would give about 2000 of them. The stages carry no
                         // other member.
                         for (int i = 0; i < 2000; ++i) {
                             rapidjson::Value stage(rapidjson::kObjectType);
                             stage.AddMember("group", i % 2, al);
                             stages.PushBack(stage, al);
                         }
                     }),
                     "would open a series beyond the first 20 dropped", false});
    const std::string crowded = edited([&](rapidjson::Document& d) {
        auto& al = d.GetAllocator();
        // The first choice question, a hundred times over, each with a hundred choices more.
        for (auto& stage : d["data"].GetArray()) {
            auto& sections = stage["section"];
            for (rapidjson::SizeType k = 0; k < sections.Size(); ++k) {
                // HasMember goes first because indexing a missing key is an assertion failure in
                // RapidJSON.
                if (!sections[k].HasMember("choice") || sections[k]["choice"].Empty()) continue;
                // Worked on as a copy: appending to the array may move its elements, and a
                // reference to the original section would then dangle.
                rapidjson::Value section(sections[k], al);
                rapidjson::Value choice(section["choice"][0], al);
                for (int i = 0; i < 100; ++i)
                    section["choice"].PushBack(rapidjson::Value(choice, al), al);
                // PushBack moves its argument, so each round pushes a fresh deep copy. Together
                // they add at least 100 x 100 = 10,000 choices.
                for (int i = 0; i < 100; ++i) sections.PushBack(rapidjson::Value(section, al), al);
                return;
            }
        }
    });
    // The same document is listed twice because a case checks one message, and this one must
    // trigger both limits.
    cases.push_back(
        {"many-sections", crowded, "sections beyond the first 20 of their stage dropped", false});
    cases.push_back(
        {"many-choices", crowded, "choices beyond the first 16 of their section dropped", false});

    const std::string site = folder("site");
    for (const auto& c : cases) {
        // Each case gets its own folder, so one server can serve them all and the endpoint's path
        // picks the document.
        fs::create_directories(site + "/" + c.name + "/mirune");
        std::ofstream(site + "/" + c.name + "/mirune/quillmark_ja.json", std::ios::binary)
            << c.document;
    }
    qm::TestHttpsServer server(site);
    // Any open of the picture outside the game's folders shows up here.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // The watch starts after the picture has been copied and resolved, so the test's own set-up
    // leaves no events in it.
    ASSERT_GE(inotify_add_watch(watch, sentinel.c_str(), IN_OPEN | IN_ACCESS), 0);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case, so neither progress nor a stored document carries over
        // from the one before.
        const std::string data = seededData(std::string("data-") + c.name);
        auto run = options(c.name, data, pokeAround());
        run.endpoint = server.url(std::string("/") + c.name);
        // The game has to be given the test server's certificate authority, or the HTTPS request
        // would fail before any document was read.
        run.caFile = server.caFile();
        const auto result = GameProcess::run(run);
        expectNoFault(result, c.name);
        expectSeedProgress(data, c.name);
        if (c.logLine) {
            EXPECT_TRUE(printed(result, c.logLine)) << result.output;
        }
        if (c.keepsSavedDocument) {
            EXPECT_EQ(SavedState::readFile(data + "/data.json"), good);
        }
        alignas(inotify_event) char events[4096];
        // With no events waiting, the non-blocking read returns -1 at once; a positive count means
        // the picture was touched. Reading inside the loop ties a failure to the case named in the
        // trace.
        EXPECT_LE(read(watch, events, sizeof events), 0) << "the picture outside was opened";
    }
    close(watch);
}

}  // namespace

namespace {

TEST_F(HostileDocumentTest, LinksThatAreNotWebPagesAreNeverOpened) {
    const std::string site = folder("site");
    std::filesystem::create_directories(site + "/mirune");
    const std::string document = edited([](rapidjson::Document& d) {
        d["status_android"]["share_link"].SetString("javascript:alert(document.cookie)",
                                                    d.GetAllocator());
    });
    std::ofstream(site + "/mirune/quillmark_ja.json", std::ios::binary) << document;
    qm::TestHttpsServer server(site);

    // The next set-up is the tenth: the review request comes, and the player says yes.
    const std::string data = folder("data");
    std::ofstream(data + "/settings.json")
        << "{\"FirstBoot\": false, \"StageStatus1-1\": 1, \"reachedToThreshold\": 9}";
    // The script is worked out from the same document and settings the game will get, so its taps
    // match what the game shows.
    PlayScript play(environment(document), savedFrom(data));
    // The answers must be in place before the steps below, which run into the dialog.
    play.reviewAnswers = {true};
    play.launch();
    play.openSeriesList();
    play.enterSeries(0);
    // Guards the final check: if the request never came up, finding no opened link would prove
    // nothing.
    ASSERT_EQ(play.reviewDialogs, 1);
    auto run = options("links", data, play.text());
    run.endpoint = server.url("");
    run.caFile = server.caFile();
    const auto result = GameProcess::run(run);
    expectNoFault(result, "links");
    // One line names the refused link.
    EXPECT_TRUE(printed(result, "javascript:alert(document.cookie)")) << result.output;
    // The output shows the link was noticed; the host log shows that no open call was recorded for
    // any address.
    EXPECT_EQ(SavedState::count(SavedState::readHostLog(data + "/host.log"), "openURL"), 0);
}

}  // namespace
