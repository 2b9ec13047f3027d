// Saved player flags under their fixed keys in the settings store.
#include "content/GameManager.hpp"

#include <fmt/format.h>

#include <limits>
#include <string>

#include "engine/core/Engine.hpp"

namespace {

// Reads and writes the player's flags straight through the engine's settings store, keeping no
// copy here. The default passed to each getter is what a player with nothing saved sees.
qm::Settings& store() {
    return qm::Engine::get().settings();
}

// Stage 12, section 3 gives "CheckHint12-3"; the dash keeps it apart from stage 1, section 23.
// Changing the format would lose track of hints already saved.
std::string hintKey(int stageId, int sectionId) {
    return fmt::format("CheckHint{}-{}", stageId, sectionId);
}

}  // namespace

bool GameManager::isFirstBoot() {
    return store().getBool("FirstBoot", true);
}

void GameManager::updateFirstBoot() {
    store().setBool("FirstBoot", false);
}

bool GameManager::isSoundEnable() {
    return store().getBool("SoundEnable", true);
}

void GameManager::setSoundEnable(bool enable) {
    store().setBool("SoundEnable", enable);
}

bool GameManager::isCheckHint(int stageId, int sectionId) {
    return store().getBool(hintKey(stageId, sectionId), false);
}

void GameManager::checkHint(int stageId, int sectionId) {
    store().setBool(hintKey(stageId, sectionId), true);
}

int GameManager::getHintCheckCount() {
    return store().getInt("CheckHintCount", 0);
}

void GameManager::incrementHintCheckCount() {
    // The count only grows; a hand-edited store at the top of the range stays there.
    const int count = getHintCheckCount();
    if (count < std::numeric_limits<int>::max()) store().setInt("CheckHintCount", count + 1);
}

bool GameManager::notWriteReview() {
    return store().getBool("notWriteReview", true);
}

void GameManager::haveWriteReview() {
    store().setBool("notWriteReview", false);
}

// The first nine calls store 1 to 9 and return false; the tenth finds 9, stores 0 and returns
// true. The count is saved, so it carries on across launches.
bool GameManager::reachedToThreshold() {
    const int n = store().getInt("reachedToThreshold", 0);
    if (n >= 9) {
        store().setInt("reachedToThreshold", 0);
        return true;
    }
    store().setInt("reachedToThreshold", n + 1);
    return false;
}
