// Shared set-up for the play scene and play layer tests: a graphics test engine, a host that
// counts characters, a small stage document saved as "data.json", pictures of known sizes, and
// helpers to start the play scene at a stage and section.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/AppInfo.hpp"
#include "content/StageManager.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/input/TouchListener.hpp"
#include "engine/nodes/Scene.hpp"
#include "engine/platform/SilentAudio.hpp"
#include "engine/testing/Harness.hpp"
#include "engine/testing/NodeQuery.hpp"
#include "engine/testing/RecordingHost.hpp"
#include "engine/testing/TestEngine.hpp"
#include "engine/text/Label.hpp"
#include "engine/text/Utf8.hpp"
#include "play/Play.hpp"
#include "tests/support/GameTestState.hpp"
#include "util/JsonString.hpp"

namespace playtest {

// Records like the RecordingHost, and counts characters in code points as the phone's host
// does, so the typewriter and the pages work as on a device.
class CodePointHost : public qm::RecordingHost {
public:
    std::optional<qm::HostValue> invoke(const std::string& classPath, const std::string& name,
                                        const std::string& signature,
                                        const std::vector<qm::HostValue>& args) override {
        auto result = RecordingHost::invoke(classPath, name, signature, args);
        if (!result || !countsCharacters || args.empty()) return result;
        const auto* text = std::get_if<std::string>(&args[0]);
        if (!text) return result;
        if (name == "getStringLength")
            return qm::HostValue(static_cast<int>(qm::Utf8::count(*text)));
        if (name == "strSubstring" && args.size() >= 3)
            return qm::HostValue(std::string(
                qm::Utf8::slice(*text, std::get<int>(args[1]), std::get<int>(args[2]))));
        return result;
    }
    // Off: the two text methods answer like the recording host (0 and "").
    bool countsCharacters = true;
};

// The document for these stages, written the way the server writes it (y counted down).
inline std::string makeDocument(const std::vector<StageManager::StageData>& stages) {
    std::string doc = R"({"status_android":{},"data":[)";
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const auto& s = stages[i];
        if (i) doc += ",";
        doc += R"({"stageId":)" + std::to_string(s.stageId) + R"(,"stageName":)" +
               JsonString::quote(s.stageName) + R"(,"illust":)" + JsonString::quote(s.illust) +
               R"(,"group":)" + std::to_string(s.group) + R"(,"section":[)";
        for (std::size_t k = 0; k < s.sections.size(); ++k) {
            const auto& c = s.sections[k];
            if (k) doc += ",";
            doc += R"({"sectionId":)" + std::to_string(c.sectionId) + R"(,"top_script":)" +
                   JsonString::quote(c.topScript) + R"(,"question_image":)" +
                   JsonString::quote(c.questionImage) + R"(,"question":)" +
                   JsonString::quote(c.question) + R"(,"hint":)" + JsonString::quote(c.hint) +
                   R"(,"answer":)" + JsonString::quote(c.answer.empty() ? "a" : c.answer) +
                   R"(,"end_script":)" + JsonString::quote(c.endScript) + R"(,"answer_image":)" +
                   JsonString::quote(c.answerImage) + R"(,"trigger":)" + std::to_string(c.trigger) +
                   R"(,"answer_x":)" + std::to_string(static_cast<int>(c.answerPosition.x)) +
                   R"(,"answer_y":)" + std::to_string(800 - static_cast<int>(c.answerPosition.y)) +
                   R"(,"answer_w":)" + std::to_string(static_cast<int>(c.answerSize.width)) +
                   R"(,"answer_h":)" + std::to_string(static_cast<int>(c.answerSize.height)) +
                   R"(,"correct_id":)" + std::to_string(c.correctId) + R"(,"choice":[)";
            for (std::size_t j = 0; j < c.choices.size(); ++j) {
                if (j) doc += ",";
                doc += R"({"choice_id":)" + std::to_string(c.choices[j].choiceId) +
                       R"(,"choice_name":)" + JsonString::quote(c.choices[j].choiceName) + "}";
            }
            doc += "]}";
        }
        doc += "]}";
    }
    return doc + "]}";
}

