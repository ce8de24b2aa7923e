// Whole frames of small scenes on the headless SDL backend (offscreen driver, software
// renderer, 1136 x 640 window for the 568 x 320 design): sprites land where their anchor,
// position, rotation and skew put them, opacity and tint blend, texture rectangles crop, labels
// render, z-order holds and custom-drawn dots show. Probes sit well inside shapes so that edge
// rounding does not matter.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "display/DisplayTestSupport.h"
#include "engine/backend/sdl/PngFile.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"

using displaytest::near;
using displaytest::Rgba;

namespace {

const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kBlue{0, 0, 255, 255};
const Rgba kWhite{255, 255, 255, 255};
const Rgba kBackground{0, 0, 64, 255};

class SceneScreenshotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        director()->reset();
        backend = displaytest::makeHeadlessBackend();
        ASSERT_NE(backend, nullptr);
        director()->setBackend(backend.get());
        director()->setClearColor(engine::Color3B(static_cast<uint8_t>(kBackground.r),
                                                  static_cast<uint8_t>(kBackground.g),
                                                  static_cast<uint8_t>(kBackground.b)));
        scene = engine::Scene::create();
        director()->runWithScene(scene);
    }
    void TearDown() override {
        director()->reset();
        engine::AutoreleasePool::drain();
        backend.reset();
    }
    static engine::Director* director() { return engine::Director::getInstance(); }

    // A texture of w x h pixels: left half `left`, right half `right`.
    static engine::Texture2D* halves(int w, int h, Rgba left, Rgba right) {
        engine::PixelImage image = displaytest::solidImage(w, h, left);
        for (int y = 0; y < h; ++y) {
            for (int x = w / 2; x < w; ++x) {
                displaytest::setPixel(image, x, y, right);
            }
        }
        return engine::Texture2D::createWithImage(image);
    }
    static engine::Sprite* sprite(engine::Texture2D* texture) {
        return engine::Sprite::createWithTexture(texture);
    }

    // Draws one frame and keeps it.
    void render() {
        director()->stepFrame(1.0f / 60.0f);
        ASSERT_TRUE(backend->renderer().readPixels(frame));
        ASSERT_EQ(frame.width, 1136);
        ASSERT_EQ(frame.height, 640);
    }
    // The pixel under a design point (y up).
    Rgba at(float x, float y) const {
        return displaytest::pixelAt(frame, static_cast<int>(x * 2.0f),
                                    static_cast<int>(640.0f - y * 2.0f));
    }
    // Keeps the frame for a person to look at when a probe fails.
    void keepFrame(const std::string& name) const {
        if (::testing::Test::HasFailure()) {
            const std::string path = displaytest::scratchDir("screens_" + name) + "/frame.png";
            (void)engine::savePng(frame, path);
            ADD_FAILURE() << "frame kept in " << path;
        }
    }

    std::unique_ptr<engine::SdlBackend> backend;
    engine::Scene* scene = nullptr;
    engine::PixelImage frame;
};

TEST_F(SceneScreenshotTest, AnchorPositionRotationAndSkewPlaceTheSprite) {
    // 20 x 20 pixels = 10 x 10 points, bottom-left corner at (100, 50).
    auto* anchored = sprite(halves(20, 20, kWhite, kWhite));
    anchored->setAnchorPoint(engine::Vec2(0, 0));
    anchored->setPosition(100, 50);
    scene->addChild(anchored);

    // 40 x 20 pixels = 20 x 10 points centred on (284, 160), turned 90 degrees clockwise:
    // its red left half ends up on top, its green right half below.
    auto* turned = sprite(halves(40, 20, kRed, kGreen));
    turned->setPosition(284, 160);
    turned->setRotation(90);
    scene->addChild(turned);

    // 10 x 10 points at (400, 100), sheared along x by 45 degrees: x grows with y.
    auto* sheared = sprite(halves(20, 20, kBlue, kBlue));
    sheared->setAnchorPoint(engine::Vec2(0, 0));
    sheared->setPosition(400, 100);
    sheared->setSkewX(45);
    scene->addChild(sheared);
    render();

    EXPECT_TRUE(near(at(101, 51), kWhite, 0));
    EXPECT_TRUE(near(at(109, 59), kWhite, 0));
    EXPECT_TRUE(near(at(98, 55), kBackground, 0));
    EXPECT_TRUE(near(at(112, 55), kBackground, 0));
    EXPECT_TRUE(near(at(105, 48), kBackground, 0));
    EXPECT_TRUE(near(at(105, 62), kBackground, 0));

    EXPECT_TRUE(near(at(284, 167), kRed, 0)) << "left half now on top";
    EXPECT_TRUE(near(at(284, 153), kGreen, 0));
    EXPECT_TRUE(near(at(292, 160), kBackground, 0)) << "no longer 20 points wide";
    EXPECT_TRUE(near(at(284, 172), kBackground, 0));

    EXPECT_TRUE(near(at(401, 101), kBlue, 0));
    EXPECT_TRUE(near(at(401, 109), kBackground, 0)) << "the top row moved right";
    EXPECT_TRUE(near(at(417, 109), kBlue, 0));
    EXPECT_TRUE(near(at(412, 101), kBackground, 0));
    keepFrame("placement");
}

