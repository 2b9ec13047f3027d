// Which stage holds a series' extra episode.
#include "menus/StageSelectListLayer.hpp"

int StageSelectListLayer::GetEpisodeId(int series) {
    return series == 0 ? 21 : 43;
}