// A tap section with an answer area centred at (x, y) (y up) of size w × h.
inline StageManager::SectionData tapSection(int sectionId, float x = 300, float y = 400,
                                            float w = 100, float h = 100) {
    StageManager::SectionData s;
    s.sectionId = sectionId;
    s.question = "どこ？";
    s.answer = "a";
    s.answerPosition = qm::Vec2(x, y);
    s.answerSize = qm::Size(w, h);
    return s;
}

// A choice section with the given choice names, numbered by `ids`.
inline StageManager::SectionData choiceSection(int sectionId, std::vector<std::string> names,
                                               int correctId, std::vector<int> ids = {}) {
    StageManager::SectionData s;
    s.sectionId = sectionId;
    s.question = "どれ？";
    s.answer = "a";
    s.trigger = 1;
    s.correctId = correctId;
    for (std::size_t i = 0; i < names.size(); ++i)
        s.choices.push_back({i < ids.size() ? ids[i] : static_cast<int>(i + 1), names[i]});
    return s;
}

inline StageManager::StageData stage(int stageId, int group,
                                     std::vector<StageManager::SectionData> sections,
                                     std::string illust = "pic600x800.png") {
    StageManager::StageData s;
    s.stageId = stageId;
    s.stageName = "第" + std::to_string(stageId) + "話";
    s.illust = std::move(illust);
    s.group = group;
    for (auto& section : sections) section.stageId = stageId;
    s.sections = std::move(sections);
    return s;
}

class PlayTest : public ::testing::Test {
protected:
    PlayTest() {
        GameTestState::reset();
        host_ = std::make_shared<CodePointHost>();
        te_.engine().host().setBackend(host_);
        for (const char* path : {"sound", "data", "particle", "localizable"})
            te_.engine().files().addSearchPath(path);
        // Pictures of known sizes live in a scratch folder searched after the assets.
        namespace fs = std::filesystem;
        pictures_ = te_.writableDir() + "pictures/";
        fs::create_directories(pictures_);
        te_.engine().files().addSearchPath(pictures_);
        writeImage("image/0/illust/pic600x800.png", 600, 800);
        writeImage("image/0/illust/pic300x400.png", 300, 400);
        writeImage("image/1/illust/pic600x800.png", 600, 800);
    }
    ~PlayTest() override {
        te_.engine().director().end();
        GameTestState::reset();
    }

    // Saves the document as the stage data file and loads it, as the launch does.
    void loadStages(const std::vector<StageManager::StageData>& stages) {
        ASSERT_TRUE(
            qm::Files::writeAtomically(te_.writableDir() + "data.json", makeDocument(stages)));
        StageManager::getInstance()->initialize();
        ASSERT_EQ(StageManager::getInstance()->stageList.size(), stages.size());
    }

    // A plain image of that size (a BMP; the image loader reads it whatever the name says).
    void writeImage(const std::string& relative, int width, int height) {
        const std::string path = pictures_ + relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        const int rowBytes = (width * 3 + 3) & ~3;
        const std::uint32_t dataSize = static_cast<std::uint32_t>(rowBytes * height);
        std::string bmp(54, '\0');
        auto put32 = [&](std::size_t at, std::uint32_t v) {
            for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        };
        bmp[0] = 'B';
        bmp[1] = 'M';
        put32(2, 54 + dataSize);
        put32(10, 54);
        put32(14, 40);
        put32(18, static_cast<std::uint32_t>(width));
        put32(22, static_cast<std::uint32_t>(height));
        bmp[26] = 1;
        bmp[28] = 24;
        put32(34, dataSize);
        bmp += std::string(dataSize, static_cast<char>(0xC0));
        std::ofstream(path, std::ios::binary) << bmp;
    }

    // Runs a fresh scene with `layer` at its centre, as the play scene places its panels, and
    // lets a frame pass.
    static void showCentred(const qm::NodePtr& layer) {
        auto scene = qm::Scene::create();
        layer->setPosition(320, 568);
        scene->addChild(layer);
        qm::testing::Harness::runScene(scene);
        qm::testing::Harness::step();
    }

