// The symbol records, the on-reel holder and the stage's twelve-symbol set.

#include <gtest/gtest.h>

#include <string>

#include "Classes/stage/GameTestSupport.h"
#include "data/GameGlobals.h"
#include "engine/action/Action.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"
#include "stage/BaseStage.h"
#include "stage/SymbolInfo.h"
#include "stage/SymbolSprite.h"

namespace {

using gametest::GameTest;

bool endsWith(const std::string& text, const std::string& tail) {
    // The length is tested first because the sizes are unsigned: for a shorter text the
    // subtraction would wrap to a huge position.
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A holder without a texture gives an empty path, so a missing picture shows up as a failed
// comparison and not as a crash.
std::string picturePath(SymbolSprite* holder) {
    engine::Texture2D* texture = holder->getSprite()->getTexture();
    return texture != nullptr ? texture->getPath() : "";
}

// Fixture that opens a real stage because the symbol records belong to its reels. Tests take a
// record from there by kind and build their own holders on it, apart from those on the reels.
class SymbolModelTest : public GameTest {
  protected:
    BaseStage* openStage() {
        engine::Scene* scene = BaseStage::scene();
        director()->runWithScene(scene);
        return BaseStage::instance();
    }
    // Kind and place in the set differ, so the kind is first turned into an index: kind 8 is found
    // at 10. An unknown kind gives index 0 and so returns the first symbol.
    SymbolInfo* symbolOfKind(BaseStage* stage, int kind) {
        return stage->reels()
            .getSymbolInfoArray()[static_cast<size_t>(stage->reels().returnIdxBySymbolIdx(kind))];
    }
};

TEST(SymbolInfoRecord, StartsEmptyWithNoReplacementAndAnswersFourOutsideTheSlots) {
    // create() hands out an autoreleased object. This test has no fixture to clean up after it, so
    // it drains the pool itself, and info must not be used after that.
    SymbolInfo* info = SymbolInfo::create();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getReplaceIdx(), -1);
    EXPECT_EQ(info->getScoreCount(), 0);
    EXPECT_EQ(info->getType(), 0);
    EXPECT_FALSE(info->getSound());
    EXPECT_EQ(info->returnScoreInfo(0), 0.0f);
    // Values are appended in the order given. The first four fill slots 0 to 3, and the fifth is
    // dropped without changing the count.
    for (float v : {50.0f, 20.0f, 5.0f, 1.0f, 99.0f}) {  // the fifth value has no slot
        info->setScoreInfo(v);
    }
    EXPECT_EQ(info->getScoreCount(), 4);
    EXPECT_EQ(info->returnScoreInfo(3), 1.0f);
    EXPECT_EQ(info->returnScoreInfo(4), 4.0f);
    EXPECT_EQ(info->returnScoreInfo(-1), 4.0f);
    engine::AutoreleasePool::drain();
}

// Row, kind, paying lengths, animation frames, score entries (five, four, three, two).
struct SymbolRow {
    int kind;
    int match;
    int frames;
    float score[4];
};
// The place in this table is the index in the stage's set and not the kind: after kind 7 come 11,
// 10, 8 and 9. A match of 4 means that two in a row already pay, as with the 7 of the first row.
// Where it is 3 the last score is 0.
constexpr SymbolRow kExpectedSet[12] = {
    {0, 4, 0, {1200, 200, 50, 7}}, {1, 4, 0, {600, 150, 30, 5}}, {2, 4, 0, {400, 100, 30, 5}},
    {3, 3, 0, {200, 80, 20, 0}},   {4, 3, 0, {150, 60, 20, 0}},  {5, 3, 0, {120, 50, 15, 0}},
    {6, 3, 0, {70, 30, 10, 0}},    {7, 3, 0, {50, 20, 5, 0}},    {11, 3, 12, {0, 0, 0, 0}},
    {10, 3, 12, {0, 0, 0, 0}},     {8, 3, 12, {0, 0, 0, 0}},     {9, 4, 12, {15000, 1500, 150, 15}},
};

TEST_F(SymbolModelTest, StageBuildsTheTwelveSymbolSetInTableOrder) {
    BaseStage* stage = openStage();
    ASSERT_NE(stage, nullptr);
    const auto& set = stage->reels().getSymbolInfoArray();
    ASSERT_EQ(set.size(), 12u);
    for (int r = 0; r < 12; ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        const SymbolInfo* info = set[static_cast<size_t>(r)];
        const SymbolRow& want = kExpectedSet[r];
        EXPECT_EQ(info->getType(), want.kind);
        EXPECT_EQ(info->getMatch(), want.match);
        EXPECT_EQ(info->getAnimationNum(), want.frames);
        EXPECT_EQ(info->getArrayIdx(), r);
        // A symbol has one score per paying length, so a match of 3 goes with three entries, and
        // the unused fourth slot reads as 0.
        EXPECT_EQ(info->getScoreCount(), want.match);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(info->returnScoreInfo(i), want.score[i]) << "entry " << i;
        }
        EXPECT_EQ(info->returnScoreInfo(4), 4.0f);
        // No replacement store entries: normal symbols read 0, special ones keep "none".
        EXPECT_EQ(info->getReplaceIdx(), r < 8 ? 0 : -1);
    }
    EXPECT_EQ(stage->reels().returnIdxBySymbolIdx(8), 10);
    EXPECT_EQ(stage->reels().returnIdxBySymbolIdx(11), 8);
    // Index 0 is also the right answer for kind 0, so the result alone does not tell whether the
    // kind exists.
    EXPECT_EQ(stage->reels().returnIdxBySymbolIdx(12), 0);  // no such kind
}

