// The SDL2 graphics backend: a resizable window or an offscreen software renderer, the
// design-sized frame, the texture and font caches, screenshots.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Graphics.hpp"
#include "engine/sdl/SdlContext.hpp"
#include "engine/sdl/SdlRenderer.hpp"

namespace qm {

class SdlFont;

class SdlGraphics : public Graphics {
public:
    // Null when SDL cannot give a renderer.
    static std::unique_ptr<SdlGraphics> create(const EngineConfig& config);
    explicit SdlGraphics(SdlContextPtr context);
    ~SdlGraphics() override;

    std::shared_ptr<Texture> texture(const std::string& path) override;
    std::shared_ptr<Font> font(const std::string& path, float size) override;
    Renderer& renderer() override { return renderer_; }
    std::vector<Color4B> renderFrame() override;
    bool saveScreenshot(const std::string& pngPath) override;
    void presentFrame() override;
    bool picturesPending() const override { return context_->picturesPending(); }
    void setWindowTitle(const std::string& title) override;
    void forgetTextures() override;
    void setWindowIcon(const std::string& imagePath, const Rect& crop) override;
    void drawFrame() override;
    bool savePng(const std::string& pngPath, int width, int height,
                 const std::vector<Color4B>& pixels) override;

    SDL_Window* window() const { return context_->window(); }
    // A window opened without a size is shown once it knows the design's shape: the largest
    // window of that shape that fits the display. Nothing for a window given a size.
    void fitWindow(Size design);
    // The frame is the director's design resolution, whatever the launch set it to; made or
    // made again here when that differs. False while there is no frame of that size.
    bool sizeFrameToDesign(float scale = 1);
    // Pixels per design unit of what the window shows: the largest that fits its drawable.
    float windowScale() const;
    SdlRenderer& sdlRenderer() { return renderer_; }
    SDL_Renderer* sdl() const { return context_->renderer(); }
    // A checkerboard drawn for images that cannot be shown.
    static constexpr int kPlaceholderSize = SdlContext::kCheckerboardSize;

private:
    std::shared_ptr<Texture> load(const std::string& path);
    // The one stand-in every missing or refused picture shares, made on first use.
    std::shared_ptr<Texture> placeholder();
    void drawDirector(float scale = 1);
    static void settleSettings();

    SdlContextPtr context_;
    SdlRenderer renderer_;
    // Textures stay cached while anything uses them; the most recent few stay even when unused,
    // so a scene change or an animation does not decode the same files again.
    std::map<std::string, std::weak_ptr<Texture>> textures_;
    std::deque<std::shared_ptr<Texture>> recent_;
    size_t recentBytes_ = 0;
    std::shared_ptr<Texture> placeholder_;
    std::set<std::string> reported_;
    std::map<std::string, std::shared_ptr<SdlFont>> fonts_;
    float shownScale_ = 1;  // of the last frame the window showed
    bool windowWaitsForFit_ = false;
};

}  // namespace qm