TEST_F(SceneScreenshotTest, OpacityAndTintBlendWithWhatIsBelow) {
    auto* tinted = sprite(halves(40, 40, kWhite, kWhite));
    tinted->setPosition(100, 100);
    tinted->setColor(engine::Color3B(255, 0, 0));
    scene->addChild(tinted);

    auto* under = sprite(halves(40, 40, kBlue, kBlue));
    under->setPosition(200, 100);
    scene->addChild(under);
    auto* faded = sprite(halves(40, 40, kWhite, kWhite));
    faded->setPosition(200, 100);
    faded->setColor(engine::Color3B(255, 0, 0));
    faded->setOpacity(128);
    scene->addChild(faded);

    auto* hidden = sprite(halves(40, 40, kWhite, kWhite));
    hidden->setPosition(300, 100);
    hidden->setOpacity(0);
    scene->addChild(hidden);
    render();

    EXPECT_TRUE(near(at(100, 100), kRed, 0));
    EXPECT_TRUE(near(at(200, 100), {128, 0, 127, 255}, 2));
    EXPECT_TRUE(near(at(300, 100), kBackground, 0));
    keepFrame("blend");
}

TEST_F(SceneScreenshotTest, TextureRectangleCropsMirroringFlipsAndZOrderDecidesWhatIsOnTop) {
    // The right half (green) of a 40 x 20 pixel picture: points (10, 0) to (20, 10).
    auto* cropped = sprite(halves(40, 20, kRed, kGreen));
    cropped->setTextureRect(engine::Rect(10, 0, 10, 10));
    cropped->setPosition(100, 100);
    scene->addChild(cropped);

    // Mirrored: the green half on the left.
    auto* mirrored = sprite(halves(40, 20, kRed, kGreen));
    mirrored->setFlippedX(true);
    mirrored->setPosition(200, 100);
    scene->addChild(mirrored);

    // Added first but higher z: drawn on top of the later one.
    auto* top = sprite(halves(40, 40, kRed, kRed));
    top->setPosition(300, 100);
    scene->addChild(top, 2);
    auto* bottom = sprite(halves(40, 40, kBlue, kBlue));
    bottom->setPosition(305, 100);
    scene->addChild(bottom, 1);
    // Equal z: the one added later is on top.
    auto* first = sprite(halves(40, 40, kRed, kRed));
    first->setPosition(400, 100);
    scene->addChild(first, 1);
    auto* second = sprite(halves(40, 40, kGreen, kGreen));
    second->setPosition(405, 100);
    scene->addChild(second, 1);
    render();

    EXPECT_FLOAT_EQ(cropped->getContentSize().width, 10);
    EXPECT_TRUE(near(at(96, 96), kGreen, 0));
    EXPECT_TRUE(near(at(104, 104), kGreen, 0));
    EXPECT_TRUE(near(at(107, 100), kBackground, 0));

    EXPECT_TRUE(near(at(195, 100), kGreen, 0));
    EXPECT_TRUE(near(at(205, 100), kRed, 0));

    EXPECT_TRUE(near(at(303, 100), kRed, 0));
    EXPECT_TRUE(near(at(313, 100), kBlue, 0));
    EXPECT_TRUE(near(at(403, 100), kGreen, 0));
    EXPECT_TRUE(near(at(392, 100), kRed, 0));
    keepFrame("crop_z");
}

