// Scripts: what parses, what is refused (with the line), and what a run does to the game.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <fstream>
#include <sstream>

#include "desktop/NodeDump.hpp"
#include "desktop/ScriptDriver.hpp"
#include "engine/core/Director.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/input/TouchListener.hpp"
#include "engine/nodes/Scene.hpp"
#include "engine/testing/Harness.hpp"
#include "engine/testing/TestEngine.hpp"
#include "engine/text/Label.hpp"

using Op = ScriptDriver::Op;

namespace {

// The script mixes what hand-edited files contain: a byte order mark, CRLF and LF endings,
// indentation, a trailing comment, a blank line and a last line without a newline. None of these
// may yield a command or spoil one.
TEST(ScriptParseTest, ReadsEveryCommand) {
    const auto r = ScriptDriver::parse(
        "\xEF\xBB\xBF# a comment line\n"
        "wait 1.5\r\n"
        "  tap 10 20   # trailing comment\n"
        "\n"
        "tap-on スタート ボタン #1\n"
        "drag 1 2 3 4 0.5\n"
        "pinch 320 500 100 300 0.25\n"
        "down 2 1 1\nmove 2 5 5\nup 2 5 5\n"
        "host confirm yes\nhost video failed\nhost interstitial close\n"
        "expect 正解\n"
        "shot shots/a b.png\n"
        "dump tree.json\n"
        "draw\n"
        "memory after stage 2\n"
        "quit");
    ASSERT_TRUE(r.ok) << r.error;
    const auto& c = r.script.commands;
    // Stops the test on a wrong count, because the indexing below relies on 17 entries.
    ASSERT_EQ(c.size(), 17u);
    const Op ops[] = {Op::Wait,
                      Op::Tap,
                      Op::TapOn,
                      Op::Drag,
                      Op::Pinch,
                      Op::Down,
                      Op::Move,
                      Op::Up,
                      Op::HostConfirm,
                      Op::HostVideo,
                      Op::HostInterstitial,
                      Op::Expect,
                      Op::Shot,
                      Op::Dump,
                      Op::Draw,
                      Op::Memory,
                      Op::Quit};
    for (size_t i = 0; i < std::size(ops); ++i) EXPECT_EQ(c[i].op, ops[i]) << i;
    EXPECT_EQ(c[0].line, 2);
    EXPECT_FLOAT_EQ(c[0].numbers[0], 1.5f);
    EXPECT_EQ(c[1].numbers, (std::vector<float>{10, 20}));
    // After the numbers of a tap, # starts a comment, but here it belongs to the text.
    EXPECT_EQ(c[2].text, "スタート ボタン #1");  // text is taken whole
    EXPECT_EQ(c[2].line, 5);
    // For down, move and up the first number is the finger, so "down 2 1 1" is finger 2 at (1, 1).
    EXPECT_EQ(c[5].finger, 2);
    // The host answers share one flag: "confirm yes" sets it, "video failed" clears it.
    EXPECT_TRUE(c[8].yes);
    EXPECT_FALSE(c[9].yes);
    EXPECT_EQ(c[12].text, "shots/a b.png");
    EXPECT_EQ(c[15].text, "after stage 2");
    EXPECT_TRUE(ScriptDriver::parse("").ok);
    EXPECT_TRUE(ScriptDriver::parse("# nothing\n\n").ok);
}

TEST(ScriptParseTest, BadLinesAreReportedWithTheirNumber) {
    struct Case {
        const char* script;
        int line;
        const char* fragment;
    };
    const Case cases[] = {
        {"wait 1\ntapp 1 2", 2, "unknown command \"tapp\""},
        {"tap 1", 1, "expected tap X Y"},
        {"tap 1 2 3", 1, "expected tap X Y"},
        {"tap x 2", 1, "\"x\" is not a number"},
        {"wait nan", 1, "not a number"},
        {"wait inf", 1, "not a number"},
        {"wait -1", 1, "0 to 3600"},
        {"wait 1e9", 1, "0 to 3600"},
        {"\n\ntap-on", 3, "needs the text"},
        {"expect   ", 1, "needs the text"},
        {"shot", 1, "needs a file"},
        {"down 1.5 0 0", 1, "whole number"},
        {"up 100 0 0", 1, "whole number"},
        {"tap 1e7 0", 1, "out of range"},
        {"pinch 0 0 -5 10 1", 1, "negative"},
        {"drag 0 0 1 1 999", 1, "0 to 60"},
        {"host confirm maybe", 1, "host confirm yes|no"},
        {"host", 1, "host confirm yes|no"},
        {"quit now", 1, "expected quit"},
        {"TAP 1 2", 1, "unknown command"},
    };
    for (const Case& c : cases) {
        const auto r = ScriptDriver::parse(c.script);
        EXPECT_FALSE(r.ok) << c.script;
        EXPECT_EQ(r.errorLine, c.line) << c.script;
        EXPECT_NE(r.error.find("line " + std::to_string(c.line) + ": "), std::string::npos)
            << r.error;
        EXPECT_NE(r.error.find(c.fragment), std::string::npos) << c.script << " → " << r.error;
        // Parsing is all or nothing: in the first case "wait 1" is valid, yet it is not returned,
        // so a script with an error cannot be half played.
        EXPECT_TRUE(r.script.commands.empty());
    }
    EXPECT_FALSE(ScriptDriver::parse("wait 1\n" + std::string(5000, 'x')).ok);
}

// A scene with one named, swallowing "button" at (100, 100)-(300, 200) and one counter below it.
class ScriptRunTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the engine exists before the
    // scene and button are created and outlives them.
    qm::testing::TestEngine engine;
    qm::ScenePtr scene = qm::Scene::create();
    qm::NodePtr button = qm::Node::create();
    int pressed = 0;

