// The installed navigator, and the stand-in that answers before one is installed.
#include "util/Navigator.hpp"

#include <string>

#include "engine/core/Log.hpp"

namespace {

// A screen that moves on in a program that installed no navigator stays where it is.
class Unset : public Navigator {
public:
    void toTitle(Place) override { refuse("the title"); }
    void toSeriesList(Place) override { refuse("the series list"); }
    void toStageList(Place, int series) override {
        refuse("the stage list of series " + std::to_string(series));
    }
    void toSection(Place, int stageId, int sectionId) override {
        refuse("stage " + std::to_string(stageId) + " section " + std::to_string(sectionId));
    }

private:
    static void refuse(const std::string& where) {
        qm::Log::warning("no navigator is installed; " + where + " was not opened");
    }
};

std::shared_ptr<Navigator>& installed() {
    static std::shared_ptr<Navigator> navigator;
    return navigator;
}

}  // namespace

Navigator& Navigator::get() {
    static Unset unset;
    auto& navigator = installed();
    return navigator ? *navigator : unset;
}

void Navigator::install(std::shared_ptr<Navigator> navigator) {
    installed() = std::move(navigator);
}
