// Drives the running game the way a player does: fingers in design coordinates, and time on
// the virtual clock. Tests, the script driver and the headless loop share it.
#pragma once

#include <string>

#include "engine/math/Vec2.hpp"
#include "engine/nodes/Scene.hpp"

namespace qm::automation {

class Harness {
public:
    // Runs `scene` as the first scene (or replaces the running one at once).
    static void runScene(const ScenePtr& scene);
    // Advances the virtual clock in frames of 1/60 s.
    static void advance(double seconds);
    // One frame.
    static void step();

    static void down(int id, Vec2 at);
    static void move(int id, Vec2 at);
    static void up(int id, Vec2 at);
    // Finger 1 down, up 0.05 s later at the same place.
    static void tap(Vec2 at);
    // One finger from `from` to `to` in steps of one frame over `seconds`.
    static void drag(Vec2 from, Vec2 to, double seconds);
    // Two fingers on a horizontal line centred at `centre`, their distance going from `from`
    // to `to` over `seconds`.
    static void pinch(Vec2 centre, float from, float to, double seconds);
    // Taps the centre of the top-most visible node matching `text` (see NodeQuery); false
    // when none matches.
    static bool tapOn(const std::string& text);
};

}  // namespace qm::automation
