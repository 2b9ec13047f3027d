// Where a screen sends the player next. Screens ask the navigator the app installed instead of
// making each other's scenes, so one place knows which scene follows which and how it fades.
#pragma once

#include <memory>

// Game thread.
class Navigator {
public:
    // The screens a player moves between. A change names the one it leaves as well, because
    // the fade depends on both ends.
    enum class Place { Splash, Title, SeriesList, StageList, Section };

    virtual ~Navigator() = default;

    // Each replaces the running scene, which shows `from`.
    virtual void toTitle(Place from) = 0;
    virtual void toSeriesList(Place from) = 0;
    virtual void toStageList(Place from, int series) = 0;
    virtual void toSection(Place from, int stageId, int sectionId) = 0;

    // The navigator installed last; before any, one that logs the request and stays put.
    static Navigator& get();
    // Start-up installs the app's; null brings the logging one back.
    static void install(std::shared_ptr<Navigator> navigator);
};
