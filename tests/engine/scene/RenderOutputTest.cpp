// What the scene draws, read back from the recording render device: window-pixel corners
// (exact fit of 568 x 320 onto 1136 x 640, y down), texture coordinates, colours, order.

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/director/CoreTestSupport.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"

namespace {

using engine::RecordingRenderDevice;
using engine::Sprite;
using engine::Vec2;

// Builds small scenes, steps the director by one frame and compares the draw calls kept by the
// recording renderer with corners, colours and textures worked out by hand. Most tests share this
// fixture's running scene, two generated pictures and backend, and follow one path: create nodes,
// add them to the scene, call frame(), read the result. Anything set on a node has to be in place
// before frame(), because only a stepped frame refreshes the recording. The HeadlessTexture tests
// at the end bypass the fixture and reset the director themselves, since they begin without a
// backend.
class RenderOutput : public coretest::BackendTest {
  protected:
    void SetUp() override {
        // The base set-up comes first: the lines below already use the director, and frame()
        // relies on the backend.
        BackendTest::SetUp();
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        // In points these pictures measure 50 x 30 and 20 x 20, because their names end in -hd;
        // the expected sizes below rest on that.
        picture = coretest::writePngHeader(dir.file("symbol-hd.png"), 100, 60);
        other = coretest::writePngHeader(dir.file("frame-hd.png"), 40, 40);
    }
    // Steps one sixtieth of a second, then hands out the recorder's own list, not a copy. Call it
    // again after changing the scene, and don't rely on an earlier result past the next step.
    const std::vector<RecordingRenderDevice::DrawCall>& frame() {
        director()->stepFrame(1.0f / 60);
        return backend->recordingRenderer().lastFrame();
    }
    std::string name(const RecordingRenderDevice::DrawCall& call) {
        return backend->recordingRenderer().textureName(call.texture);
    }

    // Googletest builds a new fixture for each test, so no test sees files left by another.
    coretest::TempDir dir;
    engine::Scene* scene = nullptr;
    std::string picture;
    std::string other;
};

// Positions are in window pixels, with a looser tolerance than the texture coordinates, which run
// from 0 to 1.
void expectCorner(const engine::RenderVertex& v, float x, float y, float u, float vv) {
    EXPECT_NEAR(v.x, x, 1e-3);
    EXPECT_NEAR(v.y, y, 1e-3);
    EXPECT_NEAR(v.u, u, 1e-5);
    EXPECT_NEAR(v.v, vv, 1e-5);
}

TEST_F(RenderOutput, SpriteIsAQuadOfItsPointSizeAtItsAnchor) {
    Sprite* sprite = Sprite::create(picture);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(50, 30)) << "-hd pixels are half points";
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    const auto& calls = frame();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(name(calls[0]), "symbol-hd.png");
    ASSERT_EQ(calls[0].vertices.size(), 4u);
    // Two triangles share the four corners, hence six indices.
    ASSERT_EQ(calls[0].indices.size(), 6u);
    // Design (75, 85) .. (125, 115) -> window x 150 .. 250, y 640 - 170 .. 640 - 230.
    expectCorner(calls[0].vertices[0], 150, 470, 0, 1);  // bottom-left
    expectCorner(calls[0].vertices[1], 250, 470, 1, 1);
    expectCorner(calls[0].vertices[2], 150, 410, 0, 0);  // top-left
    expectCorner(calls[0].vertices[3], 250, 410, 1, 0);
}

TEST_F(RenderOutput, TextureRectAndFlipsPickThePartOfThePicture) {
    Sprite* sprite = Sprite::create(picture, engine::Rect(10, 5, 20, 10));  // points
    // With the bottom-left corner at the design origin, the 20 x 10 point rect covers window x 0
    // to 40 and y 640 up to 620.
    sprite->setAnchorPoint(Vec2::ZERO);
    sprite->setFlippedX(true);
    scene->addChild(sprite);
    const auto& calls = frame();
    ASSERT_EQ(calls.size(), 1u);
    const auto& v = calls[0].vertices;
    // Pixels 20..60 of 100 across, 10..30 of 60 down; x flipped.
    expectCorner(v[0], 0, 640, 0.6f, 0.5f);
    // The flip swaps u between left and right (0.6 and 0.2) and leaves the corner positions alone.
    expectCorner(v[1], 40, 640, 0.2f, 0.5f);
    expectCorner(v[3], 40, 620, 0.2f, 1.0f / 6);
}

