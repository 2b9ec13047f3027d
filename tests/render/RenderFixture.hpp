// A headless engine with real SDL drawing, plus small helpers to make images and read pixels.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.hpp"
#include "engine/core/Engine.hpp"
#include "engine/math/Color.hpp"
#include "engine/nodes/Scene.hpp"
#include "engine/platform/Graphics.hpp"
#include "engine/testing/Harness.hpp"
#include "engine/testing/TestEngine.hpp"

namespace qm::rendertest {

class RenderFixture : public ::testing::Test {
protected:
    RenderFixture() : te_(withGraphics()) {}
    static qm::testing::TestEngineOptions withGraphics() {
        qm::testing::TestEngineOptions options;
        options.graphics = true;
        // The harness library is built without the test executables' definitions, so its own
        // default asset root does not point at the build's assets; name them here.
        options.assetRoot = QUILLMARK_TEST_ASSETS;
        return options;
    }

    void SetUp() override {
        ASSERT_NE(graphics(), nullptr) << "the offscreen renderer did not start";
        scene_ = Scene::create();
        qm::testing::Harness::runScene(scene_);
    }

    Graphics* graphics() { return te_.engine().graphics(); }
    Scene& scene() { return *scene_; }

    // Writes a w × h PNG into the writable folder where `paint(x, y)` (y from the top) gives
    // each pixel; returns its absolute path.
    template <typename Paint>
    std::string writePng(const std::string& name, int w, int h, Paint paint) {
        std::vector<Color4B> pixels(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pixels[y * w + x] = paint(x, y);
        const std::string path = te_.writableDir() + name;
        EXPECT_TRUE(graphics()->savePng(path, w, h, pixels));
        return path;
    }
    std::string writeSolidPng(const std::string& name, int w, int h, Color4B c) {
        return writePng(name, w, h, [c](int, int) { return c; });
    }

    // Draws a frame and returns the pixel at design point (x, y) (origin bottom-left).
    void renderFrame() { frame_ = graphics()->renderFrame(); }
    Color4B at(int x, int y) const {
        const int w = 640, h = 1136;
        return frame_.at(static_cast<size_t>(h - 1 - y) * w + x);
    }
    int countLogged(const std::string& fragment) const {
        int n = 0;
        for (const auto& line : te_.logLines())
            if (line.find(fragment) != std::string::npos) ++n;
        return n;
    }

    qm::testing::TestEngine te_;
    ScenePtr scene_;
    std::vector<Color4B> frame_;
};

inline std::string rgb(Color4B c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

}  // namespace qm::rendertest
