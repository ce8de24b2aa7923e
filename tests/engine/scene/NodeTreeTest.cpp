/*
 * Checks the node tree's bookkeeping: child order, lookup, refused edits, life events, ownership
 * and opacity. Most tests build a small tree and look at its children or its log lines; those
 * about entering and leaving first run a scene, because nodes enter only inside a running tree.
 * Nodes come from create() with their reference left to the autorelease pool, so they last by
 * being added to a parent, held in a RefPtr or not yet drained. Several tests change the tree from
 * inside its own callbacks, where the order of steps matters most.
 */
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/CoreTestSupport.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"

namespace {

using engine::Node;

// Records its life events into a shared journal.
class JournalNode : public Node {
  public:
    static JournalNode* create(std::string name, std::vector<std::string>* journal) {
        auto* node = new JournalNode();
        node->m_label = std::move(name);
        // Every event writes through this pointer without a check, so it is set before the node is
        // handed out.
        node->m_journal = journal;
        node->autorelease();
        return node;
    }
    void onEnter() override {  // logs as it starts: parents enter before their children
        m_journal->push_back(m_label + ".enter");
        Node::onEnter();
    }
    void onExit() override {  // logs as it ends: children have exited by then
        Node::onExit();
        m_journal->push_back(m_label + ".exit");
    }
    void cleanup() override {
        // Written before the base call, which goes on to the children, so a parent's line comes
        // before theirs.
        m_journal->push_back(m_label + ".cleanup");
        Node::cleanup();
    }
    // This body runs before the base destructor lets go of the children, so a parent is logged as
    // deleted before a child it alone still holds.
    ~JournalNode() override { m_journal->push_back(m_label + ".deleted"); }

  private:
    std::string m_label;
    std::vector<std::string>* m_journal = nullptr;
};

class NodeTree : public coretest::DirectorTest {
  protected:
    std::vector<std::string> journal;  // outlives the nodes: TearDown resets first
};

std::vector<int> tagsInOrder(const Node* parent) {
    std::vector<int> tags;
    for (const Node* child : parent->getChildren()) {
        tags.push_back(child->getTag());
    }
    return tags;
}

TEST_F(NodeTree, ChildrenSortByZAndKeepInsertionOrderForEqualZ) {
    Node* parent = Node::create();
    parent->addChild(Node::create(), 5, 1);
    parent->addChild(Node::create(), 1, 2);
    parent->addChild(Node::create(), 5, 3);
    parent->addChild(Node::create(), -1, 4);
    parent->addChild(Node::create(), 1, 5);
    // By z: tag 4 at -1, tags 2 and 5 at 1, tags 1 and 3 at 5, each pair in the order added.
    EXPECT_EQ(tagsInOrder(parent), (std::vector<int>{4, 2, 5, 1, 3}));

    // A child moved to another z goes above the children already there.
    parent->getChildByTag(5)->setLocalZOrder(5);
    // After the first move the order is 4, 2, 1, 3, 5. Tag 1 then drops to z 1 and lands after tag
    // 2, so the list happens to read the same.
    parent->getChildByTag(1)->setLocalZOrder(1);
    EXPECT_EQ(tagsInOrder(parent), (std::vector<int>{4, 2, 1, 3, 5}));
    // Treated as a move, this would put tag 3 behind tag 5 and give 4, 2, 1, 5, 3.
    parent->getChildByTag(3)->setLocalZOrder(5);  // unchanged z: keeps its place
    EXPECT_EQ(tagsInOrder(parent), (std::vector<int>{4, 2, 1, 3, 5}));
}

TEST_F(NodeTree, TagsNamesAndRemoval) {
    Node* parent = Node::create();
    Node* a = Node::create();
    parent->addChild(a, 0, 7);
    Node* tagged = Node::create();
    tagged->setTag(3);
    parent->addChild(tagged);  // keeps the tag it has
    EXPECT_EQ(parent->getChildByTag(3), tagged);
    parent->removeChild(tagged);
    parent->addChild(Node::create(), 0, std::string("named"));
    EXPECT_EQ(parent->getChildByTag(7), a);
    EXPECT_EQ(a->getParent(), parent);
    EXPECT_NE(parent->getChildByName("named"), nullptr);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);

    engine::LogCapture log;
    parent->removeChildByTag(99);
    EXPECT_EQ(log.lines().size(), 1u) << "a missing tag is one log line, not a crash";

    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), nullptr);
    parent->removeChildByName("named");
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTree, BadAddsAreRefusedWithALogLine) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* other = Node::create();
    parent->addChild(child);
    // Capturing starts after the valid add, so the four lines below match the four refused calls.
    engine::LogCapture log;
    other->addChild(child);    // already has a parent
    // The parent has no parent of its own, so the "already has a parent" rule does not catch this;
    // the ancestors of the new parent must be checked.
    child->addChild(parent);   // would make a cycle
    parent->addChild(parent);  // itself
    parent->addChild(nullptr);
    EXPECT_EQ(log.lines().size(), 4u);
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    EXPECT_EQ(parent->getParent(), nullptr);
}

