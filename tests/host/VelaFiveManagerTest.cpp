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
        // Tests that set no frame of their own rely on this one: the 640 in the create step and
        // the x of 20, which is (640 - 600) / 2.
        engine().director().setFrameSize(640, 960);
    }
};

// The expected y for Trap fits half the frame less half the ad less 140: 480 - 250 - 140 = 90, and
// 320 - 250 - 140 = -70 in landscape. Hint, Config and Result fit the frame height less one and a
// half ads: 960 - 750 = 210.
TEST_F(VelaFiveManagerTest, PlacesAReadyAdByThePlaceFormula) {
    struct Case {
        int frameWidth, frameHeight, adWidth, adHeight, place;
        std::vector<std::string> expected;
    };
    const std::vector<Case> table = {
        {640,
         960,
         600,
         500,
         NativeManager::Trap,
         {"Five.create(slot-9,640)", "Five.load", "Five.add(20,90)"}},
        {640,
         960,
         600,
         500,
         NativeManager::Hint,
         {"Five.create(slot-9,640)", "Five.load", "Five.add(20,210)"}},
        {640,
         960,
         600,
         500,
         NativeManager::Config,
         {"Five.create(slot-9,640)", "Five.load", "Five.add(20,210)"}},
        // Landscape: as wide as the short side; halves truncate, and 641 - 1.5 * 501 = -110.5
        // truncates toward zero.
        {961,
         641,
         601,
         501,
         NativeManager::Trap,
         {"Five.create(slot-9,641)", "Five.load", "Five.add(180,-70)"}},
        {961,
         641,
         601,
         501,
         NativeManager::Result,
         {"Five.create(slot-9,641)", "Five.load", "Five.add(180,-110)"}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.expected.back());
        // Hiding comes before the clear, so the previous row's remove and destroy stay out of this
        // row's steps.
        VelaFiveManager::hideFIVERectangle();
        engine().director().setFrameSize(c.frameWidth, c.frameHeight);
        five->width = c.adWidth;
        five->height = c.adHeight;
        steps.clear();
        VelaFiveManager::showFIVERectangle(c.place);
        EXPECT_EQ(steps, c.expected);
    }
}

TEST_F(VelaFiveManagerTest, ASecondShowReplacesTheFirstAndHideEmptiesTheSlot) {
    VelaFiveManager::showFIVERectangle(NativeManager::Hint);
    VelaFiveManager::showFIVERectangle(NativeManager::Trap);
    EXPECT_THAT(steps, ElementsAre("Five.create(slot-9,640)", "Five.load", "Five.add(20,210)",
                                   "Five.remove", "Five.destroy", "Five.create(slot-9,640)",
                                   "Five.load", "Five.add(20,90)"));
    // Two creates but one live ad: the first was destroyed before the second was made.
    EXPECT_EQ(five->liveAds, 1);

    steps.clear();
    VelaFiveManager::hideFIVERectangle();
    // The second hide finds the slot empty and must add no step.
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
    // Hiding still removes and destroys an ad that was never added, so it cannot leak.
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