    void SetUp() override {
        button->setName("ok_button");
        button->setContentSize(qm::Size(200, 100));
        button->setPosition(100, 100);
        scene->addChild(button);
        auto listener = qm::TouchListener::create();
        listener->setSwallowTouches(true);
        // Returning false leaves the touch unclaimed, so its end is not counted in pressed.
        listener->onTouchBegan = [this](const qm::Touch& t) {
            return button->getBoundingBox().containsPoint(t.location);
        };
        listener->onTouchEnded = [this](const qm::Touch&) { ++pressed; };
        qm::Engine::get().events().addTouchListener(listener, button.get());
        qm::testing::Harness::runScene(scene);
    }

    // With services left empty, wait runs on the engine's virtual clock, while the host and
    // picture commands fail.
    ScriptDriver::Outcome play(const std::string& source, ScriptDriver::Services services = {}) {
        const auto parsed = ScriptDriver::parse(source);
        EXPECT_TRUE(parsed.ok) << parsed.error;
        return ScriptDriver(std::move(services)).run(parsed.script);
    }
};

TEST_F(ScriptRunTest, TapOnFindsTheNodeAndTimeMovesOnTheVirtualClock) {
    const double start = qm::Engine::get().director().getTime();
    const auto outcome = play("expect ok_button\ntap-on ok_button\nwait 1\ntap 5 5\ntap 150 150");
    EXPECT_TRUE(outcome.ok) << outcome.message;
    // The tap-on and the tap at (150, 150) land on the button; (5, 5) lies outside its box.
    EXPECT_EQ(pressed, 2);
    // The wait takes 1 s, and the remaining 0.15 s works out as 0.05 s for each of the three taps.
    EXPECT_NEAR(qm::Engine::get().director().getTime() - start, 1.15, 1e-6);
}

TEST_F(ScriptRunTest, FirstFailureStopsTheRunAndNamesItsLine) {
    const auto outcome = play("tap-on ok_button\nexpect 見つからない\ntap-on ok_button");
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.line, 2);
    // The message is built from the line number, the command as written and the reason, in that
    // order.
    EXPECT_EQ(outcome.message,
              "line 2: expect 見つからない: nothing visible matches \"見つからない\"");
    // Only the first tap-on ran; the one after the failed expect was never reached.
    EXPECT_EQ(pressed, 1);

    button->setVisible(false);  // hidden nodes are not there for a finger
    EXPECT_FALSE(play("tap-on ok_button").ok);

    // Without the desktop host or graphics the commands say so instead of passing.
    for (const char* line : {"host confirm yes", "host video watched", "host interstitial close",
                             "shot x.png", "draw"}) {
        const auto o = play(line);
        EXPECT_FALSE(o.ok) << line;
        EXPECT_NE(o.message.find("line 1: "), std::string::npos) << o.message;
    }
    ScriptDriver::Services host;
    // A callback that returns false makes the command fail with its own reason, distinct from
    // having no callback at all.
    host.hostConfirm = [](bool) { return false; };  // a host with no dialog open
    EXPECT_NE(play("host confirm no", host).message.find("no confirmation dialog is open"),
              std::string::npos);
}

