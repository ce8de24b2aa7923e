// Fingers and the mouse into touches, keys into key codes, window visibility and the app's
// lifecycle into background/foreground, through the real SDL event queue of a headless backend.

#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "display/DisplayTestSupport.h"
#include "engine/backend/sdl/SdlInput.h"

using engine::InputEvent;
using Kind = engine::InputEvent::Kind;

namespace {

// type is SDL_MOUSEBUTTONDOWN or SDL_MOUSEBUTTONUP; x and y are window positions, before any pixel
// scale.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// A nonzero repeat marks the presses SDL sends while a key is held down.
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

// what is one of the SDL_WINDOWEVENT_ values; data1 and data2 carry the new width and height when
// the size changes.
SDL_Event window(Uint8 what, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

// id is SDL's own finger number, which the tests keep apart from the touch id that comes out.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The mouse event SDL makes up for a finger.
SDL_Event mouseFromFinger(Uint32 type, int x, int y) {
    SDL_Event e =
        type == SDL_MOUSEMOTION ? mouseMotion(x, y) : mouseButton(type, SDL_BUTTON_LEFT, x, y);
    // SDL_TOUCH_MOUSEID in which is how SDL marks a mouse event made from a touch. Motion and
    // button events each have their own which field, so the one matching the type is set.
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = SDL_TOUCH_MOUSEID;
    } else {
        e.button.which = SDL_TOUCH_MOUSEID;
    }
    return e;
}

// One input takes the events in order, so a held button, a held finger or the background state
// carries over to the next event. translate appends to out; its return value is not looked at
// here.
std::vector<InputEvent> translateAll(engine::SdlInput& input, const std::vector<SDL_Event>& in) {
    std::vector<InputEvent> out;
    for (const auto& e : in) {
        input.translate(e, out);
    }
    return out;
}

TEST(SdlInputTest, LeftButtonIsTheOneFingerAndLeavingTheWindowCancelsIt) {
    engine::SdlInput input;
    input.setPixelScale(2.0f, 2.0f);  // a high-DPI window: positions come out in pixels
    const auto out = translateAll(
        input, {mouseMotion(1, 1),                                         // not pressed: nothing
                mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5),  // other buttons: no
                mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20),
                mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 11, 21),  // already down
                mouseMotion(12, 22), mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 13, 23),
                mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 13, 23),  // not down: nothing
                mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40), mouseMotion(31, 41),
                window(SDL_WINDOWEVENT_LEAVE),
                mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 50)});  // already cancelled
    // Eleven events go in and six come out. The scale doubles positions, so the press at (10, 20)
    // arrives at (20, 40). Leaving the window carries no position, so the cancel repeats the last
    // one, (31, 41) doubled to (62, 82).
    const std::vector<std::tuple<Kind, float, float>> expected = {
        {Kind::TouchBegan, 20, 40}, {Kind::TouchMoved, 24, 44}, {Kind::TouchEnded, 26, 46},
        {Kind::TouchBegan, 60, 80}, {Kind::TouchMoved, 62, 82}, {Kind::TouchCancelled, 62, 82}};
    // Fatal, because the loop indexes expected by the positions of out.
    ASSERT_EQ(out.size(), expected.size());
    for (size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(out[i].kind, std::get<0>(expected[i]));
        EXPECT_FLOAT_EQ(out[i].x, std::get<1>(expected[i]));
        EXPECT_FLOAT_EQ(out[i].y, std::get<2>(expected[i]));
    }
    EXPECT_FALSE(input.isTouchDown());

    // Dragged out of a 100 x 50 window while SDL keeps reporting the pointer: cancelled.
    input.setWindowSize(100, 50);
    // Positions run from 0 to 99 across, so (99, 49) is still a move while x = 100 is outside and
    // cancels. Coming back to x = 50 does not revive the touch, and the release after it is
    // dropped too.
    const auto dragged =
        translateAll(input, {mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10),
                             mouseMotion(99, 49), mouseMotion(100, 20), mouseMotion(50, 20),
                             mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 20)});
    std::vector<Kind> kinds;
    for (const auto& e : dragged) {
        kinds.push_back(e.kind);
    }
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::TouchBegan, Kind::TouchMoved, Kind::TouchCancelled}));
}

