// Shared set-up for the start-up and menu tests: a graphics test engine, fresh singletons, a
// stage document made to measure, an HTTP client the test answers, and a stand-in play scene.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/StageManager.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/Engine.hpp"
#include "engine/nodes/Layer.hpp"
#include "engine/platform/HttpClient.hpp"
#include "engine/platform/SilentAudio.hpp"
#include "engine/testing/Harness.hpp"
#include "engine/testing/NodeQuery.hpp"
#include "engine/testing/RecordingHost.hpp"
#include "engine/testing/TestEngine.hpp"
#include "tests/support/GameTestState.hpp"

namespace menutest {

// Requests wait until the test answers them; like a real client, the answer reaches the game
// on the next frame.
class FakeHttp : public qm::HttpClient {
public:
    struct Request {
        std::string url;
        Callback callback;
    };
    void get(const std::string& url, Callback callback) override {
        requests.push_back({url, std::move(callback)});
    }
    // Answers the oldest open request.
    void answer(bool ok, std::string body = {}) {
        ASSERT_LT(answered, requests.size()) << "no request is waiting";
        qm::HttpResponse response;
        response.succeeded = ok;
        response.status = ok ? 200 : 0;
        response.body = std::move(body);
        response.error = ok ? "" : "unreachable";
        auto callback = requests[answered++].callback;
        qm::Engine::get().scheduler().runOnGameThread([callback, response] { callback(response); });
    }
    std::vector<Request> requests;
    std::size_t answered = 0;
};

struct StageSpec {
    int group = 0;
    int sections = 1;
    std::string illust = "illust.png";
    std::string questionImage = "question.png";
};

// Stage ids are the stages' positions and sections are numbered from 1, as the game expects.
inline std::string makeDocument(const std::vector<StageSpec>& stages, int cpeStageId = 0) {
    std::string doc =
        R"({"status_android":{"share_link":"https://example.invalid/app","cpe_stage_id":)" +
        std::to_string(cpeStageId) + R"(},"data":[)";
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const auto& s = stages[i];
        if (i) doc += ",";
        doc += R"({"stageId":)" + std::to_string(i) + R"(,"stageName":"第)" + std::to_string(i) +
               R"(話","illust":")" + s.illust + R"(","group":)" + std::to_string(s.group) +
               R"(,"section":[)";
        for (int k = 1; k <= s.sections; ++k) {
            if (k > 1) doc += ",";
            doc += R"({"sectionId":)" + std::to_string(k) +
                   R"(,"answer":"a","top_script":"","question_image":")" + s.questionImage +
                   R"(","question":"q","hint":"","end_script":"","answer_image":""})";
        }
        doc += "]}";
    }
    return doc + "]}";
}

class MenuTest : public ::testing::Test {
protected:
    explicit MenuTest(bool addSearchPaths = true) {
        GameTestState::reset();
        auto http = std::make_unique<FakeHttp>();
        http_ = http.get();
        te_.engine().setHttp(std::move(http));
        if (addSearchPaths) {
            // What the launch adds; tests that start a screen directly need them too.
            for (const char* path : {"sound", "data", "particle", "localizable"})
                te_.engine().files().addSearchPath(path);
        }
        // The play scene is another screen's business: record where it would open instead.
        GameTestState::replacePlayScene([this](int stageId, int sectionId) {
            playsOpened.emplace_back(stageId, sectionId);
            auto scene = qm::Scene::create();
            scene->setName("play_stand_in");
            scene->addChild(qm::Layer::create(), 0, "main_layer");
            return scene;
        });
    }
    ~MenuTest() override {
        te_.engine().director().end();
        GameTestState::reset();
    }

    void loadStages(const std::vector<StageSpec>& stages) {
        StageManager::getInstance()->initStageDataFromText(makeDocument(stages));
    }
    void setStatus(int stageId, int sectionId, StageManager::StageStatus status) {
        StageManager::getInstance()->setSectionStatus(stageId, sectionId, status);
    }
    int status(int stageId, int sectionId) {
        return StageManager::getInstance()->getSectionStatus(stageId, sectionId);
    }

    qm::Director& director() { return te_.engine().director(); }
    qm::Node* scene() { return qm::testing::NodeQuery::scene(); }
    qm::Node* mainLayer() { return scene() ? scene()->getChildByName("main_layer") : nullptr; }
    std::string mainClass() { return mainLayer() ? mainLayer()->className() : std::string(); }
    qm::SilentAudio& audio() { return static_cast<qm::SilentAudio&>(te_.engine().audio()); }
    int plays(const std::string& file) {
        int n = 0;
        for (const auto& call : audio().calls)
            if (call.rfind("play:", 0) == 0 && call.find(file) != std::string::npos) ++n;
        return n;
    }
    int hostCalls(const std::string& name) { return te_.host()->count(name); }
    // The string arguments the host got for `name`, in call order.
    std::vector<std::string> hostStrings(const std::string& name) {
        return te_.host()->firstStrings(name);
    }
    // Centre of a node on the screen.
    static qm::Vec2 centreOf(const qm::Node* node) {
        const auto box = node->getWorldBoundingBox();
        return {box.midX(), box.midY()};
    }

    qm::testing::TestEngine te_{GameTestState::withGraphics()};
    FakeHttp* http_ = nullptr;
    std::vector<std::pair<int, int>> playsOpened;
};

}  // namespace menutest
