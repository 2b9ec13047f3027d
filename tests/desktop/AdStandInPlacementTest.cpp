// The desktop's ad stand-ins sit where the phone shows its ads and leave the buttons of the
// layer they come with uncovered, as the phone's ads do.
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "desktop/DesktopHost.hpp"
#include "desktop/RectanglePlaceholders.hpp"
#include "engine/core/Director.hpp"
#include "engine/nodes/Scene.hpp"
#include "engine/testing/NodeQuery.hpp"
#include "engine/testing/TestEngine.hpp"
#include "host/NativeManager.hpp"
#include "host/VelaFiveManager.hpp"
#include "layers/ClearLayer.hpp"
#include "layers/MissLayer.hpp"
#include "layers/RetryLayer.hpp"
#include "play/ConfigLayer.hpp"
#include "play/HintDialogLayer.hpp"
#include "util/Localize.hpp"

using qm::testing::NodeQuery;

namespace {

bool overlaps(const qm::Rect& a, const qm::Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

}  // namespace

TEST(AdStandInPlacement, RectanglesLeaveTheButtonsOfTheirLayerUncovered) {
    // Set before the engine starts, so that SDL needs no display or sound device. The final 0
    // keeps a value already present in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Localize::resetForTesting();
    qm::testing::TestEngineOptions options;
    options.graphics = true;  // the buttons need their image sizes
    options.recordingHost = false;
    qm::testing::TestEngine engine(options);
    auto host = DesktopHost::install({});
    qm::Director& director = engine.engine().director();
    director.setFrameSize(640, 1136);

    struct Case {
        const char* what;
        NativeManager::RectanglePlace place;
        std::function<qm::NodePtr()> make;
    };
    const std::vector<Case> cases = {
        {"miss", NativeManager::Result, [] { return MissLayer::create(0); }},
        {"clear", NativeManager::Result, [] { return ClearLayer::create(1); }},
        {"retry", NativeManager::Retry, [] { return RetryLayer::create(0); }},
        {"retry, second series", NativeManager::Retry, [] { return RetryLayer::create(1); }},
        {"hint offer", NativeManager::Hint, [] { return HintDialogLayer::create(0); }},
        {"settings", NativeManager::Config, [] { return ConfigLayer::create(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto scene = qm::Scene::create();
        qm::NodePtr layer = c.make();
        ASSERT_NE(layer, nullptr);
        // Half of the 640 by 1136 frame, which is the middle of the screen.
        layer->setPosition(320, 568);
        scene->addChild(layer);
        // The first case has no running scene to replace, so it starts the director; later cases
        // swap their scene in.
        if (director.getRunningScene())
            director.replaceScene(scene);
        else
            director.runWithScene(scene);
        // Wrapping the type name in a string compares its text; comparing two char pointers would
        // compare addresses.
        const auto buttons = NodeQuery::findAll(
            layer.get(), [](qm::Node* n) { return std::string(n->typeName()) == "ImageButton"; });
        // Without a button the overlap loops would check nothing and still pass.
        ASSERT_FALSE(buttons.empty());

        // The host's own rectangle, 20 above the bottom, and a Five rectangle.
        auto ads = RectanglePlaceholders::create(StandInTexts::japanese());
        ads->show("AdMob", c.place, 20);
        director.overlay()->addChild(ads);
        VelaFiveManager::showFIVERectangle(c.place);
        qm::Node* five = NodeQuery::findByName(director.overlay(), "host_five_rectangle");
        ASSERT_NE(five, nullptr);
        const std::vector<qm::Node*> standIns = {ads->getChildren().back().get(), five};

        for (qm::Node* standIn : standIns)
            for (qm::Node* button : buttons)
                EXPECT_FALSE(
                    overlaps(standIn->getWorldBoundingBox(), button->getWorldBoundingBox()))
                    << standIn->getName() << " covers " << button->imagePath();
        VelaFiveManager::hideFIVERectangle();
        ads->removeFromParent();
    }
    // The host goes first, while the engine it was installed on still exists; the engine ends with
    // the scope.
    host.reset();
    Localize::resetForTesting();
}
