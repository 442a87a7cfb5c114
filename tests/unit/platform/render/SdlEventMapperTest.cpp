/*
 * Feeds hand-made SDL events to SdlEventMapper and checks both places they end up: touches, text,
 * keys, scrolling and dropped files in Input, and window-level changes in a BackendEvents. Small
 * builders make the events; the fixture's Feed passes a list of them to one mapper and then begins
 * an Input frame, so one Feed stands for one frame. Positions are expected in a 1920 x 1080 layout
 * centred in the window. The mapper remembers fingers and the window size between calls, so the
 * order of Feeds within a test matters.
 */
#include <gtest/gtest.h>

#include "platform/core/Input.h"
#include "platform/render/SdlEventMapper.h"

namespace ht {
namespace {

// SDL marks the mouse events it makes out of touches with SDL_TOUCH_MOUSEID in the which field;
// the default 0 stands for a real mouse.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Finger positions are fractions of the window from 0 to 1, not pixels as for the mouse. The
// touchId is fixed, so the fingers of these tests differ by fingerId alone.
SDL_Event TouchEvent(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

SDL_Event Window(Uint8 event, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

// Each message prints the other coordinate, so a failure on one axis still shows the whole point.
void ExpectAt(Vec2 p, Vec2 expected) {
    EXPECT_NEAR(p.x, expected.x, 1e-2) << "y " << p.y;
    EXPECT_NEAR(p.y, expected.y, 1e-2) << "x " << p.x;
}

class SdlEvents : public ::testing::Test {
protected:
    void SetUp() override {
        // Input outlives the fixture, so fingers or text left by an earlier test would otherwise
        // be counted here.
        Input::Reset();
        mapper.SetWindowSize(1280, 960);  // 4:3: the layout is 1280 x 720 with 120-pixel bars above and below
        mapper.onToggleFullscreen = [this] { ++toggles; };
    }
    void TearDown() override { Input::Reset(); }
    // The result starts empty on each call, so a field found set was set by this very list.
    // BeginFrame comes last because the tests read Input as the frame after the events sees it.
    BackendEvents Feed(std::initializer_list<SDL_Event> list) {
        BackendEvents events;
        for (const SDL_Event& e : list) mapper.Handle(e, events);
        Input::BeginFrame();
        return events;
    }
    // Searches by finger id, as the place of a touch in the list need not match its id. Null means
    // no such finger is in the current frame.
    const ht::Touch* Finger(int id) {
        for (const ht::Touch& t : Input::touches())
            if (t.fingerId == id) return &t;
        return nullptr;
    }

    SdlEventMapper mapper;
    int toggles = 0;
};

TEST_F(SdlEvents, TheLeftMouseButtonIsFingerZeroInLayoutPixels) {
    Feed({MouseMotion(10, 10), MouseButton(SDL_MOUSEBUTTONDOWN, 640, 480)});
    ASSERT_EQ(Input::touchCount(), 1);  // motion without a button pressed is no finger
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The scale is 1920 / 1280 = 1.5 and the top bar is 120 high, so x is 640 * 1.5 = 960 and y is
    // (480 - 120) * 1.5 = 540.
    ExpectAt(Input::GetTouch(0).position, {960, 540});

    Feed({MouseMotion(0, 120)});  // the layout's top-left corner
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    ExpectAt(Input::GetTouch(0).position, {0, 0});

    // The release brings a position of its own, (840 - 120) * 1.5 = 1080 for y, and the finger is
    // still listed in the frame in which it ends.
    Feed({MouseButton(SDL_MOUSEBUTTONUP, 1280, 840)});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    ExpectAt(Input::GetTouch(0).position, {1920, 1080});
    Feed({MouseMotion(5, 5)});
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlEvents, OtherButtonsAndMouseCopiesOfTouchesAreIgnored) {
    Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 640, 480, 0, SDL_BUTTON_RIGHT),
          MouseButton(SDL_MOUSEBUTTONDOWN, 640, 480, SDL_TOUCH_MOUSEID),
          MouseMotion(100, 480, SDL_TOUCH_MOUSEID)});
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlEvents, TouchesAreFingersOfTheirOwn) {
    // Numbers are given in order of arrival starting at 1, whatever SDL's own ids are: 9001
    // becomes finger 1 and 42 becomes finger 2.
    Feed({TouchEvent(SDL_FINGERDOWN, 9001, 0.5f, 0.5f), TouchEvent(SDL_FINGERDOWN, 42, 0.0f, 0.125f)});
    ASSERT_NE(Finger(1), nullptr);
    ASSERT_NE(Finger(2), nullptr);
    ExpectAt(Finger(1)->position, {960, 540});
    ExpectAt(Finger(2)->position, {0, 0});  // 0.125 of 960 is the top bar's edge

    Feed({TouchEvent(SDL_FINGERMOTION, 42, 1.0f, 0.875f), TouchEvent(SDL_FINGERUP, 9001, 0.5f, 0.5f)});
    ExpectAt(Finger(2)->position, {1920, 1080});
    EXPECT_EQ(Finger(1)->phase, TouchPhase::Ended);

    // The freed number goes to the next new finger; the mouse stays finger 0 beside them.
    Feed({TouchEvent(SDL_FINGERDOWN, 77, 0.5f, 0.5f), MouseButton(SDL_MOUSEBUTTONDOWN, 640, 480)});
    EXPECT_EQ(Finger(1)->phase, TouchPhase::Began);
    EXPECT_NE(Finger(0), nullptr);
    // The three are SDL's fingers 42 and 77 and the mouse.
    EXPECT_EQ(mapper.fingersDown(), 3);
    // Motion or release of a finger that never went down is nothing.
    Feed({TouchEvent(SDL_FINGERUP, 5, 0.5f, 0.5f)});
    EXPECT_EQ(Input::touchCount(), 3);
}

TEST_F(SdlEvents, FullscreenKeysToggleAndStayFromTheGame) {
    Feed({Key(SDLK_F11), Key(SDLK_RETURN, KMOD_LALT), Key(SDLK_KP_ENTER, KMOD_RALT), Key(SDLK_F11, 0, 1)});
    EXPECT_EQ(toggles, 3);  // a held key's repeats do not toggle again
    Feed({Key(SDLK_RETURN)});
    EXPECT_EQ(toggles, 3);
    EXPECT_EQ(Input::backspaces(), 0);
    EXPECT_TRUE(Input::inputString().empty());
}

TEST_F(SdlEvents, TextBackspaceAndWheelGoToInput) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "Привет", sizeof(text.text.text));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.5f;
    SDL_Event flipped = wheel;
    flipped.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    flipped.wheel.preciseY = 0.5f;
    // A repeat of Backspace counts, unlike a repeat of F11, so holding the key goes on deleting. A
    // flipped wheel is subtracted: 1.5 - 0.5 = 1.0.
    Feed({text, Key(SDLK_BACKSPACE), Key(SDLK_BACKSPACE, 0, 1), wheel, flipped});
    EXPECT_EQ(Input::inputString(), "Привет");
    EXPECT_EQ(Input::backspaces(), 2);
    EXPECT_FLOAT_EQ(Input::scrollDelta(), 1.0f);
}