TEST_F(RenderOutput, RotationScaleAndParentTransformReachTheCorners) {
    engine::Node* holder = engine::Node::create();
    holder->setPosition(200, 100);
    holder->setScale(2);
    scene->addChild(holder);
    Sprite* sprite = Sprite::create(picture);
    sprite->setRotation(90);  // clockwise: the 50-wide side now runs down
    // The sprite keeps its default position, so its centre falls on the holder's position and the
    // holder's scale applies after the sprite's own turn.
    holder->addChild(sprite);
    const auto& v = frame().at(0).vertices;
    // Centre at design (200, 100); after scale 2 the sprite spans 100 x 60, turned: 60 x 100.
    // Bottom-left corner (-25, -15) -> turned clockwise (-15, 25) -> x2 (-30, 50).
    EXPECT_NEAR(v[0].x, (200 - 30) * 2, 1e-2);
    EXPECT_NEAR(v[0].y, 640 - (100 + 50) * 2, 1e-2);
}

TEST_F(RenderOutput, OpacityTintAndCascadeBecomeVertexColours) {
    engine::Node* group = engine::Node::create();
    group->setOpacity(128);
    // With the cascade on, the group's opacity multiplies into the child's: 128 * 128 / 255 is
    // about 64, the alpha expected below.
    group->setCascadeOpacityEnabled(true);
    scene->addChild(group);
    Sprite* sprite = Sprite::create(picture);
    sprite->setColor(engine::Color3B(255, 0, 0));
    sprite->setOpacity(128);
    group->addChild(sprite);
    const auto& v = frame().at(0).vertices;
    // Red stays at 255 although alpha is 64, so vertex colours are not premultiplied by opacity.
    EXPECT_EQ(v[0].r, 255);
    EXPECT_EQ(v[0].g, 0);
    EXPECT_EQ(v[0].b, 0);
    EXPECT_EQ(v[0].a, 64);
}

TEST_F(RenderOutput, DrawOrderFollowsZAndBatchesSameTexture) {
    Sprite* top = Sprite::create(other);
    scene->addChild(top, 5);
    scene->addChild(Sprite::create(picture), 1);
    scene->addChild(Sprite::create(picture), 1);
    Sprite* behind = Sprite::create(other);
    // Added last but drawn first, because z decides before the order of adding. The two frame-hd
    // quads can't share a call: the symbol quads at z 1 lie between them, so four sprites make
    // three calls.
    scene->addChild(behind, -2);
    const auto& calls = frame();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(name(calls[0]), "frame-hd.png");
    EXPECT_EQ(name(calls[1]), "symbol-hd.png");
    EXPECT_EQ(calls[1].vertices.size(), 8u) << "two quads of one texture: one call";
    EXPECT_EQ(name(calls[2]), "frame-hd.png");
    EXPECT_EQ(director()->getRenderer()->getDrawCallCount(), 3);
}

TEST_F(RenderOutput, InvisibleSubtreesDrawNothing) {
    engine::Node* hidden = engine::Node::create();
    hidden->setVisible(false);
    hidden->addChild(Sprite::create(picture));
    scene->addChild(hidden);
    // The sprite's own visible flag was never cleared; the parent's flag alone hides it.
    EXPECT_TRUE(frame().empty());
    hidden->setVisible(true);
    EXPECT_EQ(frame().size(), 1u);
}

TEST_F(RenderOutput, WindowOfAnotherShapeStretchesEachAxis) {
    backend->resize(568, 640);  // half as wide per point, twice as high
    // Polling lets the director take up the new window size before the frame. One point is then 1
    // pixel wide and 2 high, so the 50 x 30 sprite covers 50 x 60 pixels.
    director()->pollAndDispatchInput();
    Sprite* sprite = Sprite::create(picture);
    sprite->setAnchorPoint(Vec2::ZERO);
    scene->addChild(sprite);
    const auto& v = frame().at(0).vertices;
    expectCorner(v[3], 50, 640 - 60, 1, 0);
}

