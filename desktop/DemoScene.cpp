// The engine demo scene: every kind of node the game needs, on one screen.
#include "desktop/DemoScene.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/nodes/ImageButton.hpp"
#include "engine/nodes/LayerColor.hpp"
#include "engine/nodes/Sprite.hpp"
#include "engine/platform/Graphics.hpp"
#include "engine/text/Label.hpp"
#include "util/MiruneScrollView.hpp"

namespace {
// Lays out one layer with a title, a wrapped text, a button with its status line, and a zoomable
// picture with its zoom readout. createScene wraps the layer in a scene; init builds the nodes
// from top to bottom and takes both images from makeImage, which draws them as PNG files on first
// use. After that a press changes the status text and update keeps the readout in step with the
// picture's zoom.
constexpr const char* kFont = "fonts/ipag.ttf";
}

qm::ScenePtr DemoScene::createScene() {
    auto scene = qm::Scene::create();
    auto layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer, 0, "main_layer");
    return scene;
}

std::shared_ptr<DemoScene> DemoScene::create() {
    auto layer = std::make_shared<DemoScene>();
    return layer->init() ? layer : nullptr;
}

std::string DemoScene::makeImage(const std::string& name, int width, int height, bool button) {
    qm::Engine& engine = qm::Engine::get();
    const std::string folder = engine.files().writableDir() + "demo/";
    const std::string path = folder + name;
    qm::Graphics* graphics = engine.graphics();
    std::error_code ec;
    // An existing file is used as it is, so a changed size or pattern shows only under a new name
    // or once the old file is gone. Without graphics nothing is drawn and the path comes back all
    // the same. The error code overloads keep file system errors from throwing here.
    if (!graphics || std::filesystem::exists(path, ec)) return path;
    std::filesystem::create_directories(folder, ec);

    std::vector<qm::Color4B> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            qm::Color4B& p = pixels[static_cast<size_t>(y) * width + x];
            if (button) {
                // A rounded orange bar, darker at the bottom.
                const float r = 24;
                // dx and dy are zero except within 24 pixels of an edge, so the circle test trims
                // only the corners. On the 280 × 90 button, (0, 45) gives 24 and 0, just inside;
                // (0, 0) gives 24 and 24, or 1152 against 576, and stays transparent.
                const float dx = std::max({r - x, 0.0f, x - (width - 1 - r)});
                const float dy = std::max({r - y, 0.0f, y - (height - 1 - r)});
                const bool inside = dx * dx + dy * dy <= r * r;
                // Integer arithmetic: 140 in the top row, 140 - 59 = 81 in the last of 90 rows.
                const auto shade = static_cast<uint8_t>(140 - 60 * y / height);
                p = inside ? qm::Color4B{240, static_cast<uint8_t>(shade + 20), 40, 255}
                           : qm::Color4B{0, 0, 0, 0};
            } else {
                // Sky to grass with a grid every 70 pixels and a red dot to find.
                const auto t = static_cast<float>(y) / height;
                // For a height of 700 the sky fills rows 0 to 419, and the grass starts at 420.
                p = t < 0.6f ? qm::Color4B{static_cast<uint8_t>(120 + 100 * t),
                                           static_cast<uint8_t>(170 + 60 * t), 240, 255}
                             : qm::Color4B{70, 150, 70, 255};
                if (x % 70 == 0 || y % 70 == 0) p = qm::Color4B{255, 255, 255, 255};
                const float cx = x - width * 0.7f, cy = y - height * 0.3f;
                // A radius of 20, since 400 is its square. In the 560 × 700 picture the centre is
                // near (392, 210), on a grid line, so the dot has to be painted after the grid.
                if (cx * cx + cy * cy < 400) p = qm::Color4B{220, 30, 30, 255};
            }
        }
    }
    graphics->savePng(path, width, height, pixels);
    return path;
}

bool DemoScene::init() {
    if (!qm::Layer::init()) return false;
    const qm::Size size = getContentSize();

    auto background = qm::LayerColor::create(qm::Color4B{250, 244, 230, 255});
    addChild(background, -1);

    auto title = qm::Label::create("エンジンのデモ", kFont, 44);
    title->setTextColor(qm::Color4B{60, 60, 60, 255});
    title->setPosition(size.width / 2, size.height - 70);
    addChild(title);

    auto text = qm::Label::create(
        "これは描画とタッチのデモです。ボタンを押すと、下の文が変わります。絵は二本の指で拡大"
        "し、一本の指で動かせます。「句読点」は行の頭に来ません。",
        kFont, 30, qm::Size(560, 0));
    text->setLineHeight(40);
    text->setTextColor(qm::Color4B{60, 60, 60, 255});
    // Anchored at the top edge, so extra lines grow downwards and the distance to the title stays
    // the same.
    text->setAnchorPoint(qm::Vec2(0.5f, 1));
    text->setPosition(size.width / 2, size.height - 120);
    addChild(text);

    auto button = qm::ImageButton::create(makeImage("button.png", 280, 90, true));
    button->setName("demo_button");
    button->setTitleText(kButtonTitle);
    button->setTitleFontSize(32);
    button->setPosition(size.width / 2, size.height - 380);
    // status_ is still null at this point; the lambda reads it only on a press, after init has
    // created it.
    button->addTouchEventListener([this](qm::ImageButton*, qm::ImageButton::TouchEvent event) {
        if (event != qm::ImageButton::TouchEvent::Ended) return;
        ++presses_;
        status_->setString(kPressedText);
    });
    addChild(button);

    status_ = qm::Label::create(kWaitingText, kFont, 28);
    status_->setTextColor(qm::Color4B{200, 60, 40, 255});
    status_->setPosition(size.width / 2, size.height - 470);
    addChild(status_);

    // The picture: the illustration's kind of view, smaller.
    picture_ = MiruneScrollView::create();
    picture_->setName("demo_picture");
    picture_->setViewSize(qm::Size(560, 500));
    // At zoom 1 the content is as wide as the view and 200 taller, so there is only vertical room
    // to pan until the player zooms in.
    picture_->setContentSize(qm::Size(560, 700));
    picture_->setDirection(qm::ZoomScrollView::Direction::Both);
    picture_->setBounceable(false);
    picture_->setMaxScale(3.0f);
    picture_->setMinScale(1.0f);
    picture_->setZoomScale(1.0f);
    picture_->setContentOffset(picture_->minContainerOffset());
    picture_->setPosition(40, 100);
    auto image = qm::Sprite::create(makeImage("picture.png", 560, 700, false));
    // Half of 560 × 700: the sprite's centre goes to the middle of the content.
    image->setPosition(280, 350);
    picture_->addChild(image);
    addChild(picture_);

    zoomLabel_ = qm::Label::create("", kFont, 24);
    zoomLabel_->setTextColor(qm::Color4B{60, 60, 60, 255});
    zoomLabel_->setPosition(size.width / 2, 70);
    addChild(zoomLabel_);
    // Fills the readout before the first frame. It needs both picture_ and zoomLabel_, so it has
    // to come after they are made.
    update(0);
    scheduleUpdate();
    return true;
}

void DemoScene::update(float) {
    const float zoom = picture_->getZoomScale();
    // shownZoom_ is a copy of an earlier reading, so an exact comparison is enough to skip
    // rebuilding the label while the zoom rests. It starts at 0, which differs from the initial
    // zoom of 1, so the first call sets the text.
    if (zoom == shownZoom_) return;
    shownZoom_ = zoom;
    char text[32];
    std::snprintf(text, sizeof text, "ズーム %.1f", zoom);
    zoomLabel_->setString(text);
}
