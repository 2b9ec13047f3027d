// The Five rectangle: where it is placed, and that only one ever exists.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/NativeManager.hpp"
#include "host/VelaFiveManager.hpp"
#include "tests/host/HostFixture.hpp"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class VelaFiveManagerTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        engine().director().setFrameSize(640, 960);
    }
};

TEST_F(VelaFiveManagerTest, PlacesAReadyAdByThePlaceFormula) {
    struct Case {
        int frameWidth, frameHeight, place;
        std::string expected;
    };
    const std::vector<Case> table = {
        {640, 960, NativeManager::Trap, "Five.add(20,90)"},
        {640, 960, NativeManager::Hint, "Five.add(20,210)"},
        {640, 960, NativeManager::Config, "Five.add(20,210)"},
        // Landscape: the ad is as wide as the short side; odd sizes truncate.
        {961, 641, NativeManager::Trap, "Five.add(181,-30)"},
        {961, 641, NativeManager::Result, "Five.add(181,-109)"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.expected);
        engine().director().setFrameSize(c.frameWidth, c.frameHeight);
        five->width = 601;
        five->height = 501;
        steps.clear();
        VelaFiveManager::showFIVERectangle(c.place);
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.back(), c.expected);
    }
}

TEST_F(VelaFiveManagerTest, ASecondShowReplacesTheFirstAndHideEmptiesTheSlot) {
    VelaFiveManager::showFIVERectangle(NativeManager::Hint);
    VelaFiveManager::showFIVERectangle(NativeManager::Trap);
    EXPECT_THAT(steps, ElementsAre("Five.create(slot-9,640)", "Five.load", "Five.add(20,210)",
                                   "Five.remove", "Five.destroy", "Five.create(slot-9,640)",
                                   "Five.load", "Five.add(20,90)"));
    EXPECT_EQ(five->liveAds, 1);

    steps.clear();
    VelaFiveManager::hideFIVERectangle();
    VelaFiveManager::hideFIVERectangle();
    EXPECT_THAT(steps, ElementsAre("Five.remove", "Five.destroy"));
    EXPECT_EQ(five->liveAds, 0);
}

TEST_F(VelaFiveManagerTest, AnAdNotReadyIsKeptButNeverPlaced) {
    five->state = 1;
    VelaFiveManager::showFIVERectangle(NativeManager::Retry);
    EXPECT_THAT(steps, ElementsAre("Five.create(slot-9,640)", "Five.load"));
    EXPECT_EQ(five->liveAds, 1);

    five->state = 3;  // ready later: nobody listens, nothing is added
    steps.clear();
    VelaFiveManager::hideFIVERectangle();
    EXPECT_THAT(steps, ElementsAre("Five.remove", "Five.destroy"));
}

TEST_F(VelaFiveManagerTest, WithoutAPluginNothingShowsAndNothingBreaks) {
    FiveAd::setPlugin(nullptr);
    VelaFiveManager::setupFIVEAd();
    VelaFiveManager::showFIVERectangle(NativeManager::Hint);
    VelaFiveManager::hideFIVERectangle();
    EXPECT_THAT(steps, IsEmpty());
}
