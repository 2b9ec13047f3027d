// Which stage holds a series' extra episode.
#pragma once

class StageSelectListLayer {
public:
    // 21 for the first series, 43 for any other.
    static int GetEpisodeId(int series);
};
