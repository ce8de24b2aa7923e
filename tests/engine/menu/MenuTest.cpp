// Menus: pressing, sliding off, disabled items and menus, toggles, and callbacks that remove
// the menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/director/CoreTestSupport.h"
#include "engine/director/Director.h"
#include "engine/director/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Menus test touches against sizes, so a bare node with a content size can stand in for a picture.
Node* image(float width, float height) {
    Node* node = Node::create();
    node->setContentSize(Size(width, height));
    return node;
}

// The image of item that is shown now: "normal", "selected" or "disabled".
std::string shown(MenuItemSprite* item) {
    // The disabled image is looked at first, then the selected one; either may be null because
    // items can be created without it. If several were visible at once, the first match would be
    // reported.
    if (item->getDisabledImage() && item->getDisabledImage()->isVisible()) {
        return "disabled";
    }
    if (item->getSelectedImage() && item->getSelectedImage()->isVisible()) {
        return "selected";
    }
    return item->getNormalImage()->isVisible() ? "normal" : "none";
}

class MenuTest : public coretest::DirectorTest {
  protected:
    void SetUp() override {
        coretest::DirectorTest::SetUp();
        scene = Scene::create();
        director()->runWithScene(scene);
    }
    // A 40 x 20 button centred on (x, y) in design space, inside a menu at (0, 0).
    MenuItemSprite* button(const std::string& name, float x, float y, Menu* menu) {
        // The name is captured by copy because the callback runs long after the parameter has
        // gone. All three images share one size, so the touch area does not change with the state.
        auto* item = MenuItemSprite::create(image(40, 20), image(40, 20), image(40, 20),
                                            [this, name](Ref*) { pressed.push_back(name); });
        item->setPosition(x, y);
        menu->addChild(item);
        return item;
    }
    Menu* menuAtOrigin(int z = 0) {
        Menu* menu = Menu::create();
        // A new menu sits at the screen centre; moving it to the origin makes item positions equal
        // touch coordinates.
        menu->setPosition(0, 0);
        scene->addChild(menu, z);
        return menu;
    }
    void touch(TouchPhase phase, float x, float y) {
        director()->getEventDispatcher()->dispatchTouch(phase, 0, x, y);
    }
    void tap(float x, float y) {
        touch(TouchPhase::Began, x, y);
        touch(TouchPhase::Ended, x, y);
    }

    Scene* scene = nullptr;
    // Names of activated buttons in order, so a test sees double and missing activations as well
    // as wrong ones.
    std::vector<std::string> pressed;
};

using Names = std::vector<std::string>;

TEST_F(MenuTest, APressShowsTheSelectedImageAndTheReleaseActivatesOnce) {
    Menu* menu = menuAtOrigin();
    MenuItemSprite* item = button("spin", 100, 50, menu);
    EXPECT_EQ(shown(item), "normal");
    // The button covers x 80..120 and y 40..60, so this point and the later (118, 58) are both
    // inside, away from the centre.
    touch(TouchPhase::Began, 115, 55);
    EXPECT_EQ(shown(item), "selected");
    EXPECT_TRUE(pressed.empty());
    touch(TouchPhase::Moved, 118, 58);
    touch(TouchPhase::Ended, 118, 58);
    EXPECT_EQ(pressed, (Names{"spin"}));
    EXPECT_EQ(shown(item), "normal");
}

TEST_F(MenuTest, APressThatSlidesOffAndIsReleasedOutsideActivatesNothing) {
    Menu* menu = menuAtOrigin();
    MenuItemSprite* item = button("bet", 100, 50, menu);
    touch(TouchPhase::Began, 100, 50);
    // x 200 is beyond the right edge at 120, so the highlight goes at once, before the release.
    touch(TouchPhase::Moved, 200, 50);
    EXPECT_EQ(shown(item), "normal");
    touch(TouchPhase::Ended, 200, 50);
    EXPECT_TRUE(pressed.empty());
    // Sliding back on before the release still counts.
    touch(TouchPhase::Began, 100, 50);
    // The menu must keep following the touch while no item is under it, or the return to (101, 51)
    // could not select the button again.
    touch(TouchPhase::Moved, 300, 50);
    touch(TouchPhase::Moved, 101, 51);
    EXPECT_EQ(shown(item), "selected");
    touch(TouchPhase::Ended, 101, 51);
    EXPECT_EQ(pressed, (Names{"bet"}));
}

