// A renderer that draws nothing and counts what it was asked to draw, so benchmarks can measure
// the engine's own share of a frame.
#pragma once

#include "engine/platform/Renderer.hpp"

namespace qm {

class CountingRenderer : public Renderer {
public:
    void fillRect(const Transform& transform, const Rect& rect, Color4B color) override;
    void drawTexture(const Texture& texture, const Rect& source, const Transform& transform,
                     const Rect& dest, Color4B color) override;
    void pushClip(const Rect& designRect) override;
    void popClip() override;
    void beginLayer() override;
    void endLayer(const std::function<void(Renderer&)>& drawStencil, float threshold,
                  bool inverted) override;

    void reset() { *this = CountingRenderer(); }

    long fills = 0;
    long textures = 0;
    long clips = 0;
    long layers = 0;
};

}  // namespace qm