TEST_F(SdlEvents, KeysGoToInputByTheirNamesOncePerPress) {
    Feed({Key(SDLK_ESCAPE), Key(SDLK_ESCAPE, 0, 1), Key(SDLK_a)});
    EXPECT_TRUE(Input::GetKeyDown("Escape"));
    EXPECT_TRUE(Input::GetKeyDown("A"));
    EXPECT_FALSE(Input::GetKeyDown("Return"));
    Feed({Key(SDLK_ESCAPE, 0, 1)});  // held down: no new press
    EXPECT_FALSE(Input::GetKeyDown("Escape"));
    Feed({Key(SDLK_F11)});  // kept from the game
    EXPECT_FALSE(Input::GetKeyDown("F11"));
    Feed({});
    EXPECT_FALSE(Input::GetKeyDown("A")) << "a press lasts one frame";
}

TEST_F(SdlEvents, FilesDroppedOnTheWindowReachInputForOneFrame) {
    // SDL hands over its own copies of the texts; the mapper frees them (the sanitizer's leak check sees to it).
    auto drop = [](Uint32 type, const char* text) {
        SDL_Event e{};
        e.type = type;
        e.drop.file = SDL_strdup(text);
        return e;
    };
    Feed({drop(SDL_DROPFILE, "/home/amy/Рисунки/bert.png"), drop(SDL_DROPTEXT, "some dragged words"),
          drop(SDL_DROPFILE, "/tmp/second.jpg")});
    // The files keep the order of their drops, and the dragged text between them is left out.
    EXPECT_EQ(Input::droppedFiles(), (std::vector<std::string>{"/home/amy/Рисунки/bert.png", "/tmp/second.jpg"}));
    Feed({});
    EXPECT_TRUE(Input::droppedFiles().empty());
}

TEST_F(SdlEvents, WindowLevelEventsAreReported) {
    // An empty optional is not equal to false, so this also proves that a change was reported at
    // all.
    EXPECT_EQ(Feed({Window(SDL_WINDOWEVENT_FOCUS_LOST)}).focusChanged, false);
    // When opposite changes come in one frame, the later one stands.
    EXPECT_EQ(Feed({Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_GAINED)}).focusChanged, true);
    EXPECT_EQ(Feed({Window(SDL_WINDOWEVENT_MINIMIZED)}).visibilityChanged, false);
    EXPECT_EQ(Feed({Window(SDL_WINDOWEVENT_HIDDEN)}).visibilityChanged, false);
    EXPECT_EQ(Feed({Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_RESTORED)}).visibilityChanged, true);
    EXPECT_EQ(Feed({Window(SDL_WINDOWEVENT_SHOWN)}).visibilityChanged, true);
    SDL_Event background{}, foreground{}, quit{}, added{}, capture{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    foreground.type = SDL_APP_DIDENTERFOREGROUND;
    quit.type = SDL_QUIT;
    added.type = SDL_AUDIODEVICEADDED;
    capture.type = SDL_AUDIODEVICEREMOVED;
    capture.adevice.iscapture = 1;
    EXPECT_EQ(Feed({background}).focusChanged, false);
    EXPECT_EQ(Feed({foreground}).focusChanged, true);
    EXPECT_FALSE(Feed({}).focusChanged.has_value());
    EXPECT_TRUE(Feed({quit}).quit);
    EXPECT_TRUE(Feed({added}).audioDevicesChanged);
    EXPECT_FALSE(Feed({capture}).audioDevicesChanged);  // a microphone is no output
}

TEST_F(SdlEvents, AResizedWindowMapsThroughItsNewLetterbox) {
    // At 2560 x 1080 the scale is 1 and the bars move to the sides, (2560 - 1920) / 2 = 320 wide,
    // so pixel (320, 0) is the layout's corner. The new size already holds for a click in the same
    // frame.
    Feed({Window(SDL_WINDOWEVENT_SIZE_CHANGED, 2560, 1080), MouseButton(SDL_MOUSEBUTTONDOWN, 320, 0)});
    ExpectAt(Input::GetTouch(0).position, {0, 0});
}

}  // namespace
}  // namespace ht
