// The stage list's name for the extra-episode query; the stage data answers it.
#include "menus/StageSelectListLayer.hpp"

#include "content/StageManager.hpp"

int StageSelectListLayer::GetEpisodeId(int series) {
    return StageManager::episodeStageId(series);
}
