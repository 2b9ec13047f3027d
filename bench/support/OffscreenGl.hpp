// The SDL backend on an offscreen OpenGL renderer instead of the software one, so frames can
// be measured on both where the machine has a GL driver.
#pragma once

#include <memory>

namespace qm {
class Graphics;
}

class OffscreenGl {
public:
    // Null (with one line on stderr) when no GL renderer can be made here.
    static std::unique_ptr<qm::Graphics> createGraphics();
    // The renderer's name ("opengl", "software", ...) for the table.
    static const char* rendererName(qm::Graphics& graphics);
    // Waits until everything submitted to the renderer is drawn: a GL renderer queues its work,
    // so a frame is only finished once a pixel of it has been read back.
    static void finish(qm::Graphics& graphics);
};
