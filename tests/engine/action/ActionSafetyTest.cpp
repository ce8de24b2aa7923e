// Actions that stop or remove their own node while they run, tags, and frame animation.
#include <vector>

#include "engine/action/ActionFixture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture2D.h"

using namespace engine;

namespace {

using Safety = actiontest::ActionTest;

// The callback clears the node's whole action list from inside one of its own actions. The
// sequence must notice and drop its remaining parts, though the 0.25 s frame has time left for
// them. Only y is checked, since the separate move along x may already have taken a step.
TEST_F(Safety, StopAllActionsFromACallFuncStopsTheRestOfTheSequence) {
    int after = 0;
    node->runAction(MoveBy::create(1, Vec2(100, 0)));
    node->runAction(Sequence::create(CallFunc::create([this] { node->stopAllActions(); }),
                                     CallFunc::create([&after] { ++after; }),
                                     MoveBy::create(1, Vec2(0, 50)), nullptr));
    frames(3, 0.25f);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->getPositionY(), 0.0f);
    EXPECT_EQ(running(), 0u);
}

TEST_F(Safety, CallFuncThatRemovesItsNodeFromTheTreeIsSafe) {
    // The scene holds the only reference to the node: removing it would destroy it under the
    // running action if nothing kept it alive.
    bool called = false;
    // The delay ends 0.1 s into a 0.25 s frame, so 0.15 s is left over that would go to the
    // MoveBy, the part that would touch the removed node. Setting "called" after the removal also
    // uses the lambda's captures, so the action has to outlive the call as well.
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                         node->removeFromParent();
                                         called = true;
                                     }),
                                     MoveBy::create(1, Vec2(5, 5)), nullptr));
    frames(1, 0.25f);
    EXPECT_TRUE(called);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // The manager must let go of the node too, or it would go on stepping it.
    EXPECT_EQ(director()->getActionManager()->getNumberOfTargets(), 0u);
    frames(2, 0.25f);  // nothing left to step; ASan reports any use of the dead node
}

// The second frame ends the 0.5 s fade exactly, and the instant removal follows within that same
// frame.
TEST_F(Safety, RemoveSelfEndsTheNodeAfterItsAnimation) {
    node->runAction(Sequence::create(FadeOut::create(0.5f), RemoveSelf::create(), nullptr));
    frames(1, 0.25f);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    frames(1, 0.25f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// The pulse is stopped before any frame, so the scale stays 1, while the untagged move runs on and
// covers half of its 4 units in 0.5 s. After the stop the pulse may be gone, so its pointer isn't
// used again.
TEST_F(Safety, TaggedActionsCanBeFoundAndStopped) {
    auto* pulse = RepeatForever::create(ScaleTo::create(1, 2));
    pulse->setTag(7);
    node->runAction(pulse);
    node->runAction(MoveBy::create(1, Vec2(4, 0)));
    EXPECT_EQ(node->getActionByTag(7), pulse);
    EXPECT_EQ(node->getActionByTag(8), nullptr);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    frames(1, 0.5f);
    EXPECT_EQ(node->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 2.0f);
}

TEST_F(Safety, ANodeWithRunningActionsStaysAliveUntilTheyEnd) {
    Node* loose = Node::create();
    scene->addChild(loose);
    loose->runAction(MoveBy::create(0.5f, Vec2(1, 0)));
    // Read once both the scene and the action hold the node; comparing with this count leaves out
    // any other references.
    const unsigned withAction = loose->getReferenceCount();
    loose->removeFromParentAndCleanup(false);  // exits the tree but keeps its actions
    EXPECT_EQ(loose->getReferenceCount(), withAction - 1);
    EXPECT_EQ(loose->getNumberOfRunningActions(), 1u);
    loose->stopAllActions();  // the last reference goes with the action
}

// Opaque white, four bytes per pixel. The tests tell pictures apart by texture pointer, not by
// content.
PixelImage picture(int width, int height) {
    PixelImage image;
    image.width = width;
    image.height = height;
    image.rgba.assign(size_t(width * height * 4), 255);
    return image;
}

// Within this class the plain name means the fixture, which is why the engine's type is written
// engine::Animation.
class Animation : public actiontest::ActionTest {
  protected:
    // The base set-up has to come first, as it makes the scene that the sprite is added to.
    void SetUp() override {
        actiontest::ActionTest::SetUp();
        still = Texture2D::createWithImage(picture(20, 20));
        for (int i = 0; i < 3; ++i) {
            textures.push_back(Texture2D::createWithImage(picture(4 + 2 * i, 8)));
            frames_.push_back(SpriteFrame::createWithTexture(textures.back()));
            kept.emplace_back(textures.back());
            kept.emplace_back(frames_.back());
        }
        kept.emplace_back(still);
        sprite = Sprite::createWithTexture(still);
        scene->addChild(sprite);
    }
    // Builds a new animation on each call: three frames of 0.05 s, so one pass takes 0.15 s.
    engine::Animation* make(bool restore) {
        auto* animation = engine::Animation::createWithSpriteFrames(frames_, 0.05f);
        animation->setRestoreOriginalFrame(restore);
        return animation;
    }
    Texture2D* still = nullptr;
    std::vector<Texture2D*> textures;
    std::vector<SpriteFrame*> frames_;
    Sprite* sprite = nullptr;
    std::vector<RefPtr<Ref>> kept;  // the frames outlive the frames' autorelease drains
};

TEST_F(Animation, ShowsEachFrameForItsDelayThenKeepsTheLast) {
    sprite->runAction(Animate::create(make(false)));
    // Starting the action changes nothing by itself; the first picture would appear with the first
    // step.
    EXPECT_EQ(sprite->getTexture(), still);
    for (int i = 0; i < 3; ++i) {
        frames(1, 0.05f);
        // Each step ends exactly on a frame boundary, where the next picture is already due: 0.05
        // s shows the second, 0.10 s the third, and 0.15 s ends the action on the third.
        EXPECT_EQ(sprite->getTexture(), textures[size_t(i < 2 ? i + 1 : 2)])
            << "after frame " << i + 1;
    }
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(sprite->getTexture(), textures[2]);
}

TEST_F(Animation, RestoresTheOriginalFrameWhenAskedAtTheEndOrWhenStopped) {
    sprite->runAction(Animate::create(make(true)));
    // 0.07 s falls in the second frame; the next step reaches 0.17 s, past the end at 0.15 s, and
    // the original returns.
    frames(1, 0.07f);
    EXPECT_EQ(sprite->getTexture(), textures[1]);
    frames(1, 0.1f);
    EXPECT_EQ(sprite->getTexture(), still);
    // The rectangle has to come back along with the texture. It measures 10 a side for a picture
    // of 20 pixels.
    EXPECT_EQ(sprite->getTextureRect().size, Size(10, 10));

    sprite->runAction(RepeatForever::create(Animate::create(make(true))));
    frames(1, 0.12f);
    EXPECT_EQ(sprite->getTexture(), textures[2]);
    frames(1, 0.05f);  // the second cycle starts over
    EXPECT_EQ(sprite->getTexture(), textures[0]);
    // Stopping comes in the second cycle. The original must still be the still picture, not the
    // last frame of the first cycle.
    sprite->stopAllActions();
    EXPECT_EQ(sprite->getTexture(), still);
}

}  // namespace
