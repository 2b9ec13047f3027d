// The bundled stage document, and the same content made n times larger for growth figures.
#pragma once

#include <string>

class ScaledContent {
public:
    // endpoint/mirune/quillmark_ja.json from the source tree; empty when it is not there.
    static std::string bundled();
    // Every series `scale` times longer, stage ids renumbered to their positions as the game
    // expects; the document's settings are kept.
    static std::string scaled(int scale);
};
