// Saved player flags and the review pacing counter.
#include <limits>

#include "ContentFixture.hpp"

namespace {

// The fixture adds nothing of its own. The base gives each test an empty writable folder and new
// managers, so the defaults below are not values saved by another test.
class GameManagerTest : public ContentTest {};

TEST_F(GameManagerTest, FreshInstallDefaults) {
    EXPECT_TRUE(GameManager::isFirstBoot());
    EXPECT_TRUE(GameManager::isSoundEnable());
    EXPECT_FALSE(GameManager::isCheckHint(1, 1));
    EXPECT_EQ(GameManager::getHintCheckCount(), 0);
    EXPECT_TRUE(GameManager::notWriteReview());
    auto* game = GameManager::getInstance();
    EXPECT_EQ(game->trapCounter, 0);
    EXPECT_EQ(game->qaTrapCounter, 0);
    EXPECT_EQ(game->interstitialCounter, 0);
}

TEST_F(GameManagerTest, FlagsAreStoredUnderTheirKeys) {
    auto& settings = engine_->engine().settings();
    GameManager::updateFirstBoot();
    GameManager::setSoundEnable(false);
    GameManager::checkHint(3, 2);
    GameManager::incrementHintCheckCount();
    GameManager::incrementHintCheckCount();
    GameManager::haveWriteReview();

    // The fallback handed to each getter is never the expected value, so a setting stored under
    // another key, or not stored at all, fails the check.
    EXPECT_FALSE(settings.getBool("FirstBoot", true));
    EXPECT_FALSE(settings.getBool("SoundEnable", true));
    EXPECT_TRUE(settings.getBool("CheckHint3-2", false));
    EXPECT_EQ(settings.getInt("CheckHintCount", -1), 2);
    EXPECT_FALSE(settings.getBool("notWriteReview", true));

    EXPECT_FALSE(GameManager::isFirstBoot());
    EXPECT_FALSE(GameManager::isSoundEnable());
    EXPECT_TRUE(GameManager::isCheckHint(3, 2));
    // Both numbers and their order are part of the key: CheckHint3-2 says nothing about 2 and 3
    // the other way round.
    EXPECT_FALSE(GameManager::isCheckHint(2, 3));
    EXPECT_EQ(GameManager::getHintCheckCount(), 2);
    EXPECT_FALSE(GameManager::notWriteReview());

    GameManager::setSoundEnable(true);
    EXPECT_TRUE(GameManager::isSoundEnable());
}

TEST_F(GameManagerTest, ReviewThresholdIsReachedOnEveryTenthCall) {
    // The tenth call returns true and starts the count afresh. The eleventh is then the first of a
    // new round, so the stored counter ends at 1.
    for (int call = 1; call <= 11; ++call) {
        EXPECT_EQ(GameManager::reachedToThreshold(), call == 10) << "call " << call;
    }
    EXPECT_EQ(engine_->engine().settings().getInt("reachedToThreshold", -1), 1);
}

TEST_F(GameManagerTest, HintCountStopsAtTheTopOfTheRange) {
    // One more step from the largest int would be signed overflow, so the count has to stay where
    // it is.
    engine_->engine().settings().setInt("CheckHintCount", std::numeric_limits<int>::max());
    GameManager::incrementHintCheckCount();
    EXPECT_EQ(GameManager::getHintCheckCount(), std::numeric_limits<int>::max());
}

}  // namespace