TEST_F(RenderOutput, TextureSwapAndCache) {
    Sprite* sprite = Sprite::create(picture, engine::Rect(0, 0, 10, 10));
    // The 10 x 10 rect is dropped with the old texture; the new 40 x 40 pixel file shows as 20 x
    // 20 points.
    sprite->setTexture(other);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(20, 20)) << "a file swap shows all of it";
    EXPECT_EQ(sprite->getTexture(), director()->getTextureCache()->addImage(other));
    // Both files stay in the cache, although the sprite no longer uses the first.
    EXPECT_EQ(director()->getTextureCache()->getTextureCount(), 2u);
    scene->addChild(sprite);
    frame();
    EXPECT_EQ(backend->recordingRenderer().liveTextureCount(), 1u) << "only the one drawn";
}

TEST_F(RenderOutput, APictureReachesTheDeviceWhenFirstDrawnAndNotWhileOffScreen) {
    struct Case {
        const char* name;
        Vec2 position;  // of the 50 x 30 point sprite's centre
        bool drawn;
    };
    // The sprite reaches 25 points sideways and 15 up or down. At x -24 its right edge is at 1, so
    // a strip shows; at x 593 its left edge is exactly 568, and merely touching the edge doesn't
    // count as visible.
    const Case cases[] = {
        {"on screen", {284, 160}, true},
        {"one point over the left edge", {-24, 160}, true},
        {"one point over the top edge", {284, 334}, true},
        {"beside the screen on the right", {568 + 25, 160}, false},
        {"a page to the left", {284 - 568, 160}, false},
        {"below the screen", {284, -15}, false},
        {"above the screen", {284, 320 + 15}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        // Without emptying the cache, a texture loaded by the previous case would spoil the zero
        // count expected below.
        director()->getTextureCache()->removeAllTextures();
        Sprite* sprite = Sprite::create(picture);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(backend->recordingRenderer().liveTextureCount(), 0u) << "made, not loaded";
        sprite->setPosition(c.position);
        scene->addChild(sprite);
        EXPECT_EQ(frame().size(), c.drawn ? 1u : 0u);
        EXPECT_EQ(backend->recordingRenderer().liveTextureCount(), c.drawn ? 1u : 0u);
        // Moving to the centre loads the texture in the cases that were off screen, and must not
        // load a second one in the others.
        sprite->setPosition(284, 160);
        frame();
        EXPECT_EQ(backend->recordingRenderer().liveTextureCount(), 1u) << "loaded once in view";
    }
}

TEST_F(RenderOutput, SpriteFramesSwapTextureAndRectTogether) {
    engine::SpriteFrame* whole = engine::SpriteFrame::create(other);
    // The right half of the picture: points 25 to 50 are pixels 50 to 100 of 100, so u runs from
    // 0.5 to 1.
    engine::SpriteFrame* cell = engine::SpriteFrame::create(picture, engine::Rect(25, 0, 25, 30));
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(whole->getRect(), engine::Rect(0, 0, 20, 20)) << "no rect: all of the picture";
    // A missing file gives no frame at all, unlike Sprite::create, which still returns an empty
    // sprite.
    EXPECT_EQ(engine::SpriteFrame::create(dir.file("none.png")), nullptr);

    Sprite* sprite = Sprite::createWithSpriteFrame(whole);
    sprite->setSpriteFrame(cell);
    EXPECT_TRUE(sprite->isFrameDisplayed(cell));
    EXPECT_FALSE(sprite->isFrameDisplayed(whole));
    EXPECT_EQ(sprite->getContentSize(), engine::Size(25, 30));
    scene->addChild(sprite);
    const auto& call = frame().at(0);
    const auto& v = call.vertices;
    EXPECT_EQ(name(call), "symbol-hd.png");
    EXPECT_NEAR(v[0].u, 0.5f, 1e-5);
    EXPECT_NEAR(v[1].u, 1.0f, 1e-5);
}

TEST_F(RenderOutput, MissingPictureGivesAnEmptySpriteNotANullOne) {
    // The capture has to exist before the failing create, or its log line would be missed.
    engine::LogCapture log;
    Sprite* sprite = Sprite::create(dir.file("nowhere-hd.png"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), engine::Size::ZERO);
    EXPECT_EQ(log.lines().size(), 1u);
    scene->addChild(sprite);
    EXPECT_TRUE(frame().empty());

    Sprite::create(dir.file("nowhere-hd.png"));  // asked again every frame: logged once
    EXPECT_EQ(log.lines().size(), 1u);

    Sprite* kept = Sprite::create(picture);
    kept->setTexture(dir.file("nowhere-hd.png"));
    EXPECT_NE(kept->getTexture(), nullptr) << "a failed swap keeps the old picture";
}

TEST_F(RenderOutput, DrawNodeShapesAreColouredTriangles) {
    engine::DrawNode* draw = engine::DrawNode::create();
    draw->drawPoint(Vec2(10, 10), 16, engine::Color4F(1, 1, 1, 1));
    draw->drawDot(Vec2(100, 100), 5, engine::Color4F(0, 0, 1, 0.5f));
    draw->setOpacity(128);
    scene->addChild(draw);
    const auto& calls = frame();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].texture, engine::kNoTexture);
    // The square takes two triangles and the dot 32, all in one call because neither uses a
    // texture.
    EXPECT_EQ(calls[0].indices.size(), (2 + 32) * 3u);
    // The point is a 16-point square: design (2, 2) .. (18, 18).
    EXPECT_NEAR(calls[0].vertices[0].x, 4, 1e-3);
    EXPECT_NEAR(calls[0].vertices[0].y, 636, 1e-3);
    EXPECT_EQ(calls[0].vertices[0].a, 128);
    EXPECT_EQ(calls[0].vertices[6].b, 255);
    // The node's opacity scales each shape's own alpha: 0.5 * 128 gives 64 for the dot, while the
    // opaque square gets 128. Vertex 6 already belongs to the dot.
    EXPECT_EQ(calls[0].vertices[6].a, 64);
    draw->clear();
    EXPECT_TRUE(frame().empty());
}