    // Runs the play scene at that section and lets it settle for a frame.
    Play* startPlay(int stageId, int sectionId) {
        qm::testing::Harness::runScene(Play::createScene(stageId, sectionId));
        qm::testing::Harness::step();
        return play();
    }
    Play* play() {
        auto* scene = qm::testing::NodeQuery::scene();
        return scene ? dynamic_cast<Play*>(scene->getChildByName("main_layer")) : nullptr;
    }

    qm::Director& director() { return te_.engine().director(); }
    qm::Node* scene() { return qm::testing::NodeQuery::scene(); }
    CodePointHost* host() { return host_.get(); }
    qm::SilentAudio& audio() { return static_cast<qm::SilentAudio&>(te_.engine().audio()); }
    // How often an effect file was played ("tap.mp3" does not count "play_tap.mp3").
    int plays(const std::string& file) {
        int n = 0;
        for (const auto& call : audio().calls) {
            if (call.rfind("play:", 0) != 0 || call.size() < file.size() + 1) continue;
            const std::size_t at = call.size() - file.size();
            n += call.compare(at, file.size(), file) == 0 &&
                 (call[at - 1] == '/' || call[at - 1] == ':');
        }
        return n;
    }
    int hostCalls(const std::string& name) { return host_->count(name); }
    // The first string argument of every call of `name`, in call order.
    std::vector<std::string> hostStrings(const std::string& name) {
        return host_->firstStrings(name);
    }
    static qm::Vec2 centreOf(const qm::Node* node) {
        const auto box = node->getWorldBoundingBox();
        return {box.midX(), box.midY()};
    }

    qm::testing::TestEngine te_{GameTestState::withGraphics()};
    std::shared_ptr<CodePointHost> host_;
    std::string pictures_;
};

// --- helpers added by other play tests go below, each in its own marked block ---

// --- the play scene's flow and offers tests ---

// AdMob everywhere, so every rectangle show and hide reaches the host by its name.
inline void rectanglesThroughAdMob() {
    auto* info = AppInfo::getInstance();
    info->rectangleOn = true;
    info->adIdPool.rebuild(1, 0, 0);
    info->trapIdPool.rebuild(1, 0, 0);
}
// Taps the top-most button drawn from that image, and lets a frame pass.
inline void press(const std::string& image) {
    ASSERT_TRUE(qm::testing::Harness::tapOn(image)) << image;
    qm::testing::Harness::step();
}
// How many nodes of that class the running scene holds.
inline int count(const std::string& className) {
    return static_cast<int>(
        qm::testing::NodeQuery::findAll(qm::testing::NodeQuery::scene(), [&](qm::Node* n) {
            return n->className() == className;
        }).size());
}
// The host's answer as the phone sends it: queued, dispatched on the next frame, and the
// steps it defers run on the frame after.
inline void hostAnswers(void (*callback)()) {
    callback();
    qm::testing::Harness::step();
    qm::testing::Harness::step();
}

// --- layers over a touch counter (the hint and result layer tests) ---

// Runs a fresh scene whose bottom node claims every touch it is offered and counts it in
// `touchesBelow`, with `layer` over it at the scene's centre as the play scene places its
// panels, and lets a frame pass.
inline void showOverTouchCounter(const qm::NodePtr& layer, int& touchesBelow) {
    auto scene = qm::Scene::create();
    auto below = qm::Node::create();
    below->setContentSize(scene->getContentSize());
    auto listener = qm::TouchListener::create();
    listener->onTouchBegan = [&touchesBelow](const qm::Touch&) {
        ++touchesBelow;
        return true;
    };
    qm::Engine::get().events().addTouchListener(listener, below.get());
    scene->addChild(below);
    layer->setPosition(320, 568);
    scene->addChild(layer);
    qm::testing::Harness::runScene(scene);
    qm::testing::Harness::step();
}

}  // namespace playtest
