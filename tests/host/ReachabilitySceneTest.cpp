// Scene layers check the network when they enter, and again when asked.
#include <gtest/gtest.h>

#include "engine/core/Director.hpp"
#include "engine/nodes/Scene.hpp"
#include "host/HostClasses.hpp"
#include "host/ReachabilityScene.hpp"
#include "tests/host/HostFixture.hpp"

using ReachabilitySceneTest = HostFixture;

// A layer is put into a scene that the director then runs, and by the time it is running exactly
// one check must have reached the host. Asking the layer directly afterwards adds a second one, so
// an earlier check does not suppress a later one.
TEST_F(ReachabilitySceneTest, EnteringAndSettingUpEachRunOneCheck) {
    auto scene = qm::Scene::create();
    auto layer = std::make_shared<ReachabilityScene>();
    ASSERT_TRUE(layer->init());
    scene->addChild(layer);
    engine().director().runWithScene(scene);
    ASSERT_TRUE(layer->isRunning());
    ASSERT_EQ(host()->calls().size(), 1u);
    EXPECT_EQ(host()->calls()[0].classPath, kReachabilityClass);
    EXPECT_EQ(host()->calls()[0].name, "checkNetwork");
    EXPECT_EQ(host()->calls()[0].signature, "()V");

    layer->checkNetwork();
    EXPECT_EQ(host()->names(), (std::vector<std::string>{"checkNetwork", "checkNetwork"}));
}
