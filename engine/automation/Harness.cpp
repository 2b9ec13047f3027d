// Finger gestures expressed as frames on the virtual clock.
#include "engine/automation/Harness.hpp"

#include <algorithm>
#include <cmath>

#include "engine/automation/NodeQuery.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace qm::automation {

namespace {
// Plays finger gestures and passing time into the director one frame at a time. The gestures are
// built from down, move, up and step, and step gives network transfers time to answer before its
// frame runs. Durations are rounded to whole frames of the director's animation interval.
Director& director() {
    return Engine::get().director();
}
// At least one frame, so drag and pinch never divide by zero and still reach their end point.
long framesFor(double seconds) {
    return std::max(1L, std::lround(seconds / director().getAnimationInterval()));
}
}  // namespace

void Harness::runScene(const ScenePtr& scene) {
    if (director().getRunningScene())
        director().replaceScene(scene);
    else
        director().runWithScene(scene);
}

// Rounds to whole frames: at 1/60 s per frame 0.05 s is 3 steps, and less than half a frame is
// none.
void Harness::advance(double seconds) {
    const long n = std::lround(seconds / director().getAnimationInterval());
    for (long i = 0; i < n; ++i) step();
}

void Harness::step() {
    // Let the network answer first: on the virtual clock no transfer may race the frames.
    if (!Engine::get().http().waitForTransfers(60))
        Log::warning("a transfer is still running after 60 s; the frame goes on without it");
    director().advance(director().getAnimationInterval());
}

void Harness::down(int id, Vec2 at) {
    director().touchDown(id, at);
}
void Harness::move(int id, Vec2 at) {
    director().touchMove(id, at);
}
void Harness::up(int id, Vec2 at) {
    director().touchUp(id, at);
}

void Harness::tap(Vec2 at) {
    down(1, at);
    advance(0.05);
    up(1, at);
}

void Harness::drag(Vec2 from, Vec2 to, double seconds) {
    const long n = framesFor(seconds);
    down(1, from);
    // Counting from 1 makes the last move land on the end point, since i / n is then 1.
    for (long i = 1; i <= n; ++i) {
        step();
        move(1, from + (to - from) * (static_cast<float>(i) / n));
    }
    up(1, to);
}

void Harness::pinch(Vec2 centre, float from, float to, double seconds) {
    const long n = framesFor(seconds);
    // Finger 1 is left of the centre and finger 2 right; a distance of 100 puts them 50 to each
    // side.
    auto place = [&](float distance, int id) {
        const float half = distance / 2;
        return id == 1 ? Vec2(centre.x - half, centre.y) : Vec2(centre.x + half, centre.y);
    };
    down(1, place(from, 1));
    down(2, place(from, 2));
    for (long i = 1; i <= n; ++i) {
        step();
        const float d = from + (to - from) * (static_cast<float>(i) / n);
        move(1, place(d, 1));
        move(2, place(d, 2));
    }
    up(1, place(to, 1));
    up(2, place(to, 2));
}

bool Harness::tapOn(const std::string& text) {
    Node* node = NodeQuery::findTopmostVisible(NodeQuery::scene(), text);
    if (!node) return false;
    const Rect box = node->getWorldBoundingBox();
    // The tap is routed like any other touch at that point, so true means a match was found, not
    // that the node reacted.
    tap(Vec2(box.midX(), box.midY()));
    return true;
}

}  // namespace qm::automation
