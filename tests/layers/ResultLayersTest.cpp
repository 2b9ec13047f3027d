// The miss, clear and retry screens: their sound, button places and reports, and that nothing
// below them sees a touch.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/input/EventDispatcher.hpp"
#include "engine/input/TouchListener.hpp"
#include "engine/nodes/ImageButton.hpp"
#include "engine/nodes/Scene.hpp"
#include "engine/nodes/Sprite.hpp"
#include "host/NativeManager.hpp"
#include "layers/ClearLayer.hpp"
#include "layers/MissLayer.hpp"
#include "layers/RetryLayer.hpp"
#include "tests/play/PlayFixture.hpp"

using namespace playtest;
using qm::Vec2;
using qm::testing::Harness;
using qm::testing::NodeQuery;

namespace {

class ResultLayersTest : public PlayTest {
protected:
    // A scene whose bottom node claims every touch it is offered, and `layer` over it at the
    // scene's centre, as the play scene places its result layers.
    void show(const qm::NodePtr& layer) { showOverTouchCounter(layer, touchesBelow); }
    qm::Node* button(const std::string& image) {
        return NodeQuery::findTopmostVisible(scene(), image);
    }
    // The place of every rectangle hide the host was asked for.
    std::vector<int> hiddenPlaces() {
        std::vector<int> places;
        for (const auto& call : host()->calls())
            if (call.name == "hideRectangle") places.push_back(std::get<int>(call.args[0]));
        return places;
    }
    int touchesBelow = 0;
};

struct ResultCase {
    const char* name;
    std::function<std::shared_ptr<qm::Layer>(int group, std::function<void()> next)> make;
    const char* sound;
    const char* background;
    const char* button;
    float gap;
};

const ResultCase kResultCases[] = {
    {"miss",
     [](int group, std::function<void()> next) {
         auto layer = MissLayer::create(group);
         layer->nextCallback = std::move(next);
         return std::shared_ptr<qm::Layer>(layer);
     },
     "incorrect_answer.mp3", "image/1/result/miss/bg.png", "image/1/result/miss/btn_next.png", 10},
    {"clear",
     [](int group, std::function<void()> next) {
         auto layer = ClearLayer::create(group);
         layer->nextCallback = std::move(next);
         return std::shared_ptr<qm::Layer>(layer);
     },
     "correct_answer.mp3", "image/1/result/clear/bg.png", "image/1/result/clear/btn_next.png", 20},
};

TEST_F(ResultLayersTest, MissAndClearPlayTheirSoundBlockTouchesAndReportAfterHidingTheAd) {
    for (const auto& c : kResultCases) {
        SCOPED_TRACE(c.name);
        audio().calls.clear();
        host()->clear();
        int reports = 0;
        bool adHiddenFirst = false;
        auto layer = c.make(1, [&] {
            ++reports;
            adHiddenFirst = hostCalls("hideRectangle") == 1;
        });
        ASSERT_NE(layer, nullptr);
        // The verdict's sound belongs to the moment the layer is made, not to it showing.
        EXPECT_EQ(plays(c.sound), 1);
        show(layer);
        EXPECT_EQ(plays(c.sound), 1);

        auto* bg = NodeQuery::findTopmostVisible(scene(), c.background);
        auto* next = button(c.button);
        ASSERT_NE(bg, nullptr);
        ASSERT_NE(next, nullptr);
        const auto bgSize = bg->getContentSize();
        EXPECT_EQ(next->getParent(), bg);
        EXPECT_FLOAT_EQ(next->getPositionY(),
                        bgSize.height / 2 + next->getContentSize().height / 2 + c.gap);
        EXPECT_FLOAT_EQ(next->getPositionX(), bgSize.width / 2);

        // Anywhere but the button: nothing happens, and nothing below hears of it.
        touchesBelow = 0;
        Harness::tap(Vec2(320, 150));
        EXPECT_EQ(touchesBelow, 0);
        EXPECT_EQ(reports, 0);

        ASSERT_TRUE(Harness::tapOn(c.button));
        EXPECT_EQ(reports, 1);
        EXPECT_TRUE(adHiddenFirst);
        EXPECT_EQ(hiddenPlaces(), std::vector<int>{NativeManager::Result});
        EXPECT_EQ(plays("tap.mp3"), 1);
        // It stays for its owner to take away, and reports every press.
        EXPECT_NE(layer->getParent(), nullptr);
        ASSERT_TRUE(Harness::tapOn(c.button));
        EXPECT_EQ(reports, 2);
        EXPECT_EQ(touchesBelow, 0);
    }
}

TEST_F(ResultLayersTest, OwnerMayRemoveTheResultLayerFromItsCallback) {
    std::shared_ptr<MissLayer> layer = MissLayer::create(0);
    MissLayer* raw = layer.get();
    layer->nextCallback = [raw] { raw->removeFromParent(); };
    show(layer);
    layer.reset();  // the tree holds the only reference now
    ASSERT_TRUE(Harness::tapOn("result/miss/btn_next.png"));
    EXPECT_EQ(NodeQuery::findByClass(scene(), "MissLayer"), nullptr);
}

TEST_F(ResultLayersTest, RetryButtonsSitUnderAgainSideBySideAndReport) {
    auto layer = RetryLayer::create(0);
    ASSERT_NE(layer, nullptr);
    std::vector<std::string> reports;
    layer->againCallback = [&] {
        // The layer goes only after the callback has run.
        reports.push_back(layer->getParent() ? "again (still shown)" : "again (gone)");
    };
    layer->listCallback = [&] { reports.push_back("list"); };
    layer->answerCallback = [&] { reports.push_back("answer"); };
    show(layer);
    EXPECT_EQ(plays("tap.mp3"), 0);

    auto* bg = NodeQuery::findTopmostVisible(scene(), "result/retry/bg.png");
    auto* again = button("result/retry/btn_again.png");
    auto* list = button("result/retry/btn_list.png");
    auto* answer = button("result/retry/btn_answer.png");
    ASSERT_TRUE(bg && again && list && answer);
    const auto bgSize = bg->getContentSize();
    const auto againSize = again->getContentSize();
    EXPECT_FLOAT_EQ(again->getPositionX(), bgSize.width / 2);
    EXPECT_FLOAT_EQ(again->getPositionY(), bgSize.height - againSize.height / 2 - 370);
    const float rowY =
        again->getPositionY() - againSize.height / 2 - list->getContentSize().height / 2 - 5;
    EXPECT_FLOAT_EQ(list->getPositionY(), rowY);
    EXPECT_FLOAT_EQ(answer->getPositionY(), rowY);
    // 20 apart, either side of the middle.
    EXPECT_FLOAT_EQ(answer->getBoundingBox().minX() - list->getBoundingBox().maxX(), 20);

    Harness::tap(Vec2(30, 30));
    EXPECT_EQ(touchesBelow, 0);
    EXPECT_TRUE(reports.empty());

    ASSERT_TRUE(Harness::tapOn("result/retry/btn_list.png"));
    ASSERT_TRUE(Harness::tapOn("result/retry/btn_answer.png"));
    ASSERT_TRUE(Harness::tapOn("result/retry/btn_answer.png"));
    EXPECT_NE(layer->getParent(), nullptr);
    ASSERT_TRUE(Harness::tapOn("result/retry/btn_again.png"));
    EXPECT_EQ(reports,
              (std::vector<std::string>{"list", "answer", "answer", "again (still shown)"}));
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_EQ(plays("tap.mp3"), 4);
}

}  // namespace
