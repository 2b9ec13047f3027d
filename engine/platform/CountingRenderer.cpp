// Counting only: the engine's cost of a frame without the pixels.
#include "engine/platform/CountingRenderer.hpp"

namespace qm {

void CountingRenderer::fillRect(const Transform&, const Rect&, Color4B) {
    ++fills;
}
void CountingRenderer::drawTexture(const Texture&, const Rect&, const Transform&, const Rect&,
                                   Color4B) {
    ++textures;
}
void CountingRenderer::pushClip(const Rect&) {
    ++clips;
}
void CountingRenderer::popClip() {}
void CountingRenderer::beginLayer() {
    ++layers;
}
void CountingRenderer::endLayer(const std::function<void(Renderer&)>& drawStencil, float, bool) {
    // The stencil is walked as a real backend would, so its cost is counted too.
    if (drawStencil) drawStencil(*this);
}

}  // namespace qm