TEST(SdlInputTest, EachFingerIsItsOwnTouchAndNeverAlsoAClick) {
    // A 400 x 200 window drawn at twice its size: finger places are fractions of the window.
    struct Expected {
        // id is the touch id that comes out: 0 for the mouse, from 1 upwards for fingers, so the
        // two can be held together.
        Kind kind;
        int id;
        float x, y;
    };
    // A position is the fraction times the window size times the scale: 0.25 across is 0.25 * 400
    // * 2 = 200. In the second case finger 5 lifts while finger 9 keeps id 2, so finger 3 receives
    // the freed id 1. In the last one the cancels come before EnteredBackground, at each finger's
    // last place; the press and the lift that arrive in the background give nothing, and
    // afterwards ids start from 1 again.
    const struct {
        const char* what;
        std::vector<SDL_Event> in;
        std::vector<Expected> out;
    } cases[] = {
        {"a tap, with the click SDL makes up from it dropped",
         {finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f), mouseFromFinger(SDL_MOUSEBUTTONDOWN, 100, 100),
          mouseFromFinger(SDL_MOUSEMOTION, 101, 100), finger(SDL_FINGERUP, 77, 0.25f, 0.5f),
          mouseFromFinger(SDL_MOUSEBUTTONUP, 100, 100)},
         {{Kind::TouchBegan, 1, 200, 200}, {Kind::TouchEnded, 1, 200, 200}}},
        {"two fingers at once, each with its own id; a lifted id is given again",
         {finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f), finger(SDL_FINGERDOWN, 9, 0.9f, 0.9f),
          finger(SDL_FINGERMOTION, 9, 0.8f, 0.9f), finger(SDL_FINGERUP, 5, 0.1f, 0.1f),
          finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), finger(SDL_FINGERUP, 9, 0.8f, 0.9f),
          finger(SDL_FINGERUP, 3, 0.5f, 0.5f)},
         {{Kind::TouchBegan, 1, 80, 40},
          {Kind::TouchBegan, 2, 720, 360},
          {Kind::TouchMoved, 2, 640, 360},
          {Kind::TouchEnded, 1, 80, 40},
          {Kind::TouchBegan, 1, 400, 200},
          {Kind::TouchEnded, 2, 640, 360},
          {Kind::TouchEnded, 1, 400, 200}}},
        {"a finger and the mouse are two touches",
         {mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20),
          finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f),
          mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 20),
          finger(SDL_FINGERUP, 1, 0.5f, 0.5f)},
         {{Kind::TouchBegan, 0, 20, 40},
          {Kind::TouchBegan, 1, 400, 200},
          {Kind::TouchEnded, 0, 20, 40},
          {Kind::TouchEnded, 1, 400, 200}}},
        {"a finger that went down unseen: its motion and lift are dropped",
         {finger(SDL_FINGERMOTION, 4, 0.5f, 0.5f), finger(SDL_FINGERUP, 4, 0.5f, 0.5f)},
         {}},
        {"going to the background cancels every finger; none starts until the app is back",
         {finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 2, 0.25f, 0.25f),
          SDL_Event{SDL_APP_WILLENTERBACKGROUND}, finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f),
          finger(SDL_FINGERUP, 1, 0.5f, 0.5f), SDL_Event{SDL_APP_DIDENTERFOREGROUND},
          finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f)},
         {{Kind::TouchBegan, 1, 400, 200},
          {Kind::TouchBegan, 2, 200, 100},
          {Kind::TouchCancelled, 1, 400, 200},
          {Kind::TouchCancelled, 2, 200, 100},
          {Kind::EnteredBackground, 0, 0, 0},
          {Kind::EnteredForeground, 0, 0, 0},
          {Kind::TouchBegan, 1, 400, 200}}},
    };
    for (const auto& c : cases) {
        // A new input for each case keeps held fingers and the background state from reaching the
        // next one.
        engine::SdlInput fresh;
        fresh.setWindowSize(400, 200);
        fresh.setPixelScale(2.0f, 2.0f);
        const auto out = translateAll(fresh, c.in);
        // Compares the counts before indexing; an event that should have been dropped already
        // fails here.
        ASSERT_EQ(out.size(), c.out.size()) << c.what;
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].kind, c.out[i].kind) << c.what << ", event " << i;
            EXPECT_EQ(out[i].touchId, c.out[i].id) << c.what << ", event " << i;
            EXPECT_FLOAT_EQ(out[i].x, c.out[i].x) << c.what << ", event " << i;
            EXPECT_FLOAT_EQ(out[i].y, c.out[i].y) << c.what << ", event " << i;
        }
    }
}