// A draw hook that marks two screen places, whatever its own transform.
class DotsHook : public engine::Node {
  public:
    ENGINE_CREATE_FUNC(DotsHook)
    void draw(engine::Renderer& renderer, const engine::AffineTransform&) override {
        // The centres are 16 apart and the points 16 wide, so the two squares meet at x 284, the
        // middle of the screen.
        const Vec2 dots[2] = {{276, 40}, {292, 40}};
        renderer.drawPoints(dots, 2, 16, engine::Color4B(150, 150, 150, 255));
    }
};

TEST_F(RenderOutput, DrawHooksPlacePointsInDesignSpace) {
    engine::Node* moving = engine::Node::create();
    // If the parent's shift applied, the dots would land at x -42 and -26, off the screen.
    moving->setPosition(-318, 0);
    moving->addChild(DotsHook::create());
    scene->addChild(moving);
    const auto& calls = frame();
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].vertices.size(), 8u);
    EXPECT_NEAR(calls[0].vertices[0].x, (276 - 8) * 2, 1e-3);
    EXPECT_NEAR(calls[0].vertices[0].y, 640 - (40 - 8) * 2, 1e-3);
    EXPECT_EQ(calls[0].vertices[7].r, 150);
}

TEST(HeadlessTexture, SceneBuiltBeforeTheBackendDrawsOnceItArrives) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    coretest::TempDir dir;
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    scene->addChild(Sprite::create(coretest::writePngHeader(dir.file("a-hd.png"), 20, 20)));
    scene->addChild(engine::Label::createWithSystemFont("42", "Arial", 10), 1);
    // This frame runs with no backend set; the scene must come through it and still be drawable
    // later.
    director->stepFrame(0.1f);
    engine::NullBackend backend;
    director->setBackend(&backend);
    director->stepFrame(0.1f);
    const auto& calls = backend.recordingRenderer().lastFrame();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(backend.recordingRenderer().textureName(calls[0].texture), "a-hd.png");
    EXPECT_NE(calls[1].texture, engine::kNoTexture) << "the label's text was rendered";
    // The director was given the address of a local backend, so it is reset while that backend is
    // still alive.
    director->reset();
    engine::AutoreleasePool::drain();
}

TEST(HeadlessTexture, SizesComeFromThePngHeaderWithoutADevice) {
    engine::Director::getInstance()->reset();
    coretest::TempDir dir;
    const std::string path = coretest::writePngHeader(dir.file("bg-hd.png"), 1136, 640);
    Sprite* sprite = Sprite::create(path);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(568, 320));
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // sprite tries to read it.
    std::ofstream(dir.file("broken-hd.png")) << "not a picture";
    engine::LogCapture log;
    EXPECT_EQ(Sprite::create(dir.file("broken-hd.png"))->getTexture(), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
    engine::Director::getInstance()->reset();
    engine::AutoreleasePool::drain();
}

}  // namespace
