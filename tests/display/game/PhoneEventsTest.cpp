// The game on the SDL backend as a phone drives it: finger events and the app's lifecycle
// events pushed into SDL's real queue (offscreen driver, dummy audio) reach the lobby and the
// application delegate.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "coregame/CustomScrollLayer.h"
#include "display/DisplayTestSupport.h"
#include "display/GameOnSdl.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/TextureCache.h"

namespace {

// SDL events are pushed into the queue, the game polls them, and the tests look at what came out:
// calls made to the host, the lobby's page, saved settings, music and cached textures. Touches are
// given in design points and converted to SDL's units, each followed by the mouse event that SDL
// would derive from it. The base fixture supplies the running game, and open() has to come after
// its setup has produced a backend.
class PhoneEventsTest : public displaytest::GameOnSdl {
  protected:
    // The window is twice the 568 by 320 design size, which is where the factor 2 in the mouse
    // coordinates comes from.
    std::unique_ptr<engine::SdlBackend> makeBackend() override {
        return displaytest::makeHeadlessBackend(1136, 640, /*audio=*/true);
    }
    void SetUp() override {
        GameOnSdl::SetUp();
        ASSERT_NE(backend, nullptr);
        open();
    }

    // A finger at a design point (568 x 320, y up), and the mouse event SDL makes up from it.
    static void pushFinger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        // SDL reports fingers as fractions of the window with y growing downwards. Design point
        // (284, 240) becomes x = 0.5 and y = 1 - 0.75 = 0.25.
        e.tfinger.x = x / 568.0f;
        e.tfinger.y = 1.0f - y / 320.0f;
        push(e);
        SDL_Event mouse{};
        if (type == SDL_FINGERMOTION) {
            mouse.type = SDL_MOUSEMOTION;
            // This id marks a mouse event as made from a touch. It lets the receiver tell it from
            // a real mouse and avoid handling one gesture twice.
            mouse.motion.which = SDL_TOUCH_MOUSEID;
            // Mouse positions are in window pixels, so design point (284, 240) becomes (568, 160),
            // the same spot as the finger.
            mouse.motion.x = static_cast<int>(x * 2.0f);
            mouse.motion.y = static_cast<int>((320.0f - y) * 2.0f);
        } else {
            // Anything that is neither a motion nor a press is taken as a release, so pass only
            // the three finger event types.
            mouse.type = type == SDL_FINGERDOWN ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            mouse.button.which = SDL_TOUCH_MOUSEID;
            mouse.button.button = SDL_BUTTON_LEFT;
            mouse.button.x = static_cast<int>(x * 2.0f);
            mouse.button.y = static_cast<int>((320.0f - y) * 2.0f);
        }
        push(mouse);
    }
    long hostCalls(const std::string& name) const {
        return std::count(host->calls().begin(), host->calls().end(), name);
    }
};

TEST_F(PhoneEventsTest, AFingerTapPressesTheButtonUnderItOnce) {
    const auto button = findReportedButton("freeCoins");
    ASSERT_TRUE(button);
    pushFinger(SDL_FINGERDOWN, 41, button->x, button->y);
    // Frames run between press and release so that the press is handled before the finger lifts.
    frames(2);
    pushFinger(SDL_FINGERUP, 41, button->x, button->y);
    frames(2);
    EXPECT_EQ(hostCalls("getFreeCoins"), 1) << "the tap, and not also the click SDL made up";
}

TEST_F(PhoneEventsTest, AFingerDragPagesTheLobby) {
    CustomScrollLayer* scroller = StageSelectLayer::instance()->getScroller();
    ASSERT_NE(scroller, nullptr);
    ASSERT_EQ(scroller->getCurrentScreen(), 0u);
    pushFinger(SDL_FINGERDOWN, 7, 450.0f, 160.0f);
    frames(1);
    for (int step = 1; step <= 10; ++step) {
        // Ten steps of 30 points take the finger from 450 to 150, a leftward drag of 300, more
        // than half the 568 wide screen. A frame after each step makes it a moving drag, not one
        // jump.
        pushFinger(SDL_FINGERMOTION, 7, 450.0f - 30.0f * static_cast<float>(step), 160.0f);
        frames(1);
    }
    pushFinger(SDL_FINGERUP, 7, 150.0f, 160.0f);
    // The page turn needs time to settle after release before the current screen is read.
    frames(60);
    EXPECT_EQ(scroller->getCurrentScreen(), 1u);
}

