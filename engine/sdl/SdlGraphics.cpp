// Window or offscreen start-up, image loading with a visible stand-in, fonts, screenshots.
#include "engine/sdl/SdlGraphics.hpp"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <future>
#include <system_error>

#include "engine/core/Director.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/ImageHeader.hpp"
#include "engine/sdl/SdlFont.hpp"
#include "engine/sdl/SdlTexture.hpp"

namespace qm {

namespace {
constexpr size_t kRecentTextures = 48;
// Full-screen pictures are 2.8 MiB each: unused ones are kept only up to this many bytes, or a
// long play keeps every picture it has seen.
constexpr size_t kRecentTextureBytes = size_t(16) << 20;

size_t textureBytes(const Texture& t) {
    return size_t(std::max(t.width(), 0)) * size_t(std::max(t.height(), 0)) * 4;
}

SDL_Surface* rgbaSurface(int w, int h) {
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
}

// Decodes with the loader of the format the header named, so that the size checked is the
// size decoded: SDL_image would otherwise pick a loader by its own sniffing.
SDL_Surface* decode(const std::string& file, ImageHeader::Format format) {
    SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
    if (!in) return nullptr;
    SDL_Surface* surface = nullptr;
    switch (format) {
        case ImageHeader::Format::Png:
            surface = IMG_LoadPNG_RW(in);
            break;
        case ImageHeader::Format::Jpeg:
            surface = IMG_LoadJPG_RW(in);
            break;
        case ImageHeader::Format::Gif:
            surface = IMG_LoadGIF_RW(in);
            break;
        case ImageHeader::Format::Bmp:
            surface = IMG_LoadBMP_RW(in);
            break;
        case ImageHeader::Format::WebP:
            surface = IMG_LoadWEBP_RW(in);
            break;
    }
    SDL_RWclose(in);
    return surface;
}

// The largest window of the design's shape that fits comfortably on the first display: 85 % of
// its usable height (or width, for a display in portrait that is narrower than that).
void fittingWindowSize(int designW, int designH, int& width, int& height) {
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        usable = {0, 0, 424, 753};  // no display to ask: the old small window, 360 × 640
    const double scale = std::min(0.85 * usable.h / designH, 0.85 * usable.w / designW);
    width = std::max(64, static_cast<int>(designW * scale));
    height = std::max(64, static_cast<int>(designH * scale));
}

}  // namespace

std::unique_ptr<SdlGraphics> SdlGraphics::create(const EngineConfig& config) {
    if (config.headless) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Headless drawing needs no video driver at all (a software renderer on a surface), so a
    // failing video start only matters for the window.
    const bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!video && !config.headless) {
        Log::error(std::string("cannot start SDL video: ") + SDL_GetError());
        return nullptr;
    }
    if (TTF_Init() != 0) {
        Log::error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
        if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_WEBP);