TEST(SdlInputTest, KeysBecomeEngineKeyCodes) {
    // Escape and the back key share code 6, and both Enter keys share 9. Letters give their
    // capital's ASCII code, so SDLK_a is 65. A key without an engine code gives 0.
    const std::vector<std::pair<SDL_Keycode, int>> table = {
        {SDLK_ESCAPE, 6}, {SDLK_AC_BACK, 6},  {SDLK_BACKSPACE, 7}, {SDLK_TAB, 8},
        {SDLK_RETURN, 9}, {SDLK_KP_ENTER, 9}, {SDLK_SPACE, 10},    {SDLK_LEFT, 11},
        {SDLK_RIGHT, 12}, {SDLK_UP, 13},      {SDLK_DOWN, 14},     {SDLK_MENU, 15},
        {SDLK_F11, 16},   {SDLK_a, 65},       {SDLK_m, 77},        {SDLK_z, 90},
        {SDLK_F1, 0},     {SDLK_0, 0}};
    for (const auto& [sym, code] : table) {
        EXPECT_EQ(engine::engineKeyCode(sym), code) << SDL_GetKeyName(sym);
    }

    engine::SdlInput input;
    std::vector<InputEvent> out;
    // The return value only tells whether fullscreen is asked for; whether an event was produced
    // shows in out.
    EXPECT_FALSE(input.translate(key(SDL_KEYDOWN, SDLK_ESCAPE), out));
    EXPECT_FALSE(input.translate(key(SDL_KEYDOWN, SDLK_ESCAPE, 1), out));  // auto-repeat
    EXPECT_FALSE(input.translate(key(SDL_KEYUP, SDLK_ESCAPE), out));
    EXPECT_FALSE(input.translate(key(SDL_KEYDOWN, SDLK_F1), out));  // no engine code
    // The press that asks for fullscreen is still reported as a key, as code 16 in out[2] shows;
    // its release asks for nothing.
    EXPECT_TRUE(input.translate(key(SDL_KEYDOWN, SDLK_F11), out)) << "asks for fullscreen";
    EXPECT_FALSE(input.translate(key(SDL_KEYUP, SDLK_F11), out));
    // Six calls leave four events: Escape down and up, then F11 down and up. The repeat and F1 add
    // none.
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].kind, Kind::KeyPressed);
    EXPECT_EQ(out[0].keyCode, 6);
    EXPECT_EQ(out[1].kind, Kind::KeyReleased);
    EXPECT_EQ(out[1].keyCode, 6);
    EXPECT_EQ(out[2].keyCode, 16);
}

TEST(SdlInputTest, HidingAndRestoringTheWindowReportEachChangeOnce) {
    engine::SdlInput input;
    const auto out = translateAll(
        input, {window(SDL_WINDOWEVENT_SHOWN),  // already in front: nothing
                mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1),
                window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_HIDDEN),
                mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1),  // in background: no
                window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_SHOWN),
                window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 450)});
    std::vector<Kind> kinds;
    for (const auto& e : out) {
        kinds.push_back(e.kind);
    }
    // Minimized and hidden both mean background, restored and shown both mean foreground, so the
    // second of each pair adds nothing. The held touch is cancelled before the background is
    // reported, and the press made there never begins one.
    EXPECT_EQ(kinds,
              (std::vector<Kind>{Kind::TouchBegan, Kind::TouchCancelled, Kind::EnteredBackground,
                                 Kind::EnteredForeground, Kind::WindowResized}));
    // The size arrives in the event's own fields, taken from data1 and data2.
    EXPECT_EQ(out.back().width, 800);
    EXPECT_EQ(out.back().height, 450);
}

TEST(SdlInputTest, TheBackendPumpsSdlEventsAndQuit) {
    auto backend = displaytest::makeHeadlessBackend(200, 100);
    ASSERT_NE(backend, nullptr);
    // Opening the window can queue events of its own. This first poll takes them out, so the exact
    // count of three further down holds.
    std::vector<InputEvent> first;
    backend->pollEvents(first);
    for (const auto& e : first) {
        // Opening the window is not the app leaving and coming back.
        EXPECT_NE(e.kind, Kind::EnteredBackground);
        EXPECT_NE(e.kind, Kind::EnteredForeground);
    }

    SDL_Event down = mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 60);
    SDL_Event esc = key(SDL_KEYDOWN, SDLK_ESCAPE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL_PushEvent copies the event and returns 1 once it is queued, which is why f11 can be
    // pushed twice below.
    ASSERT_EQ(SDL_PushEvent(&down), 1);
    ASSERT_EQ(SDL_PushEvent(&esc), 1);
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    std::vector<InputEvent> out;
    backend->pollEvents(out);
    // The events come out in the order they were pushed, with the quit request as an ordinary
    // event at the end.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].kind, Kind::TouchBegan);
    EXPECT_FLOAT_EQ(out[0].x, 50);
    EXPECT_FLOAT_EQ(out[0].y, 60);
    EXPECT_EQ(out[1].kind, Kind::KeyPressed);
    EXPECT_EQ(out[1].keyCode, 6);
    EXPECT_EQ(out[2].kind, Kind::Quit);

    SDL_Event f11 = key(SDL_KEYDOWN, SDLK_F11);
    ASSERT_EQ(SDL_PushEvent(&f11), 1);
    out.clear();
    backend->pollEvents(out);
    // The switch happens within pollEvents, without a further call by the test; the second press
    // undoes it.
    EXPECT_TRUE(backend->isFullscreen()) << "F11 toggles fullscreen";
    ASSERT_EQ(SDL_PushEvent(&f11), 1);
    backend->pollEvents(out);
    EXPECT_FALSE(backend->isFullscreen());

    const double t0 = backend->nowSeconds();
    backend->sleepSeconds(0.01);
    // Only a lower bound is checked, as a busy machine may sleep longer; 9 of the 10 milliseconds
    // suffice, which leaves room for clock rounding.
    EXPECT_GE(backend->nowSeconds() - t0, 0.009);
}

}  // namespace