TEST_F(PhoneEventsTest, EachLifecycleEventRunsItsHandler) {
    constexpr int kMarker = 1;  // "bonusTime" before the events: still there = nothing saved
    const struct {
        const char* what;
        std::vector<Uint32> events;
        int savedBonusTime;  // g_nBonusTimeSec is 100 + the event's index when it arrives
        bool inBackground;
        bool quits;
    } cases[] = {
        {"the app is about to go to the background",
         {SDL_APP_WILLENTERBACKGROUND},
         100,
         true,
         false},
        {"the app went to the background", {SDL_APP_DIDENTERBACKGROUND}, 100, true, false},
        {"both reports save once, at the first",
         {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND},
         100,
         true,
         false},
        {"back in front",
         {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERFOREGROUND},
         100,
         false,
         false},
        {"the system ends the app", {SDL_APP_TERMINATING}, 100, true, true},
        {"the player closes the window", {SDL_QUIT}, 100, true, true},
        {"ended while in the background: saved when it went there",
         {SDL_APP_DIDENTERBACKGROUND, SDL_APP_TERMINATING},
         100,
         true,
         true},
        {"short of memory", {SDL_APP_LOWMEMORY}, kMarker, false, false},
    };
    for (const auto& c : cases) {
        open();
        // The marker is written after open(), so a changed value at the end comes from the events
        // themselves.
        AppSettings::setBonusTime(kMarker);
        // Music that was not playing beforehand says nothing about pausing, so that check is
        // skipped in such a case.
        const bool musicBefore = engine::AudioEngine::getInstance()->isBackgroundMusicPlaying();
        engine::TextureCache* cache = director()->getTextureCache();
        // A picture nothing shows: low memory lets it go, nothing else does.
        ASSERT_NE(cache->addImage("BT_spin01-hd.png"), nullptr);
        // Counted with the unused picture included, so losing exactly that one gives textures - 1.
        const size_t textures = cache->getTextureCount();
        for (size_t i = 0; i < c.events.size(); ++i) {
            // The value changes with each event, so the saved number tells which event did the
            // saving. With two events, 100 means the first saved and the second did not; 101 would
            // mean the second had saved over it.
            g_nBonusTimeSec = 100 + static_cast<int>(i);
            push(c.events[i]);
            // Polling after each push handles the event while its own value is still in place.
            // Pushing them all first would make every handler see the last value.
            director()->pollAndDispatchInput();
        }
        EXPECT_EQ(AppSettings::getBonusTime(), c.savedBonusTime) << c.what;
        EXPECT_EQ(director()->isInBackground(), c.inBackground) << c.what;
        EXPECT_EQ(director()->isQuitRequested(), c.quits) << c.what;
        // A save is expected to leave a date beside the bonus time; only its presence is checked.
        if (c.savedBonusTime != kMarker) {
            EXPECT_TRUE(AppSettings::getOldDate().has_value()) << c.what;
        }
        if (musicBefore) {
            EXPECT_EQ(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying(),
                      !c.inBackground)
                << c.what << ": music paused in the background only";
        }
        // Looking at the first event is enough, because the low memory event stands alone in its
        // case.
        const bool lowMemory = c.events.front() == SDL_APP_LOWMEMORY;
        EXPECT_EQ(cache->getTextureCount(), lowMemory ? textures - 1 : textures) << c.what;
        push(SDL_APP_DIDENTERFOREGROUND);  // the next case starts in front
        director()->pollAndDispatchInput();
    }
}

}  // namespace