TEST_F(NodeTree, EnterExitCleanupOrderAndRelease) {
    auto* scene = engine::Scene::create();
    director()->runWithScene(scene);
    auto* parent = JournalNode::create("parent", &journal);
    parent->addChild(JournalNode::create("child", &journal));
    EXPECT_TRUE(journal.empty()) << "nothing enters outside a running tree";

    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(parent->getChildren()[0]->isRunning());
    parent->removeFromParent();
    EXPECT_FALSE(parent->isRunning());
    // Removal drops the scene's reference, but the pool still holds the one from create(), so the
    // deletions come only with this drain. The child is also held by its parent, so the parent
    // goes first whichever of the two the pool releases first.
    engine::AutoreleasePool::drain();
    EXPECT_EQ(journal, (std::vector<std::string>{"parent.enter", "child.enter", "child.exit",
                                                 "parent.exit", "parent.cleanup", "child.cleanup",
                                                 "parent.deleted", "child.deleted"}));
}

TEST_F(NodeTree, RemovalWithoutCleanupKeepsTheNodeUsable) {
    auto* scene = engine::Scene::create();
    director()->runWithScene(scene);
    Node* node = Node::create();
    // Holds the node through the gap between its removal and its return to the scene.
    engine::RefPtr<Node> keep(node);
    scene->addChild(node);
    int fired = 0;
    node->schedule([&](float) { ++fired; }, "k");
    // With false, cleanup is skipped; cleanup would drop the node's schedules, and "k" would not
    // fire again.
    node->removeFromParentAndCleanup(false);
    EXPECT_TRUE(node->isScheduled("k"));
    scene->addChild(node);
    director()->stepFrame(0.1f);
    // One step gives one call, so re-entering the scene resumed the old schedule and did not add a
    // second.
    EXPECT_EQ(fired, 1);
}

// Tries to edit the tree from inside draw.
class MeddlingNode : public Node {
  public:
    ENGINE_CREATE_FUNC(MeddlingNode)
    void draw(engine::Renderer&, const engine::AffineTransform&) override {
        // Both edits would change the child list that the visit is walking through, so each has to
        // be refused.
        getParent()->addChild(Node::create());
        removeFromParent();
        // Touching a member after removeFromParent works because the refused removal leaves the
        // parent's reference in place.
        ++draws;
    }
    int draws = 0;
};

TEST_F(NodeTree, TreeEditsWhileDrawingAreRefusedAndTheTreeStaysIntact) {
    Node* root = Node::create();
    auto* meddler = MeddlingNode::create();
    root->addChild(meddler);
    root->addChild(Node::create());
    engine::Renderer renderer;  // no device: visiting still runs draw
    engine::LogCapture log;
    root->visit(renderer, engine::AffineTransform::identity());
    EXPECT_EQ(meddler->draws, 1);
    // The meddler and the plain node: nothing was added and nothing was lost.
    EXPECT_EQ(root->getChildrenCount(), 2u);
    EXPECT_EQ(meddler->getParent(), root);
    // One line for each refused edit, the add first.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].find("scheduled callback"), std::string::npos)
        << "the refusal names the fix: " << log.lines()[0];
    // The flag must be cleared when the visit ends, or every later edit would be refused as well.
    EXPECT_FALSE(Node::isVisitingTree());
    root->addChild(Node::create());  // allowed again after the visit
    EXPECT_EQ(root->getChildrenCount(), 3u);
}

TEST_F(NodeTree, ChildRemovingItsSiblingsFromOnExitIsSafe) {
    auto* scene = engine::Scene::create();
    director()->runWithScene(scene);
    class Greedy : public Node {
      public:
        void onExit() override {
            if (getParent() != nullptr) {
                // Loops over a copy, because each removal changes the parent's own list and would
                // invalidate iterators into it.
                for (Node* sibling : std::vector<Node*>(getParent()->getChildren())) {
                    // This node is already on its way out, so it leaves its own removal to the
                    // caller.
                    if (sibling != this) {
                        sibling->removeFromParent();
                    }
                }
            }
            Node::onExit();
        }
    };
    auto* greedy = new Greedy();
    greedy->autorelease();
    scene->addChild(Node::create());
    // Placed between two siblings, so the nested removals affect entries on both sides of the one
    // that removeAllChildren is handling.
    scene->addChild(greedy);
    scene->addChild(Node::create());
    scene->removeAllChildren();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeTree, NodeRemovingItselfFromItsOwnExitIsRemovedOnce) {
    auto* scene = engine::Scene::create();
    director()->runWithScene(scene);
    class SelfRemover : public Node {
      public:
        void onExit() override {
            ++exits;
            // The outer removal is still running, so this call must do nothing; otherwise onExit
            // would run again and the parent would release the node twice.
            removeFromParent();  // asked again while already being removed
            Node::onExit();
        }
        int exits = 0;
    };
    auto* node = new SelfRemover();
    engine::RefPtr<SelfRemover> keep(node);
    // new gives one reference and keep adds another; this drops the first, so keep is the sole
    // owner until the scene adds its own.
    node->release();
    scene->addChild(node);
    node->removeFromParent();
    EXPECT_EQ(node->exits, 1);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Exactly keep's reference is left, so the scene let go once and not twice.
    EXPECT_EQ(node->getReferenceCount(), 1u);
}

TEST_F(NodeTree, OpacityCascadesOnlyWhenTheParentAsksForIt) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    engine::Renderer renderer;
    parent->visit(renderer, engine::AffineTransform::identity());
    // Without cascading the parent's 128 has no effect on the child's own value.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    parent->setCascadeOpacityEnabled(true);
    parent->visit(renderer, engine::AffineTransform::identity());
    // Opacities multiply as fractions of 255: 128 * 128 / 255 is about 64.25, kept as 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
}

}  // namespace
