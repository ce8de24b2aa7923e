// The paged scroller: page arithmetic, the slide and page-change thresholds under real touch
// dispatch, the ends of the list, the out-of-bounds refusals, one finger at a time, and a drag
// that starts on a page's button.

#include "coregame/CustomScrollLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/CoreTestSupport.h"
#include "engine/director/Director.h"
#include "engine/director/EventDispatcher.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"

namespace {

using engine::TouchPhase;

// The distance between neighbouring pages. The 250 is the value SetUp passes to nodeWithLayers(),
// so the two must change together.
constexpr float kStep = 318.0f;  // 568 - 250

// Counts slide starts and keeps the settled pages in order. Nothing clears it, so a test sees all
// that has happened since its SetUp.
class RecordingObserver : public CustomScrollLayerDelegate {
  public:
    void onScrollStart(CustomScrollLayer* /*scroller*/) override { ++starts; }
    void onPageSettled(CustomScrollLayer* /*scroller*/, unsigned page) override {
        settled.push_back(page);
    }
    int starts = 0;
    std::vector<unsigned> settled;
};

// Puts six empty pages, numbered 0 to 5, into a running scene and feeds them touches through the
// director's dispatcher, so the scroller gets them the way it would in play.
class ScrollTest : public coretest::DirectorTest {
  protected:
    void SetUp() override {
        DirectorTest::SetUp();
        engine::Scene* scene = engine::Scene::create();
        std::vector<engine::Layer*> pages;
        for (int i = 0; i < 6; ++i) {
            pages.push_back(engine::Layer::create());
        }
        scroller = CustomScrollLayer::nodeWithLayers(pages, 250);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use scroller
        // without checking it.
        ASSERT_NE(scroller, nullptr);
        scroller->setDelegate(&observer);
        scene->addChild(scroller);
        director()->runWithScene(scene);
    }
    // All touches share the height 160, so movement is purely horizontal. The id tells fingers
    // apart.
    void touch(TouchPhase phase, float x, int id = 1) {
        director()->getEventDispatcher()->dispatchTouch(phase, id, x, 160.0f);
    }
    // Finger down at x0, moves in 5-point steps to x1, up there.
    void drag(float x0, float x1) {
        touch(TouchPhase::Began, x0);
        const float dir = x1 > x0 ? 5.0f : -5.0f;
        // The loop stops short of x1, and the move after it lands there exactly whatever the
        // distance. From 400 to 375 the moves are 395, 390, 385, 380 and then 375.
        for (float x = x0 + dir; dir > 0 ? x < x1 : x > x1; x += dir) {
            touch(TouchPhase::Moved, x);
        }
        touch(TouchPhase::Moved, x1);
        touch(TouchPhase::Ended, x1);
    }
    void settle() {
        // Half a second of frames, by which time the tests expect a released page to have come to
        // rest.
        for (int i = 0; i < 30; ++i) {
            director()->stepFrame(1.0f / 60.0f);
        }
    }
    CustomScrollLayer* scroller = nullptr;
    RecordingObserver observer;
};

TEST_F(ScrollTest, PagesLieOneStepApartAndPositionsRoundToTheNearestPage) {
    ASSERT_EQ(scroller->getTotalScreens(), 6u);
    EXPECT_FLOAT_EQ(scroller->pageStep(), kStep);
    for (unsigned i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(scroller->getPages()[i]->getPositionX(), static_cast<float>(i) * kStep);
    }
    // The scroller moves the opposite way to its pages: page 3 lies at 954, so the scroller must
    // stand at -954 to show it.
    EXPECT_FLOAT_EQ(scroller->positionForPageWithNumber(3).x, -3.0f * kStep);
    const struct {
        float x;
        unsigned page;
    } cases[] = {{-700.0f, 2}, {-800.0f, 3}, {-795.0f, 2}, {50.0f, 0}, {-5000.0f, 5}, {0.0f, 0}};
    // The position is divided by the step and rounded: 700 / 318 = 2.2 gives page 2, 800 / 318 =
    // 2.52 gives page 3, and the exact half 795 / 318 = 2.5 goes to the lower page. Positions
    // beyond either end give the first or the last page.
    for (const auto& c : cases) {
        EXPECT_EQ(scroller->pageNumberForPosition(engine::Vec2(c.x, 0.0f)), c.page) << c.x;
    }
}

TEST_F(ScrollTest, ReleaseChangesPageOnlyAfterALongEnoughSlide) {
    const struct {
        float from;
        float to;
        unsigned page;
        const char* why;
    } cases[] = {
        {400.0f, 375.0f, 0, "25 points never become a slide"},
        {400.0f, 280.0f, 0, "120 points: the slide starts 30 in, 90 at release is under 100"},
        {400.0f, 260.0f, 1, "140 points: 110 at release, still page 0 by position, so one on"},
        {100.0f, 500.0f, 0, "rightward on the first page stays there"},
    };
    for (const auto& c : cases) {
        // Each case starts from page 0, whatever page the one before ended on.
        scroller->selectPage(0);
        drag(c.from, c.to);
        settle();
        EXPECT_EQ(scroller->getCurrentScreen(), c.page) << c.why;
        EXPECT_FLOAT_EQ(scroller->getPositionX(), -static_cast<float>(c.page) * kStep) << c.why;
    }
    scroller->selectPage(5);
    // 450 points are far more than a page change needs, so only the end of the list can hold the
    // page at 5.
    drag(500.0f, 50.0f);
    settle();
    EXPECT_EQ(scroller->getCurrentScreen(), 5u) << "leftward on the last page stays there";
}

TEST_F(ScrollTest, PagesFollowTheFingerOneToOneAndTheObserverHearsBothEnds) {
    scroller->selectPage(2);
    touch(TouchPhase::Began, 300.0f);
    touch(TouchPhase::Moved, 260.0f);  // 40 points: the slide starts here
    EXPECT_TRUE(scroller->isSliding());
    EXPECT_EQ(observer.starts, 1);
    touch(TouchPhase::Moved, 200.0f);
    // The distance counts from 260, where the slide began, and not from the first contact at 300:
    // -636 - 60 = -696.
    EXPECT_FLOAT_EQ(scroller->getPositionX(), -2.0f * kStep - 60.0f);
    touch(TouchPhase::Ended, 200.0f);
    settle();
    // The list holds this one entry, so selectPage(2) at the start did not report a settled page;
    // only the release did.
    EXPECT_EQ(observer.settled, std::vector<unsigned>{2}) << "60 points snap back";

    // Past the first page the default margin lets the pages follow as well.
    scroller->selectPage(0);
    touch(TouchPhase::Began, 100.0f);
    touch(TouchPhase::Moved, 140.0f);
    touch(TouchPhase::Moved, 190.0f);
    // Again measured from the start of the slide: 190 - 140 = 50.
    EXPECT_FLOAT_EQ(scroller->getPositionX(), 50.0f);
    scroller->setMarginOffset(568.0f / 2.0f);
    // The finger is now 100 points from the slide's start at 140, yet the pages stand only 50
    // points out.
    touch(TouchPhase::Moved, 240.0f);
    EXPECT_FLOAT_EQ(scroller->getPositionX(), 50.0f) << "half the margin holds back half";
    touch(TouchPhase::Cancelled, 240.0f);
    // No frame has run since the cancel, so the return to page 0 happens at once and is not
    // animated.
    EXPECT_FLOAT_EQ(scroller->getPositionX(), 0.0f) << "a cancelled touch jumps back";
}

TEST_F(ScrollTest, OutOfBoundsPageNumbersAreRefusedWithTheirLine) {
    engine::LogCapture log;
    scroller->selectPage(3);
    // The first number out of range with six pages, 0 to 5.
    scroller->selectPage(6);
    // The largest unsigned value; the log line prints it as -1.
    scroller->moveToPage(static_cast<unsigned>(-1));
    EXPECT_TRUE(
        log.contains("CustomScrollLayer::selectPage: 6 - wrong page number, out of bounds."));
    EXPECT_TRUE(
        log.contains("CustomScrollLayer::moveToPage: -1 - wrong page number, out of bounds."));
    // Both refusals leave the number and the position as selectPage(3) set them.
    EXPECT_EQ(scroller->getCurrentScreen(), 3u);
    EXPECT_FLOAT_EQ(scroller->getPositionX(), -3.0f * kStep);
}

TEST_F(ScrollTest, ASecondFingerIsDeclinedWhileOneIsTracked) {
    engine::LogCapture log;
    touch(TouchPhase::Began, 400.0f, 1);
    touch(TouchPhase::Began, 300.0f, 2);
    // 200 points would be plenty for a slide if this finger were tracked.
    touch(TouchPhase::Moved, 100.0f, 2);
    EXPECT_TRUE(log.contains("Test hash touch"));
    EXPECT_FALSE(scroller->isSliding()) << "the second finger moves nothing";
    touch(TouchPhase::Ended, 100.0f, 2);
    touch(TouchPhase::Ended, 400.0f, 1);
}

TEST_F(ScrollTest, ADragThatStartsOnAPageButtonSlidesAndPressesNothing) {
    int presses = 0;
    engine::MenuItem* item = engine::MenuItem::create([&presses](engine::Ref*) { ++presses; });
    item->setContentSize(engine::Size(280.0f, 220.0f));
    item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    engine::Menu* menu = engine::Menu::create(item, nullptr);
    // Lets the touch go on to the scroller under the menu. Both follow the same finger, and the
    // slide has to keep the button from being pressed.
    menu->setSwallowsTouches(false);
    scroller->getPages()[0]->addChild(menu);

    // The slide starts after 30 points, so 170 count at release, well over the 100 needed to move
    // to page 1.
    drag(400.0f, 200.0f);
    settle();
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(scroller->getCurrentScreen(), 1u);

    scroller->selectPage(0);
    touch(TouchPhase::Began, 284.0f);
    // 6 points stay under the 30 that start a slide, so the release still belongs to the button.
    touch(TouchPhase::Ended, 290.0f);
    EXPECT_EQ(presses, 1) << "a tap still presses the button";
}

TEST_F(ScrollTest, AddingAndRemovingPagesLaysThemOutAgain) {
    scroller->selectPage(5);
    engine::Layer* extra = engine::Layer::create();
    // Inserting at the front moves each old page one step on; the former last page now lies at 6 x
    // 318 = 1908.
    scroller->addPage(extra, 0);
    EXPECT_EQ(scroller->getTotalScreens(), 7u);
    EXPECT_FLOAT_EQ(extra->getPositionX(), 0.0f);
    EXPECT_FLOAT_EQ(scroller->getPages()[6]->getPositionX(), 6.0f * kStep);
    scroller->removePageWithNumber(6);
    scroller->removePageWithNumber(6);  // no longer there: nothing
    EXPECT_EQ(scroller->getTotalScreens(), 6u);
    // The current number stays 5, as it is still a valid page among six.
    EXPECT_EQ(scroller->getCurrentScreen(), 5u);
    scroller->removePage(extra);
    // Five pages are left, so 5 is out of range and 4 is the highest number allowed.
    EXPECT_EQ(scroller->getCurrentScreen(), 4u) << "clamped to the new last page";
    EXPECT_EQ(extra->getParent(), nullptr);
}

TEST(ScrollEmptyTest, AnEmptyListIsReportedAndEveryPageIsRefused) {
    // This test has no fixture, so it resets the shared director itself, here and again at its
    // end.
    engine::Director::getInstance()->reset();
    engine::LogCapture log;
    // An empty list still yields a scroller; the problem is reported in the log and not by a null
    // result.
    CustomScrollLayer* scroller = CustomScrollLayer::nodeWithLayers({}, 250);
    ASSERT_NE(scroller, nullptr);
    bool named = false;
    for (const std::string& line : log.lines()) {
        // Looks only for the name of the reporting method, so the rest of the line may change
        // freely.
        named = named || line.find("CustomScrollLayer::initWithLayers") != std::string::npos;
    }
    EXPECT_TRUE(named);
    // Without pages even number 0 is out of bounds.
    scroller->moveToPage(0);
    EXPECT_TRUE(
        log.contains("CustomScrollLayer::moveToPage: 0 - wrong page number, out of bounds."));
    engine::Director::getInstance()->reset();
}

}  // namespace
