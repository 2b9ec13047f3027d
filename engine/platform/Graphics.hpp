// The drawing backend: texture cache, fonts, frame output and screenshots.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineConfig.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Rect.hpp"
#include "engine/platform/Renderer.hpp"
#include "engine/platform/Texture.hpp"
#include "engine/text/Font.hpp"

namespace qm {

class Graphics {
public:
    virtual ~Graphics() = default;
    // Cached by path; the path goes through Files::resolve. A missing or undecodable image
    // gives a placeholder texture (never null) and one log line naming the file.
    virtual std::shared_ptr<Texture> texture(const std::string& path) = 0;
    // Cached by (path, size). Null when the font file is missing or unreadable (logged once).
    virtual std::shared_ptr<Font> font(const std::string& path, float size) = 0;
    virtual Renderer& renderer() = 0;

    // Draws the director's current state into the frame, the size of the director's design
    // resolution, and returns its pixels, row by row from the top. Empty on failure (also
    // before a design resolution is set).
    virtual std::vector<Color4B> renderFrame() = 0;
    // Draws the director's current state into the frame and waits until it is drawn, without
    // reading it back (benchmarks).
    virtual void drawFrame() = 0;
    // renderFrame written as a PNG.
    virtual bool saveScreenshot(const std::string& pngPath) = 0;
    // Window mode: draws a frame and shows it scaled into the window (letterboxed). Headless:
    // nothing.
    virtual void presentFrame() {}
    // Whether the last presented frame went on without a picture that was not ready (still
    // decoding, or past the frame's share of uploads): the window should draw again soon.
    virtual bool picturesPending() const { return false; }
    // Window mode: the title bar's text, and an icon cut from a picture (`crop` in the picture's
    // pixels, y down; an empty crop takes the centred square). Headless: nothing.
    virtual void setWindowTitle(const std::string& /*title*/) {}
    virtual void setWindowIcon(const std::string& /*imagePath*/, const Rect& /*crop*/) {}
    // Forgets every cached picture, so the next request reads its file again (an author's
    // edit). Textures still in use stay valid until their last user lets go.
    virtual void forgetTextures() {}

    // Writes RGBA pixels (rows from the top) as a PNG; tools and tests make images with it.
    virtual bool savePng(const std::string& pngPath, int width, int height,
                         const std::vector<Color4B>& pixels) = 0;
};

// Made by the SDL backend (engine/sdl). Null when graphics cannot start.
std::unique_ptr<Graphics> createDefaultGraphics(const EngineConfig& config);

}  // namespace qm