TEST_F(SymbolModelTest, ReplacementIndexComesFromTheStageStoreOverride) {
    engine::ValueMap store;
    // Names in the store count from one while rows count from zero. The value is written as text
    // and read back as the number 2.
    store["item3"] = engine::Value("2");
    // Written before the stage is opened, because the replacements are read while the symbol set
    // is built.
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeValueMapToFile(
        store, dataFile("stage1_info.plist")));
    BaseStage* stage = openStage();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->reels().getSymbolInfoArray()[2]->getReplaceIdx(), 2);  // symbol 3 is row 2
    EXPECT_EQ(stage->reels().getSymbolInfoArray()[3]->getReplaceIdx(), 0);
}

TEST_F(SymbolModelTest, BoosterShowsTheSharedPictureOthersTheStagesOwn) {
    // Stages count from zero here and from one in the picture names, so stage 5 loads the "stage6"
    // files. Normal symbols do likewise: kind 2 shows item_03.
    g_nGameStage = 5;
    BaseStage* stage = openStage();
    ASSERT_NE(stage, nullptr);
    SymbolSprite* booster = SymbolSprite::create(symbolOfKind(stage, 11));
    SymbolSprite* wild = SymbolSprite::create(symbolOfKind(stage, 9));
    SymbolSprite* normal = SymbolSprite::create(symbolOfKind(stage, 2));
    ASSERT_TRUE(booster && wild && normal);
    EXPECT_TRUE(endsWith(picturePath(booster), "/booster-hd.png")) << picturePath(booster);
    EXPECT_TRUE(endsWith(picturePath(wild), "/wild_stage6-hd.png")) << picturePath(wild);
    EXPECT_TRUE(endsWith(picturePath(normal), "/item_03_stage6-hd.png")) << picturePath(normal);
    // Size in points, taken when loaded; the rectangle hangs below the recorded point.
    EXPECT_EQ(booster->getWidth(), kPictureWidth / 2);
    // The "-hd" pictures hold two pixels to the point, so the size in points is half the pixel
    // size.
    EXPECT_EQ(booster->getHeight(), kPictureHeight / 2);
    booster->setPosition(100.0f, 200.0f);
    // The recorded point is the top left corner. With y growing upwards the rectangle's origin
    // lies one height lower, so a y of 200 becomes 200 less the height.
    const engine::Rect rect = booster->getRect();
    EXPECT_EQ(rect.origin.x, 100.0f);
    EXPECT_EQ(rect.origin.y, 200.0f - kPictureHeight / 2);
    EXPECT_EQ(rect.size.width, kPictureWidth / 2);
}

