// Window or offscreen start-up, image loading with a visible stand-in, fonts, screenshots.
#include "engine/sdl/SdlGraphics.hpp"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <future>
#include <system_error>

#include "engine/Director.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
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

// Width and height from a PNG's header; false for anything that is not plainly a PNG.
bool pngSize(const std::string& file, int& width, int& height) {
    unsigned char h[24];
    SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
    if (!in) return false;
    const bool read = SDL_RWread(in, h, 1, sizeof h) == sizeof h;
    SDL_RWclose(in);
    static const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!read || SDL_memcmp(h, signature, 8) != 0 || SDL_memcmp(h + 12, "IHDR", 4) != 0)
        return false;
    auto be = [&](int at) {
        return (uint32_t(h[at]) << 24) | (uint32_t(h[at + 1]) << 16) | (uint32_t(h[at + 2]) << 8) |
               uint32_t(h[at + 3]);
    };
    if (be(16) == 0 || be(20) == 0 || be(16) > 16384 || be(20) > 16384) return false;
    width = int(be(16));
    height = int(be(20));
    return true;
}

}  // namespace

std::unique_ptr<SdlGraphics> SdlGraphics::create(const EngineConfig& config) {
    const int designW = 640, designH = 1136;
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
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

    SDL_Window* window = nullptr;
    SDL_Renderer* r = nullptr;
    SDL_Surface* surface = nullptr;
    if (config.headless) {
        surface = rgbaSurface(designW, designH);
        if (surface) r = SDL_CreateSoftwareRenderer(surface);
    } else {
        window = SDL_CreateWindow("Quillmark", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  config.windowWidth, config.windowHeight,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
        if (window) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
        if (window && !r)
            r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    auto context = std::make_shared<SdlContext>(window, r, surface);
    if (!r) {
        Log::error(std::string("cannot make an SDL renderer: ") + SDL_GetError());
        return nullptr;
    }
    auto graphics = std::make_unique<SdlGraphics>(context, designW, designH);
    if (!graphics->renderer_.ok()) return nullptr;
    return graphics;
}

SdlGraphics::SdlGraphics(SdlContextPtr context, int designWidth, int designHeight)
    : context_(context), renderer_(context, designWidth, designHeight) {}

SdlGraphics::~SdlGraphics() = default;

std::shared_ptr<Texture> SdlGraphics::texture(const std::string& path) {
    auto it = textures_.find(path);
    if (it != textures_.end()) {
        if (auto t = it->second.lock()) return t;
    }
    std::shared_ptr<Texture> t = load(path);
    textures_[path] = t;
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
        return placeholder(path);
    }
    // A PNG's size is in its header, which is all a layout needs: the pixels are decoded on a
    // worker thread meanwhile and waited for at the first draw, so building a scene does not
    // stall on its pictures and they decode side by side.
    int width = 0, height = 0;
    if (pngSize(resolved, width, height)) {
        try {
            auto decoding = std::async(std::launch::async, [resolved] {
                SDL_Surface* surface = IMG_Load(resolved.c_str());
                // SDL keeps per-thread state (its error text) that only its own threads
                // free; this one is ours.
                SDL_TLSCleanup();
                return surface;
            });
            return std::make_shared<SdlTexture>(context_, path, width, height, decoding.share());
        } catch (const std::system_error&) {
            // No thread to be had: decoded here and now, as below.
        }
    }
    SDL_Surface* surface = IMG_Load(resolved.c_str());
    if (!surface) {
        if (reported_.insert(path).second)
            Log::warning("image cannot be decoded: " + path + " (" + IMG_GetError() + ")");
        return placeholder(path);
    }
    auto t = SdlTexture::fromSurface(context_, surface, path, false);
    SDL_FreeSurface(surface);
    if (!t) {
        if (reported_.insert(path).second)
            Log::warning("image cannot be uploaded: " + path + " (" + SDL_GetError() + ")");
        return placeholder(path);
    }
    return t;
}

std::shared_ptr<Texture> SdlGraphics::placeholder(const std::string& path) {
    const int n = kPlaceholderSize;
    SDL_Surface* s = rgbaSurface(n, n);
    if (s) {
        SDL_LockSurface(s);
        for (int y = 0; y < n; ++y) {
            auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < n; ++x) {
                const bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
                uint8_t* p = row + x * 4;
                p[0] = magenta ? 255 : 128;
                p[1] = magenta ? 0 : 128;
                p[2] = magenta ? 255 : 128;
                p[3] = 255;
            }
        }
        SDL_UnlockSurface(s);
    }
    std::shared_ptr<Texture> t = SdlTexture::fromSurface(context_, s, path, true);
    if (s) SDL_FreeSurface(s);
    if (!t) {
        // Even the stand-in failed to upload: a texture with nothing in it keeps callers simple.
        t = std::make_shared<SdlTexture>(context_, nullptr, path, n, n, true);
    }
    return t;
}

std::shared_ptr<Font> SdlGraphics::font(const std::string& path, float size) {
    const std::string key = path + "@" + std::to_string(size);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const std::string resolved = Engine::exists() ? Engine::get().files().resolve(path) : path;
    std::shared_ptr<Font> f;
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

void SdlGraphics::drawDirector() {
    renderer_.beginFrame();
    if (Engine::exists()) Engine::get().director().render(renderer_);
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

void SdlGraphics::presentFrame() {
    SDL_Window* w = context_->window();
    if (!w) return;
    drawDirector();
    settleSettings();
    SDL_Renderer* r = context_->renderer();
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r, &ow, &oh);
    const float dw = static_cast<float>(renderer_.width());
    const float dh = static_cast<float>(renderer_.height());
    const float scale = std::min(ow / dw, oh / dh);
    const SDL_FRect dest{(ow - dw * scale) / 2, (oh - dh * scale) / 2, dw * scale, dh * scale};
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_SetTextureBlendMode(renderer_.frame(), SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(r, renderer_.frame(), nullptr, &dest);
    SDL_RenderPresent(r);
}

}  // namespace qm
