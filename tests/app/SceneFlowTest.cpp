// Which scene follows which: the fade of every change the game makes, and the navigator that
// answers before one is installed.
#include "app/SceneFlow.hpp"
#include "tests/menus/MenuTestSupport.hpp"

namespace {

using Place = Navigator::Place;
using qm::testing::Harness;

TEST(SceneFlowTable, SeriesAndStageListsSwapAtOnceAndEveryOtherChangeFades) {
    struct Case {
        Place from;
        Place to;
        double seconds;
    };
    const Case cases[] = {
        {Place::Splash, Place::Title, 0.5},         {Place::SeriesList, Place::Title, 0.5},
        {Place::Title, Place::SeriesList, 0.5},     {Place::Section, Place::SeriesList, 0.5},
        {Place::StageList, Place::SeriesList, 0.0}, {Place::SeriesList, Place::StageList, 0.0},
        {Place::Section, Place::StageList, 0.5},    {Place::SeriesList, Place::Section, 0.5},
        {Place::StageList, Place::Section, 0.5},
    };
    for (const auto& c : cases) {
        // The trace number is from times ten plus to. It tells the pairs apart as long as both
        // enum values stay below ten.
        SCOPED_TRACE(static_cast<int>(c.from) * 10 + static_cast<int>(c.to));
        // Comparing doubles exactly works here because 0.5 and 0.0 both have exact binary forms.
        EXPECT_EQ(SceneFlow::fadeSeconds(c.from, c.to), c.seconds);
    }
}

class NavigatorTest : public menutest::MenuTest {};

TEST_F(NavigatorTest, WithoutAnInstalledNavigatorTheSceneStaysAndTheLogSaysWhy) {
    loadStages({{0, 1}});
    Harness::runScene(qm::Scene::create());
    // Null takes away whatever navigator was installed, yet get() must still return an object that
    // can be called, since the next line goes straight through it.
    Navigator::install(nullptr);
    Navigator::get().toStageList(Place::SeriesList, 0);
    EXPECT_FALSE(director().isTransitionRunning());
    // 0.6 seconds is longer than the 0.5 second fade used elsewhere, so a scene change that
    // started late would have landed before the class name is checked.
    Harness::advance(0.6);
    EXPECT_EQ(mainClass(), "");
    EXPECT_TRUE(te_.logged("no navigator is installed; the stage list of series 0 was not opened"));
}

}  // namespace
