// The menus' one way into the play scene, so they can be exercised without a whole play scene.
#include "menus/PlayEntry.hpp"

#include <string>

#include "engine/Log.hpp"

#if __has_include("play/Play.hpp")
#include "play/Play.hpp"
#define QUILLMARK_HAS_PLAY 1
#endif

namespace {
PlayEntry::Factory& factory() {
    static PlayEntry::Factory instance;
    return instance;
}
}  // namespace

qm::ScenePtr PlayEntry::createScene(int stageId, int sectionId) {
    if (factory()) return factory()(stageId, sectionId);
#ifdef QUILLMARK_HAS_PLAY
    return Play::createScene(stageId, sectionId);
#else
    qm::Log::warning("the play scene is not part of this build; stage " + std::to_string(stageId) +
                     " section " + std::to_string(sectionId) + " was not opened");
    return nullptr;
#endif
}

void PlayEntry::setFactoryForTesting(Factory replacement) {
    factory() = std::move(replacement);
}