    SDL_Window* window = nullptr;
    SDL_Renderer* r = nullptr;
    SDL_Surface* surface = nullptr;
    // The window's size may wait for the design's shape, which the launch sets later.
    const bool fitLater = config.windowWidth <= 0 || config.windowHeight <= 0;
    if (config.headless) {
        // Everything is drawn into the frame texture; the surface is never drawn on.
        surface = rgbaSurface(1, 1);
        if (surface) r = SDL_CreateSoftwareRenderer(surface);
    } else {
        const int width = fitLater ? 64 : config.windowWidth;
        const int height = fitLater ? 64 : config.windowHeight;
        // High-density displays get a drawable of their real pixels; the mouse stays in window
        // units, and presenting maps one to the other.
        window = SDL_CreateWindow(config.windowTitle.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                      (fitLater ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN));
        // Vsync where the renderer has it: a redraw never runs ahead of the display.
        if (window)
            r = SDL_CreateRenderer(window, -1,
                                   SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
        if (window && !r)
            r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    auto context = std::make_shared<SdlContext>(window, r, surface);
    if (!r) {
        Log::error(std::string("cannot make an SDL renderer: ") + SDL_GetError());
        return nullptr;
    }
    auto graphics = std::make_unique<SdlGraphics>(context);
    graphics->windowWaitsForFit_ = window && fitLater;
    return graphics;
}

SdlGraphics::SdlGraphics(SdlContextPtr context) : context_(context), renderer_(context) {}

void SdlGraphics::fitWindow(Size design) {
    SDL_Window* w = context_->window();
    if (!w || !windowWaitsForFit_ || design.width <= 0 || design.height <= 0) return;
    windowWaitsForFit_ = false;
    int width = 0, height = 0;
    fittingWindowSize(static_cast<int>(design.width), static_cast<int>(design.height), width,
                      height);
    SDL_SetWindowSize(w, width, height);
    SDL_SetWindowPosition(w, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    SDL_ShowWindow(w);
}

SdlGraphics::~SdlGraphics() = default;

std::shared_ptr<Texture> SdlGraphics::texture(const std::string& path) {
    auto it = textures_.find(path);
    if (it != textures_.end()) {
        if (auto t = it->second.lock()) return t;
    }
    std::shared_ptr<Texture> t = load(path);
    textures_[path] = t;
    if (t->isPlaceholder()) return t;  // one shared stand-in, kept by its own member
    recent_.push_back(t);
    recentBytes_ += textureBytes(*t);
    while (recent_.size() > 1 &&
           (recent_.size() > kRecentTextures || recentBytes_ > kRecentTextureBytes)) {
        recentBytes_ -= textureBytes(*recent_.front());
        recent_.pop_front();
    }
    return t;
}

std::shared_ptr<Texture> SdlGraphics::load(const std::string& path) {
    const std::string resolved =
        Engine::exists() ? Engine::get().files().resolve(path) : std::string(path);
    if (resolved.empty()) {
        if (reported_.insert(path).second) Log::warning("image not found: " + path);
        return placeholder();
    }
    // The size is read from the header before any pixel is allocated: a few bytes may claim
    // gigabytes of pixels.
    const auto header = ImageHeader::readFile(resolved);
    if (!header) {
        if (reported_.insert(path).second)
            Log::warning("image cannot be decoded: " + path +
                         " (not a PNG, JPEG, GIF, BMP or WebP picture)");
        return placeholder();
    }
    if (!ImageHeader::withinBudget(*header)) {
        if (reported_.insert(path).second)
            Log::warning(fmt::format("image refused: {} is {} x {}, more than {} on a side", path,
                                     header->width, header->height, ImageHeader::kMaxSide));
        return placeholder();
    }
    // The header's size is all a layout needs: the pixels are decoded on a worker thread
    // meanwhile and waited for at the first draw, so building a scene does not stall on its
    // pictures and they decode side by side.
    const auto format = header->format;
    std::shared_future<SDL_Surface*> decoding;
    try {
        decoding = std::async(std::launch::async, [resolved, format] {
                       SDL_Surface* surface = decode(resolved, format);
                       // SDL keeps per-thread state (its error text) that only its own threads
                       // free; this one is ours.
                       SDL_TLSCleanup();
                       return surface;
                   }).share();
    } catch (const std::system_error&) {
        // No thread to be had: decoded here and now.
        std::promise<SDL_Surface*> done;
        done.set_value(decode(resolved, format));
        decoding = done.get_future().share();
    }
    return std::make_shared<SdlTexture>(context_, path, int(header->width), int(header->height),
                                        std::move(decoding));
}

std::shared_ptr<Texture> SdlGraphics::placeholder() {
    if (!placeholder_) {
        // Borrowed from the context, which owns the one checkerboard; with nothing in it
        // (it could not be made) callers stay simple all the same.
        const int n = SdlContext::kCheckerboardSize;
        placeholder_ = std::make_shared<SdlTexture>(context_, context_->checkerboard(),
                                                    "placeholder", n, n, true, false);
    }
    return placeholder_;
}

std::shared_ptr<Font> SdlGraphics::font(const std::string& path, float size) {
    const std::string key = path + "@" + std::to_string(size);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const std::string resolved = Engine::exists() ? Engine::get().files().resolve(path) : path;
    std::shared_ptr<SdlFont> f;
    // One line per font file, however many sizes ask for it.
    const std::string reportKey = "font:" + path;
    if (resolved.empty()) {
        if (reported_.insert(reportKey).second) Log::warning("font not found: " + path);
    } else {
        f = SdlFont::open(context_, resolved, size);
        if (!f && reported_.insert(reportKey).second)
            Log::warning("font cannot be opened: " + path + " (" + TTF_GetError() + ")");
    }
    fonts_[key] = f;
    return f;
}

bool SdlGraphics::sizeFrameToDesign(float scale) {
    const Size design = Engine::exists() ? Engine::get().director().getDesignResolution() : Size();
    return renderer_.setSize(static_cast<int>(std::lround(design.width)),
                             static_cast<int>(std::lround(design.height)), scale);
}

void SdlGraphics::drawDirector(float scale) {
    if (!sizeFrameToDesign(scale)) return;
    renderer_.beginFrame();
    Engine::get().director().render(renderer_);
}

void SdlGraphics::drawFrame() {
    drawDirector();
    SDL_RenderFlush(context_->renderer());
}

// A frame about to be seen may show a change to the settings: they reach disk first. The
// write ran meanwhile, alongside the update and the drawing.
void SdlGraphics::settleSettings() {
    if (Engine::exists()) Engine::get().settings().flush();
}

std::vector<Color4B> SdlGraphics::renderFrame() {
    drawDirector();
    settleSettings();
    SDL_SetRenderTarget(context_->renderer(), renderer_.frame());
    std::vector<uint8_t> bytes;
    if (!renderer_.readFrame(bytes)) return {};
    std::vector<Color4B> out(bytes.size() / 4);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = {bytes[i * 4], bytes[i * 4 + 1], bytes[i * 4 + 2], bytes[i * 4 + 3]};
    return out;
}

bool SdlGraphics::saveScreenshot(const std::string& pngPath) {
    const std::vector<Color4B> pixels = renderFrame();
    if (pixels.empty()) return false;
    return savePng(pngPath, renderer_.width(), renderer_.height(), pixels);
}

bool SdlGraphics::savePng(const std::string& pngPath, int width, int height,
                          const std::vector<Color4B>& pixels) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height)
        return false;
    SDL_Surface* s = rgbaSurface(width, height);
    if (!s) return false;
    SDL_LockSurface(s);
    for (int y = 0; y < height; ++y)
        SDL_memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, &pixels[y * width], width * 4);
    SDL_UnlockSurface(s);
    const bool ok = IMG_SavePNG(s, pngPath.c_str()) == 0;
    if (!ok) Log::warning("cannot write " + pngPath + ": " + IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

float SdlGraphics::windowScale() const {
    // Asked of the window itself: the software renderer answers with the current target's size.
    SDL_Renderer* r = context_->renderer();
    SDL_Texture* target = SDL_GetRenderTarget(r);
    if (target) SDL_SetRenderTarget(r, nullptr);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r, &ow, &oh);
    if (target) SDL_SetRenderTarget(r, target);
    const Size design = Engine::exists() ? Engine::get().director().getDesignResolution() : Size();
    if (design.width <= 0 || design.height <= 0 || ow <= 0 || oh <= 0) return 1;
    return std::min(ow / design.width, oh / design.height);
}

void SdlGraphics::presentFrame() {
    SDL_Window* w = context_->window();
    if (!w) return;
    if (Engine::exists()) fitWindow(Engine::get().director().getDesignResolution());
    // Drawn at the drawable's real pixels (a high-density display has more than the window's
    // units), so pictures and edges are as sharp as the display allows. Only pictures that
    // have arrived are taken: a window frame never waits for a decode.
    const float scale = windowScale();
    if (scale != shownScale_) {
        // Letters rendered for the scale the window left are not drawn again.
        for (const auto& entry : fonts_)
            if (entry.second) entry.second->keepSharpScale(scale);
        shownScale_ = scale;
    }
    context_->beginShownFrame();
    drawDirector(scale);
    context_->endShownFrame();
    settleSettings();
    SDL_Renderer* r = context_->renderer();
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r, &ow, &oh);
    const float dw = static_cast<float>(renderer_.width());
    const float dh = static_cast<float>(renderer_.height());
    const SDL_FRect dest{std::round((ow - dw) / 2), std::round((oh - dh) / 2), dw, dh};
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_SetTextureBlendMode(renderer_.frame(), SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(r, renderer_.frame(), nullptr, &dest);
    SDL_RenderPresent(r);
}

void SdlGraphics::forgetTextures() {
    textures_.clear();
    recent_.clear();
    recentBytes_ = 0;
    reported_.clear();
}

void SdlGraphics::setWindowTitle(const std::string& title) {
    if (context_->window() && !title.empty()) SDL_SetWindowTitle(context_->window(), title.c_str());
}

void SdlGraphics::setWindowIcon(const std::string& imagePath, const Rect& crop) {
    SDL_Window* w = context_->window();
    if (!w) return;
    const std::string resolved =
        Engine::exists() ? Engine::get().files().resolve(imagePath) : std::string(imagePath);
    // Only a picture whose header reads sanely is decoded: the icon is no reason for a big cost.
    const auto header = resolved.empty() ? std::nullopt : ImageHeader::readFile(resolved);
    if (!header || !ImageHeader::withinBudget(*header)) {
        Log::warning("no window icon: cannot read " + imagePath);
        return;
    }
    SDL_Surface* picture = decode(resolved, header->format);
    if (!picture) {
        Log::warning("no window icon: cannot decode " + imagePath);
        return;
    }
    SDL_Rect from{static_cast<int>(crop.origin.x), static_cast<int>(crop.origin.y),
                  static_cast<int>(crop.size.width), static_cast<int>(crop.size.height)};
    const SDL_Rect whole{0, 0, picture->w, picture->h};
    if (from.w <= 0 || from.h <= 0) {
        const int side = std::min(picture->w, picture->h);
        from = {(picture->w - side) / 2, (picture->h - side) / 2, side, side};
    }
    SDL_Rect inside{};
    const int kIcon = 64;
    SDL_Surface* icon = rgbaSurface(kIcon, kIcon);
    if (icon && SDL_IntersectRect(&from, &whole, &inside)) {
        SDL_Surface* source = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
        if (source) {
            SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
            SDL_Rect to{0, 0, kIcon, kIcon};
            if (SDL_BlitScaled(source, &inside, icon, &to) == 0) SDL_SetWindowIcon(w, icon);
            SDL_FreeSurface(source);
        }
    }
    if (icon) SDL_FreeSurface(icon);
    SDL_FreeSurface(picture);
}

}  // namespace qm
