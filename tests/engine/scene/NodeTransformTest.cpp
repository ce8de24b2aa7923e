/*
 * Checks how nodes turn local points into parent and world points and back. The first test drives
 * single transforms from a table, the next chains them through a three-level tree, and the last
 * two look at bounding boxes and at nodes placed by their corner. Expected numbers are worked out
 * by hand with y pointing up and positive rotation clockwise. Most are compared with a small
 * tolerance, because rotation and skew go through float trigonometry.
 */
#include <gtest/gtest.h>

#include "engine/director/CoreTestSupport.h"
#include "engine/scene/Node.h"

namespace {

using engine::Node;
using engine::Vec2;

void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

class NodeTransform : public coretest::DirectorTest {};

TEST_F(NodeTransform, LocalPointsMapThroughAnchorScaleRotationAndSkew) {
    // The point is taken relative to the anchor, scaled, turned, then moved to the position.
    // "scale then turn": (10, 0) becomes (20, 0), a clockwise quarter turn gives (0, -20), and
    // adding (100, 50) gives (100, 30). "scale about the anchor": (40, 20) less (20, 10) is (20,
    // 10), scaled to (40, 30), so (140, 80).
    struct Case {
        const char* name;
        Vec2 anchor;
        float scaleX, scaleY, rotation, skewX, skewY;
        Vec2 local;
        Vec2 expectedInParent;
    };
    // Node at (100, 50), content 40 x 20.
    const Case cases[] = {
        {"plain", {0, 0}, 1, 1, 0, 0, 0, {0, 0}, {100, 50}},
        {"anchor at the centre", {0.5f, 0.5f}, 1, 1, 0, 0, 0, {20, 10}, {100, 50}},
        {"scale about the anchor", {0.5f, 0.5f}, 2, 3, 0, 0, 0, {40, 20}, {140, 80}},
        {"clockwise quarter turn", {0, 0}, 1, 1, 90, 0, 0, {10, 0}, {100, 40}},
        {"turn about the centre", {0.5f, 0.5f}, 1, 1, 90, 0, 0, {40, 10}, {100, 30}},
        {"skew x leans up the y axis", {0, 0}, 1, 1, 0, 45, 0, {0, 10}, {110, 60}},
        {"skew y tilts the x axis", {0, 0}, 1, 1, 0, 0, 45, {10, 0}, {110, 60}},
        {"scale then turn", {0, 0}, 2, 1, 90, 0, 0, {10, 0}, {100, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        node->setContentSize(engine::Size(40, 20));
        node->setPosition(100, 50);
        node->setAnchorPoint(c.anchor);
        node->setScaleX(c.scaleX);
        node->setScaleY(c.scaleY);
        node->setRotation(c.rotation);
        node->setSkewX(c.skewX);
        node->setSkewY(c.skewY);
        expectNear(node->getNodeToParentTransform().apply(c.local), c.expectedInParent);
        // The inverse must lead back to the local point, so every row needs scales other than
        // zero.
        expectNear(node->getParentToNodeTransform().apply(c.expectedInParent), c.local);
    }
}

TEST_F(NodeTransform, ConversionsRoundTripThroughANestedTree) {
    Node* root = Node::create();
    root->setPosition(10, 20);
    root->setScale(2);
    Node* mid = Node::create();
    mid->setContentSize(engine::Size(100, 50));
    mid->setAnchorPoint(Vec2(0.5f, 0.5f));
    mid->setPosition(50, 50);
    mid->setRotation(30);
    root->addChild(mid);
    Node* leaf = Node::create();
    leaf->setPosition(5, 5);
    leaf->setScaleY(0.5f);
    leaf->setSkewX(10);
    mid->addChild(leaf);

    // mid's anchor lies at root-local (50, 50), world (110, 120).
    expectNear(mid->convertToWorldSpace(Vec2(50, 25)), Vec2(110, 120));
    // The anchor is the fixed point of the 30 degree turn, which is why these numbers come out
    // whole.
    expectNear(mid->convertToNodeSpace(Vec2(110, 120)), Vec2(50, 25));
    // The AR form measures from the anchor, (50, 25) here, instead of from the bottom left corner.
    expectNear(mid->convertToNodeSpaceAR(Vec2(110, 120)), Vec2(0, 0));

    const Vec2 world = leaf->convertToWorldSpace(Vec2(3, 4));
    expectNear(leaf->convertToNodeSpace(world), Vec2(3, 4));
    // Moving an ancestor moves the world point by twice as much (root scale 2 applies above).
    const Vec2 before = leaf->convertToWorldSpace(Vec2::ZERO);
    // Only mid is changed, so the leaf's world transform must pick up a move made higher in the
    // tree.
    mid->setPosition(60, 50);
    expectNear(leaf->convertToWorldSpace(Vec2::ZERO) - before, Vec2(20, 0));
}

TEST_F(NodeTransform, BoundingBoxIsTheContentInTheParentsSpace) {
    Node* node = Node::create();
    node->setContentSize(engine::Size(40, 20));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(100, 100);
    node->setScale(0.5f);
    // 40 x 20 at half scale is 20 x 10; centred on (100, 100) it starts at (90, 95).
    EXPECT_EQ(node->getBoundingBox(), engine::Rect(90, 95, 20, 10));
    node->setRotation(90);
    // The quarter turn swaps the sides to 10 x 20 about the same centre, so the box starts at (95,
    // 90).
    const engine::Rect turned = node->getBoundingBox();
    EXPECT_NEAR(turned.origin.x, 95, 1e-3);
    EXPECT_NEAR(turned.origin.y, 90, 1e-3);
    EXPECT_NEAR(turned.size.width, 10, 1e-3);
    EXPECT_NEAR(turned.size.height, 20, 1e-3);
}

TEST_F(NodeTransform, CornerPlacedNodeScalesAboutItsAnchor) {
    // A full-screen pop-up at (0, 0) scaled to 0.7 keeps its centre at the screen centre,
    // and at scale 1 its corners are the screen's corners.
    Node* node = Node::create();
    node->setContentSize(engine::Size(568, 320));
    // The position now places the bottom left corner, while scale and rotation still pivot on the
    // anchor.
    node->setIgnoreAnchorPointForPosition(true);
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(0, 0);
    expectNear(node->convertToWorldSpace(Vec2(0, 0)), {0, 0});
    expectNear(node->convertToWorldSpace(Vec2(568, 320)), {568, 320});
    node->setScale(0.7f);
    expectNear(node->convertToWorldSpace(Vec2(284, 160)), {284, 160});
    // The corner moves in to (85.2, 48), as the fixed centre is (284, 160).
    expectNear(node->convertToWorldSpace(Vec2(0, 0)), {284 - 0.7f * 284, 160 - 0.7f * 160});
}

}  // namespace
