// Which scene follows which, and the fade of each change.
#include "app/SceneFlow.hpp"

#include "app/Top.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/Engine.hpp"
#include "menus/SeriesSelect.hpp"
#include "menus/StageSelect.hpp"
#include "play/Play.hpp"

double SceneFlow::fadeSeconds(Place from, Place to) {
    // Series list and stage list are two views of one menu: the player moves between them at
    // once. Every other change fades through black.
    const bool withinTheMenu = (from == Place::SeriesList && to == Place::StageList) ||
                               (from == Place::StageList && to == Place::SeriesList);
    return withinTheMenu ? 0.0 : 0.5;
}

void SceneFlow::toTitle(Place from) {
    show(Top::createScene(), from, Place::Title);
}

void SceneFlow::toSeriesList(Place from) {
    show(SeriesSelect::createScene(), from, Place::SeriesList);
}

void SceneFlow::toStageList(Place from, int series) {
    show(StageSelect::createScene(series), from, Place::StageList);
}

void SceneFlow::toSection(Place from, int stageId, int sectionId) {
    show(playFactory_ ? playFactory_(stageId, sectionId) : Play::createScene(stageId, sectionId),
         from, Place::Section);
}

void SceneFlow::setPlayFactoryForTesting(PlayFactory factory) {
    playFactory_ = std::move(factory);
}

void SceneFlow::show(const qm::ScenePtr& scene, Place from, Place to) {
    if (!scene) return;
    auto& director = qm::Engine::get().director();
    const double fade = fadeSeconds(from, to);
    if (fade > 0) {
        director.replaceSceneWithFade(scene, fade);
    } else {
        director.replaceScene(scene);
    }
}