TEST_F(SceneScreenshotTest, SystemFontAndCharMapLabelsRender) {
    engine::Label::registerFontAlias(
        "Arial", std::string(QUORREL_SOURCE_DIR) + "/res/fonts/LiberationSans-Regular.ttf");
    auto* text = engine::Label::createWithSystemFont("8888", "Arial", 20);
    ASSERT_NE(text, nullptr);
    text->setPosition(150, 200);
    text->setTextColor(engine::Color4B(255, 255, 0, 255));
    scene->addChild(text);

    // A char map of ten 20 x 20 pixel cells "0".."9", cell i filled with (25 i, 255 - 25 i, 0).
    engine::PixelImage cells = displaytest::solidImage(200, 20, {0, 0, 0, 255});
    for (int i = 0; i < 10; ++i) {
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                displaytest::setPixel(cells, i * 20 + x, y, {25 * i, 255 - 25 * i, 0, 255});
            }
        }
    }
    const std::string mapPath = displaytest::scratchDir("charmap") + "/digits.png";
    ASSERT_TRUE(engine::savePng(cells, mapPath));
    auto* digits = engine::Label::createWithCharMap(mapPath, 10, 10, '0');
    ASSERT_NE(digits, nullptr);
    digits->setString("31");
    digits->setAnchorPoint(engine::Vec2(0, 0));
    digits->setPosition(300, 200);
    scene->addChild(digits);
    render();

    // The text covers its box with yellow glyph pixels and nothing outside it.
    const engine::Rect box = text->getBoundingBox();
    EXPECT_GT(box.size.width, 30);
    EXPECT_GT(box.size.height, 15);
    int yellow = 0;
    for (float y = box.origin.y; y < box.origin.y + box.size.height; y += 0.5f) {
        for (float x = box.origin.x; x < box.origin.x + box.size.width; x += 0.5f) {
            const Rgba c = at(x, y);
            yellow += (c.r > 200 && c.g > 200 && c.b < 100) ? 1 : 0;
        }
    }
    EXPECT_GT(yellow, 100);
    EXPECT_TRUE(near(at(box.origin.x - 3, box.origin.y + box.size.height / 2), kBackground, 0));

    EXPECT_FLOAT_EQ(digits->getContentSize().width, 20);
    EXPECT_TRUE(near(at(305, 205), {75, 180, 0, 255}, 0)) << "cell 3";
    EXPECT_TRUE(near(at(315, 205), {25, 230, 0, 255}, 0)) << "cell 1";
    keepFrame("labels");
}

TEST_F(SceneScreenshotTest, PageDotsDrawAndTheCurrentDotCoversItsGreyOne) {
    auto* dots = engine::DrawNode::create();
    const engine::Color4F grey(150 / 255.0f, 150 / 255.0f, 150 / 255.0f, 1.0f);
    const engine::Color4F white(1, 1, 1, 1);
    for (int i = 0; i < 3; ++i) {
        dots->drawPoint(engine::Vec2(268.0f + 16.0f * static_cast<float>(i), 40), 16, grey);
    }
    dots->drawPoint(engine::Vec2(284, 40), 16, white);
    dots->drawPoint(engine::Vec2(100, 40), 16, engine::Color4F(1, 0, 0, 0.5f));  // blended
    scene->addChild(dots);
    render();

    EXPECT_TRUE(near(at(268, 40), {150, 150, 150, 255}, 1));
    EXPECT_TRUE(near(at(284, 40), kWhite, 0));
    EXPECT_TRUE(near(at(300, 40), {150, 150, 150, 255}, 1));
    EXPECT_TRUE(near(at(284, 52), kBackground, 0));
    EXPECT_TRUE(near(at(100, 40), {128, 0, 32, 255}, 2));
    keepFrame("dots");
}

TEST_F(SceneScreenshotTest, AResizedWindowStretchesTheWholeDesignAreaOverIt) {
    // Corner markers at the four corners of the design area, 20 x 20 points each.
    const engine::Vec2 corners[4] = {{0, 0}, {548, 0}, {0, 300}, {548, 300}};
    for (const auto& corner : corners) {
        auto* marker = sprite(halves(40, 40, kWhite, kWhite));
        marker->setAnchorPoint(engine::Vec2(0, 0));
        marker->setPosition(corner);
        scene->addChild(marker);
    }
    backend->resizeWindow(800, 300);  // wider and flatter than the design
    director()->pollAndDispatchInput();
    director()->stepFrame(1.0f / 60.0f);
    ASSERT_TRUE(backend->renderer().readPixels(frame));
    ASSERT_EQ(frame.width, 800);
    ASSERT_EQ(frame.height, 300);
    // 20 points are 800 / 568 x 20 = 28.2 pixels across and 300 / 320 x 20 = 18.75 down.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{
             {2, 2}, {25, 16}, {797, 2}, {772, 16}, {2, 297}, {797, 297}}) {
        EXPECT_TRUE(near(displaytest::pixelAt(frame, x, y), kWhite, 0)) << x << "," << y;
    }
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{31, 5}, {5, 21}, {400, 150}}) {
        EXPECT_TRUE(near(displaytest::pixelAt(frame, x, y), kBackground, 0)) << x << "," << y;
    }
    keepFrame("resized");
}

}  // namespace
