#include "engine/scene/Label.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/director/CoreTestSupport.h"
#include "engine/scene/Scene.h"

namespace {

using engine::Label;
using engine::Size;

// The null rasteriser draws each glyph as a box ceil(px / 2) wide and ceil(px) high, px being
// the font size in pixels (points x content scale 2).
class LabelTest : public coretest::BackendTest {};

TEST_F(LabelTest, SystemFontSizeFollowsTheTextAtOnce) {
    Label* label = Label::createWithSystemFont("11", "Arial", 12.5f);
    // 25 px: glyphs 13 x 25 px -> "11" is 26 x 25 px = 13 x 12.5 points.
    EXPECT_EQ(label->getContentSize(), Size(13, 12.5f));
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    label->setString("12345");
    EXPECT_EQ(label->getContentSize(), Size(32.5f, 12.5f));
    label->setString("1\n234");  // lines stack; the widest sets the width
    EXPECT_EQ(label->getContentSize(), Size(19.5f, 25));
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size::ZERO);
}

TEST_F(LabelTest, HeadlessLabelsMeasureTheSameAsTheNullBackend) {
    Label* withBackend = Label::createWithSystemFont("level 7", "Arial", 22);
    director()->setBackend(nullptr);
    Label* headless = Label::createWithSystemFont("level 7", "Arial", 22);
    EXPECT_EQ(headless->getContentSize(), withBackend->getContentSize());
}

TEST_F(LabelTest, FontAliasesResolveThroughTheFileLookup) {
    coretest::TempDir dir;
    const std::string font = dir.file("Rounded.ttf");
    std::ofstream(font) << "font";
    Label::registerFontAlias("Arial Rounded MT Bold", font);
    Label* label = Label::createWithSystemFont("9", "Arial Rounded MT Bold", 10);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(backend->nullText().lastFontPath(), font);
    EXPECT_EQ(Label::resolveFontPath("Arial Rounded MT Bold"), font);
}

TEST_F(LabelTest, DimensionsAndAlignmentPlaceTheTextInsideTheBox) {
    Label* label =
        Label::createWithSystemFont("ab", "Arial", 10, Size(100, 40), engine::TextHAlignment::RIGHT,
                                    engine::TextVAlignment::BOTTOM);
    label->setAnchorPoint(engine::Vec2::ZERO);
    EXPECT_EQ(label->getContentSize(), Size(100, 40));
    engine::Scene* scene = engine::Scene::create();
    director()->runWithScene(scene);
    scene->addChild(label);
    director()->stepFrame(0.1f);
    const auto& calls = backend->recordingRenderer().lastFrame();
    ASSERT_EQ(calls.size(), 1u);
    // Text 10 x 10 points (20 px glyphs of 10 x 20 px) at the right bottom of 100 x 40:
    // design x 90..100, y 0..10.
    EXPECT_NEAR(calls[0].vertices[0].x, 180, 1e-3);
    EXPECT_NEAR(calls[0].vertices[0].y, 640, 1e-3);
    EXPECT_NEAR(calls[0].vertices[3].x, 200, 1e-3);
    EXPECT_NEAR(calls[0].vertices[3].y, 620, 1e-3);
}

TEST_F(LabelTest, TextColourTintsTheGlyphs) {
    Label* label = Label::createWithSystemFont("x", "Arial", 10);
    label->setTextColor(engine::Color4B(255, 255, 0, 255));
    label->setOpacity(51);
    engine::Scene* scene = engine::Scene::create();
    director()->runWithScene(scene);
    scene->addChild(label);
    director()->stepFrame(0.1f);
    const auto& v = backend->recordingRenderer().lastFrame().at(0).vertices;
    EXPECT_EQ(v[0].r, 255);
    EXPECT_EQ(v[0].g, 255);
    EXPECT_EQ(v[0].b, 0);
    EXPECT_EQ(v[0].a, 51);
}

TEST_F(LabelTest, CharMapDrawsOneCellPerCharacter) {
    coretest::TempDir dir;
    // Ten cells of 13 x 16 points ("0".."9"), two rows of five, at 2x: 130 x 64 pixels.
    const std::string map = coretest::writePngHeader(dir.file("digits-hd.png"), 130, 64);
    Label* label = Label::createWithCharMap(map, 13, 16, '0');
    ASSERT_NE(label, nullptr);
    label->setString("07");
    EXPECT_EQ(label->getContentSize(), Size(26, 16));
    label->setAnchorPoint(engine::Vec2::ZERO);
    engine::Scene* scene = engine::Scene::create();
    director()->runWithScene(scene);
    scene->addChild(label);
    director()->stepFrame(0.1f);
    const auto& calls = backend->recordingRenderer().lastFrame();
    ASSERT_EQ(calls.size(), 1u);
    const auto& v = calls[0].vertices;
    ASSERT_EQ(v.size(), 8u);
    // '0': first cell, top row. '7': row 1, column 2, drawn 13 points to the right.
    EXPECT_NEAR(v[2].u, 0, 1e-5);
    EXPECT_NEAR(v[2].v, 0, 1e-5);
    EXPECT_NEAR(v[6].u, 0.4f, 1e-5);
    EXPECT_NEAR(v[6].v, 0.5f, 1e-5);
    EXPECT_NEAR(v[4].x, 26, 1e-3);

    EXPECT_EQ(Label::createWithCharMap(dir.file("missing.png"), 13, 16, '0'), nullptr);
    EXPECT_EQ(Label::createWithCharMap(map, 0, 16, '0'), nullptr);
}

}  // namespace