TEST_F(MenuTest, SlidingOntoAnotherItemPressesThatOne) {
    Menu* menu = menuAtOrigin();
    MenuItemSprite* minus = button("minus", 100, 50, menu);
    MenuItemSprite* plus = button("plus", 160, 50, menu);
    touch(TouchPhase::Began, 100, 50);
    // The buttons cover x 80..120 and 140..180. The item under the finger at release counts, not
    // the one where the touch began.
    touch(TouchPhase::Moved, 160, 50);
    EXPECT_EQ(shown(minus), "normal");
    EXPECT_EQ(shown(plus), "selected");
    touch(TouchPhase::Ended, 160, 50);
    EXPECT_EQ(pressed, (Names{"plus"}));
}

TEST_F(MenuTest, ItemEdgesAndPlacementFollowTheItemsTransform) {
    Menu* menu = menuAtOrigin();
    MenuItemSprite* item = button("a", 100, 50, menu);  // covers x 80..120, y 40..60
    // These two taps miss by one unit each: 79 is left of 80, and 61 is above 60.
    tap(79, 50);
    tap(100, 61);
    EXPECT_TRUE(pressed.empty());
    // The exact corner hits, so the left and bottom edges belong to the item.
    tap(80, 40);
    EXPECT_EQ(pressed, (Names{"a"}));
    // Scaling about the centre doubles the half width from 20 to 40. The tap at 65 would miss the
    // unscaled item, so a hit proves that the scale is applied.
    item->setScale(2);  // now x 60..140
    tap(65, 50);
    EXPECT_EQ(pressed, (Names{"a", "a"}));
}

TEST_F(MenuTest, TheMenuSitsAtTheScreenCentreUntilPlaced) {
    Menu* menu = Menu::create();
    scene->addChild(menu);
    button("centre", 0, 0, menu);
    // The design screen is 568 x 320, so its centre is (284, 160), where an item at (0, 0) in the
    // menu lands.
    tap(284, 160);
    EXPECT_EQ(pressed, (Names{"centre"}));
}

TEST_F(MenuTest, ADisabledItemShowsItsDisabledImageAndLetsTouchesThrough) {
    std::vector<std::string> below;
    auto* under = EventListenerTouchOneByOne::create();
    under->onTouchBegan = [&below](Touch*, Event*) {
        below.push_back("began");
        // Returning true claims the touch, but the listener's node is at z -1, behind the menu, so
        // the menu is asked first.
        return true;
    };
    Node* back = Node::create();
    scene->addChild(back, -1);
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(under, back);

    Menu* menu = menuAtOrigin();
    MenuItemSprite* item = button("lines", 100, 50, menu);
    item->setEnabled(false);
    EXPECT_EQ(shown(item), "disabled");
    tap(100, 50);
    EXPECT_TRUE(pressed.empty());
    // With its one item disabled the menu claims nothing, so the touch reaches the listener
    // behind.
    EXPECT_EQ(below, (Names{"began"}));

    item->setEnabled(true);
    EXPECT_EQ(shown(item), "normal");
    tap(100, 50);
    EXPECT_EQ(pressed, (Names{"lines"}));
    // The count is still 1 from the first tap; the second never got this far.
    EXPECT_EQ(below.size(), 1u) << "a pressed item's touch is swallowed";
}

TEST_F(MenuTest, AnItemDisabledWhileHeldDoesNotActivate) {
    Menu* menu = menuAtOrigin();
    MenuItemSprite* item = button("spin", 100, 50, menu);
    touch(TouchPhase::Began, 100, 50);
    // The item was enabled when the touch began, so the enabled state has to be checked again at
    // the release.
    item->setEnabled(false);
    touch(TouchPhase::Ended, 100, 50);
    EXPECT_TRUE(pressed.empty());
}

