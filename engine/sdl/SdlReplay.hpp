// For benchmarks: records what one frame of the director draws, then draws the same textures at
// the same places with plain SDL calls, so the engine's overhead can be measured against a
// hand-written loop.
#pragma once

#include <memory>

namespace qm {

class Graphics;

class SdlReplay {
public:
    // Null when `graphics` is not the SDL backend.
    static std::unique_ptr<SdlReplay> create(Graphics& graphics);
    virtual ~SdlReplay() = default;
    // Walks the director's frame once and keeps the draw list.
    virtual void record() = 0;
    // Draws the kept list into the frame with plain SDL and waits until it is drawn.
    virtual void replay() = 0;
    virtual long recordedDraws() const = 0;
};

}  // namespace qm
