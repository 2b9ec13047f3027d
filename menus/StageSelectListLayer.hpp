// Which stage holds a series' extra episode, under the stage list's name for it.
#pragma once

class StageSelectListLayer {
public:
    // StageManager::episodeStageId.
    static int GetEpisodeId(int series);
};