TEST_F(SymbolModelTest, HolderRecordsStateAndPushesItOntoThePictureWhenDrawn) {
    BaseStage* stage = openStage();
    SymbolSprite* holder = SymbolSprite::create(symbolOfKind(stage, 0));
    ASSERT_NE(holder, nullptr);
    EXPECT_FALSE(holder->isVisible());
    EXPECT_FALSE(holder->getAction());
    stage->addChild(holder->getSprite(), 1);
    holder->setAnchorPoint(engine::Vec2(0.25f, 0.75f));
    holder->setPosition(engine::Vec2(40.0f, 50.0f));
    holder->setVisible(true);
    engine::Sprite* picture = holder->getSprite();
    // The picture is put out of step with the holder on purpose, so the values checked below can
    // come only from the push.
    picture->setVisible(false);
    picture->setPosition(engine::Vec2(0, 0));
    holder->pushStateToSprite();
    EXPECT_TRUE(picture->isVisible());
    EXPECT_EQ(picture->getPosition(), engine::Vec2(40.0f, 50.0f));
    EXPECT_EQ(picture->getAnchorPoint(), engine::Vec2(0.25f, 0.75f));
}

TEST_F(SymbolModelTest, DispAnimationTwiceRunsOnePulseThatReachesOnePointTwo) {
    BaseStage* stage = openStage();
    SymbolSprite* holder = SymbolSprite::create(symbolOfKind(stage, 0));
    ASSERT_NE(holder, nullptr);
    // Only the holder's sprite is added to the stage, so this reference keeps the holder itself
    // alive while frames are stepped.
    engine::RefPtr<SymbolSprite> keep(holder);
    stage->addChild(holder->getSprite(), 1);
    holder->dispAnimation();
    // The second call must not add a second action, as two pulses on one sprite would both set its
    // scale.
    holder->dispAnimation();
    EXPECT_TRUE(holder->getAction());
    EXPECT_EQ(holder->getSprite()->getNumberOfRunningActions(), 1u);
    for (int i = 0; i < 20; ++i) {
        director()->stepFrame(0.04f);  // 0.8 s: the grow half ends
    }
    EXPECT_NEAR(holder->getSprite()->getScale(), 1.2f, 1e-4);
    // Another 0.8 seconds bring the scale back to 1, so a full pulse takes 1.6 seconds.
    for (int i = 0; i < 20; ++i) {
        director()->stepFrame(0.04f);  // and back
    }
    EXPECT_NEAR(holder->getSprite()->getScale(), 1.0f, 1e-4);
    EXPECT_EQ(holder->getSprite()->getNumberOfRunningActions(), 1u);  // forever
    // Moves into the next pulse, so that the scale is away from 1 and stopping has something to
    // reset.
    director()->stepFrame(0.4f);
    holder->stopAnimation();
    EXPECT_FALSE(holder->getAction());
    EXPECT_EQ(holder->getSprite()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(holder->getSprite()->getScale(), 1.0f);
}

TEST_F(SymbolModelTest, StopAnimationReloadsTheStillPictureOnlyForSpecialSymbols) {
    BaseStage* stage = openStage();
    // Writes a real file for the second picture, because setTexture has to find something
    // different from the still one to load.
    gametest::writePngHeader(
        engine::FileUtils::getInstance()->fullPathForFilename("item_02-hd.png"), 20, 20);
    // Kind 0 stands for the normal symbols and kind 8 for the special ones, which have animation
    // frames.
    for (int kind : {0, 8}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        SymbolSprite* holder = SymbolSprite::create(symbolOfKind(stage, kind));
        ASSERT_NE(holder, nullptr);
        const std::string still = picturePath(holder);
        holder->getSprite()->setTexture("item_02-hd.png");  // another frame is showing
        ASSERT_NE(picturePath(holder), still);
        holder->stopAnimation();
        // A normal symbol has no frames to return from, so stopping leaves whatever picture is
        // showing.
        if (kind == 0) {
            EXPECT_TRUE(endsWith(picturePath(holder), "/item_02-hd.png"));
        } else {
            EXPECT_EQ(picturePath(holder), still);
        }
    }
}

}  // namespace