TEST_F(ScriptRunTest, QuitEndsTheRunAndAClosedWindowToo) {
    int waited = 0;
    ScriptDriver::Services services;
    // The first wait returns true (1 < 2) and the second false (2 < 2 fails), which stands for the
    // window closing. The run then ends as a quit with ok still true, and the tap-on is not
    // played.
    services.wait = [&](double) { return ++waited < 2; };
    auto outcome = play("wait 1\nwait 1\ntap-on ok_button", services);
    EXPECT_TRUE(outcome.ok);
    EXPECT_TRUE(outcome.quit);
    EXPECT_EQ(pressed, 0);
    outcome = play("quit\ntap-on ok_button");
    EXPECT_TRUE(outcome.quit);
    EXPECT_EQ(pressed, 0);
}

TEST_F(ScriptRunTest, DumpWritesTheTreeAndTheOverlayAsJson) {
    auto label = qm::Node::create();
    // Quotes and a line break are only legal in a JSON string when escaped, so reading this name
    // back unchanged checks the escaping.
    label->setName("名前 \"引用\"\n改行");
    label->setVisible(false);
    button->addChild(label);
    // A label is one entry with its text, also while its letters are faded one by one.
    auto words = qm::Label::create("あい", "fonts/ipag.ttf", 20);
    // A fully transparent first letter must not drop out of the dumped text or turn the letters
    // into child entries.
    words->getLetter(0)->setOpacity(0);
    button->addChild(words);
    auto dialog = qm::Node::create();
    dialog->setName("host_dialog");
    qm::Engine::get().director().overlay()->addChild(dialog);

    // Nothing here creates the "out" folder; the dump has to make it for the file to be readable
    // below.
    const std::string path = engine.writableDir() + "out/tree.json";
    const auto outcome = play("dump " + path);
    ASSERT_TRUE(outcome.ok) << outcome.message;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    // Has to stop the test on a parse error, since the lookups below need a complete document.
    ASSERT_FALSE(doc.Parse(text.str().c_str()).HasParseError()) << text.str();

    const auto& buttonJson = doc["scene"]["children"][0];
    EXPECT_STREQ(buttonJson["name"].GetString(), "ok_button");
    EXPECT_STREQ(buttonJson["type"].GetString(), "Node");
    EXPECT_TRUE(buttonJson["visible"].GetBool());
    EXPECT_FALSE(buttonJson.HasMember("enabled"));  // not a button kind of node
    const auto& box = buttonJson["box"];
    EXPECT_EQ(box[0].GetDouble(), 100);
    // The fourth entry is the height, 200 - 100 = 100; the top edge would be 200.
    EXPECT_EQ(box[3].GetDouble(), 100);
    const auto& labelJson = buttonJson["children"][0];
    EXPECT_STREQ(labelJson["name"].GetString(), "名前 \"引用\"\n改行");
    EXPECT_FALSE(labelJson["visible"].GetBool());
    const auto& textJson = buttonJson["children"][1];
    EXPECT_STREQ(textJson["type"].GetString(), "Label");
    EXPECT_STREQ(textJson["text"].GetString(), "あい");
    EXPECT_EQ(textJson["children"].Size(), 0u);
    EXPECT_STREQ(doc["overlay"]["children"][0]["name"].GetString(), "host_dialog");
    // Not the game's: the scene's tree does not contain it.
    EXPECT_EQ(text.str().find("host_dialog"), text.str().rfind("host_dialog"));

    EXPECT_EQ(NodeDump::quote("a\x01\xff"), "\"a\\u0001\\ufffd\"");
}

}  // namespace