TEST_F(MenuTest, AMissingDisabledImageShowsTheNormalOne) {
    Menu* menu = menuAtOrigin();
    // This overload takes no disabled image, so disabling the item must fall back instead of
    // leaving nothing visible.
    auto* item = MenuItemSprite::create(image(40, 20), image(40, 20), [](Ref*) {});
    menu->addChild(item);
    item->setEnabled(false);
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    EXPECT_FALSE(item->getSelectedImage()->isVisible());
}

TEST_F(MenuTest, ADisabledOrHiddenMenuClaimsNothing) {
    Menu* menu = menuAtOrigin();
    button("a", 100, 50, menu);
    menu->setEnabled(false);
    tap(100, 50);
    menu->setEnabled(true);
    menu->setVisible(false);
    tap(100, 50);
    EXPECT_TRUE(pressed.empty());
    menu->setVisible(true);
    // This last tap works, which shows that the two silent ones above were due to the menu's state
    // and not to a bad position.
    tap(100, 50);
    EXPECT_EQ(pressed, (Names{"a"}));
}

TEST_F(MenuTest, TheFrontMostOfOverlappingItemsOrMenusIsPressed) {
    Menu* lower = menuAtOrigin(1);
    Menu* upper = menuAtOrigin(2);
    button("lower", 100, 50, lower);
    button("upper", 110, 50, upper);
    // x 105 lies in both buttons, 80..120 and 90..130, so the menu with the higher z wins.
    tap(105, 50);
    // Added later, this item is in front of "lower" in the same menu. At x 85 the upper button,
    // which starts at 90, is not hit, and the hidden one must be passed over to reach "lower".
    MenuItemSprite* hidden = button("hiddenTop", 100, 50, lower);
    hidden->setVisible(false);
    tap(85, 50);
    EXPECT_EQ(pressed, (Names{"upper", "lower"}));
}

