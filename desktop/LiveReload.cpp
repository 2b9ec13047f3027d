// Reloading content in a running window.
#include "desktop/LiveReload.hpp"

#include <rapidjson/document.h>

#include "app/Top.hpp"
#include "content/AppInfo.hpp"
#include "content/JsonText.hpp"
#include "content/StageManager.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Graphics.hpp"
#include "menus/SeriesSelect.hpp"
#include "play/Play.hpp"
#include "tools/check/ContentChecker.hpp"
#include "util/Localize.hpp"

// Reads the string tables, the pictures and the document again, then rebuilds the scene on screen.
// reload does the immediate part and sends the request; take checks the answer and hands it to
// AppInfo; setUpSceneAgain swaps the scene. A failed read and a failed parse still end in
// setUpSceneAgain and onDone(false), because strings and pictures have changed by then. The early
// returns of false neither touch the scene nor call onDone. The request's callback holds this
// object's address, so the object has to live until the answer has come.
bool LiveReload::reload() {
    const std::string& endpoint = AppInfo::endpoint();
    if (endpoint.rfind("file://", 0) != 0) {
        qm::Log::warning("F5 reloads only from a file endpoint (--endpoint FOLDER)", "reload");
        return false;
    }
    // The tables and pictures first: the document's address depends on the table's app key.
    Localize::reload();
    if (qm::Graphics* graphics = qm::Engine::get().graphics()) graphics->forgetTextures();
    const std::string appKey = Localize::getString("app_key");
    if (!AppInfo::isUsableAppKey(appKey) || appKey.empty()) {
        qm::Log::warning("the string table's app key is not a plain name: nothing reloaded",
                         "reload");
        return false;
    }
    qm::Log::info("reloading " + endpoint + "/mirune/" + appKey + ".json", "reload");
    qm::Engine::get().http().get(
        endpoint + "/mirune/" + appKey + ".json", [this](const qm::HttpResponse& response) {
            if (response.succeeded) {
                take(response.body);
            } else {
                qm::Log::warning(
                    "cannot read the document (" + response.error + "): the one in use stays",
                    "reload");
                setUpSceneAgain();
                if (onDone) onDone(false);
            }
        });
    // True says only that the request went out; whether the document was taken is told through
    // onDone.
    return true;
}

void LiveReload::take(const std::string& body) {
    // The findings are only logged: a document with remarks is still taken when it passes the test
    // below.
    const auto problems = ContentChecker::check(body, assetRoot_);
    for (const auto& problem : problems)
        qm::Log::warning("check: " + ContentChecker::format(problem), "reload");

    // The same test the launch applies: strict JSON with its settings and its stage list.
    rapidjson::Document document;
    // The order of the tests matters: rapidjson asserts when HasMember is asked of something that
    // is not an object, or when [] names a missing member.
    const bool parses = JsonText::parse(document, JsonText::untilNul(body)) &&
                        document.IsObject() && document.HasMember("status_android") &&
                        document["status_android"].IsObject() && document.HasMember("data") &&
                        document["data"].IsArray();
    if (!parses) {
        qm::Log::warning("the edited document does not parse: the one in use stays", "reload");
    } else {
        // The text is wrapped as a successful response because that is the form handleResponse
        // takes; the callback given with it sets the stage data up anew.
        qm::HttpResponse response;
        response.succeeded = true;
        response.status = 200;
        response.body = body;
        AppInfo::getInstance()->handleResponse(
            response, [] { StageManager::getInstance()->initStageData(); }, {});
        qm::Log::info(problems.empty() ? "document reloaded"
                                       : "document reloaded, with the checker's remarks above",
                      "reload");
    }
    setUpSceneAgain();
    if (onDone) onDone(parses);
}

// The dynamic type of the layer decides which scene is built. A play scene gets the stage and
// section of the running layer, so the author stays where the edit is. With no scene or no such
// layer the casts all give null and only the log line remains.
void LiveReload::setUpSceneAgain() {
    qm::Director& director = qm::Engine::get().director();
    // Every game scene is a plain scene holding its layer under this name.
    qm::Node* running = director.getRunningScene()
                            ? director.getRunningScene()->getChildByName("main_layer")
                            : nullptr;
    qm::ScenePtr again;
    if (auto* play = dynamic_cast<Play*>(running)) {
        again = Play::createScene(play->stageData.stageId, play->currentSection);
    } else if (dynamic_cast<Top*>(running)) {
        again = Top::createScene();
    } else if (dynamic_cast<SeriesSelect*>(running)) {
        again = SeriesSelect::createScene();
    }
    if (again) {
        director.replaceScene(again);
    } else {
        qm::Log::info("this screen is not set up again; open a section to see the edit", "reload");
    }
}