TEST_F(MenuTest, ACallbackMayRemoveItsMenuFromTheScene) {
    Menu* menu = menuAtOrigin();  // held only by the scene
    auto* item = MenuItemSprite::create(image(40, 20), image(40, 20), [menu, this](Ref* sender) {
        // The menu may lose its last owner here while its own touch handling is still on the
        // stack. The next line still uses what the lambda captured, so menu and item must be kept
        // alive until the callback returns.
        menu->removeFromParent();
        pressed.push_back(sender ? "removed" : "no sender");
    });
    item->setPosition(100, 50);
    menu->addChild(item);
    tap(100, 50);
    EXPECT_EQ(pressed, (Names{"removed"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    tap(100, 50);  // nothing is left to press
    EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(MenuTest, ATouchCancelledWhileHeldActivatesNothing) {
    Menu* menu = menuAtOrigin();
    MenuItemSprite* item = button("a", 100, 50, menu);
    touch(TouchPhase::Began, 100, 50);
    touch(TouchPhase::Cancelled, 100, 50);
    EXPECT_EQ(shown(item), "normal");
    // A later tap gives exactly one press, so the cancelled touch left nothing behind that blocks
    // or repeats.
    tap(100, 50);
    EXPECT_EQ(pressed, (Names{"a"}));
}

TEST_F(MenuTest, AToggleCyclesItsSubItemsAndReportsTheNewIndex) {
    Menu* menu = menuAtOrigin();
    std::vector<size_t> indices;
    MenuItemSprite* off = MenuItemSprite::create(image(30, 30), image(30, 30), image(30, 30));
    MenuItemSprite* on = MenuItemSprite::create(image(30, 30), image(30, 30), image(30, 30));
    MenuItemSprite* third = MenuItemSprite::create(image(30, 30), image(30, 30));
    // The nullptr ends the variable list of sub-items. They have no callbacks of their own; the
    // toggle's callback is the one that reports.
    auto* toggle = MenuItemToggle::createWithCallback(
        [&indices](Ref* sender) {
            indices.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex());
        },
        off, on, third, nullptr);
    toggle->setPosition(200, 100);
    menu->addChild(toggle);
    EXPECT_EQ(toggle->getSelectedItem(), off);
    for (int i = 0; i < 4; ++i) {
        tap(200, 100);
    }
    // Starting from index 0, four taps give (0 + 1) % 3 = 1, then 2, 0 and 1. The first report is
    // 1, so the index changes before the callback runs.
    EXPECT_EQ(indices, (std::vector<size_t>{1, 2, 0, 1}));
    EXPECT_EQ(toggle->getSelectedItem(), on);
    EXPECT_EQ(on->getParent(), toggle);
    // A sub-item that is not shown has no parent, so the toggle itself must keep it alive for its
    // next turn.
    EXPECT_EQ(off->getParent(), nullptr) << "only the shown sub-item is drawn";

    toggle->setSelectedIndex(0);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    toggle->setSelectedIndex(3);  // out of range: ignored
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);

    // Disabling reaches the detached sub-items too, or a later switch would show an enabled one.
    toggle->setEnabled(false);
    EXPECT_EQ(shown(off), "disabled");
    EXPECT_FALSE(on->isEnabled());
    tap(200, 100);
    // Still the four taps: neither setSelectedIndex nor a tap on the disabled toggle runs the
    // callback.
    EXPECT_EQ(indices.size(), 4u);
}

TEST_F(MenuTest, ALabelItemGrowsWhilePressedAndGreysWhenDisabled) {
    Menu* menu = menuAtOrigin();
    Node* text = image(50, 10);
    text->setColor(Color3B::YELLOW);
    auto* item = MenuItemLabel::create(text, [this](Ref*) { pressed.push_back("label"); });
    item->setPosition(100, 100);
    menu->addChild(item);
    touch(TouchPhase::Began, 100, 100);
    // Enlarging is how a label item shows that it is held, as it has no separate selected image.
    EXPECT_FLOAT_EQ(item->getScale(), 1.2f);
    touch(TouchPhase::Ended, 100, 100);
    EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
    EXPECT_EQ(pressed, (Names{"label"}));
    item->setEnabled(false);
    EXPECT_NE(text->getColor(), Color3B::YELLOW);
    item->setEnabled(true);
    // The item has to remember the label's own colour while disabled, so that enabling restores
    // yellow and not a fixed default.
    EXPECT_EQ(text->getColor(), Color3B::YELLOW);
}

// A screen that closes on any touch, holding a menu: a touch on the button goes to the button
// only, a touch elsewhere to the screen.
class PopUp : public Layer {
  public:
    ENGINE_CREATE_FUNC(PopUp)
    bool onTouchBegan(Touch*, Event*) override {
        // Counts the touches the layer claims; nothing is really closed, so one test can send
        // several.
        ++closes;
        return true;
    }
    int closes = 0;
};

TEST_F(MenuTest, AButtonOnAPopUpKeepsItsTouchFromThePopUp) {
    PopUp* popUp = PopUp::create();
    popUp->setTouchEnabled(true);
    scene->addChild(popUp, 15);
    Menu* menu = Menu::create();
    menu->setPosition(0, 0);
    // As a child of the pop-up the menu is in front of it and is offered the touch first.
    popUp->addChild(menu);
    button("close", 377, 236, menu);
    tap(377, 236);
    EXPECT_EQ(pressed, (Names{"close"}));
    EXPECT_EQ(popUp->closes, 0);
    // The button covers x 357..397 and y 226..246, so this touch misses it and falls to the
    // pop-up.
    tap(20, 20);
    EXPECT_EQ(popUp->closes, 1);
}

TEST_F(MenuTest, ALayerThatDoesNotClaimLetsTouchesThrough) {
    Menu* menu = menuAtOrigin(0);
    button("below", 100, 50, menu);
    Layer* over = Layer::create();
    // The layer listens in front of the menu but does not override onTouchBegan, whose default
    // leaves the touch unclaimed.
    over->setTouchEnabled(true);
    scene->addChild(over, 9);
    tap(100, 50);
    EXPECT_EQ(pressed, (Names{"below"}));
}

}  // namespace
