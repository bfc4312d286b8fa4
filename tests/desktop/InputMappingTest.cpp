// Input mapping: SDL events become touches in frame coordinates, the back key and tilt readings,
// as a phone would deliver them; the tilt ramps like an accelerometer.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "desktop/InputMapper.h"
#include "desktop/TiltInput.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/platform/Device.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ui/Button.h"
#include "tests/support/Harness.h"

namespace {

using desktop::InputMapper;
using desktop::Letterbox;
using desktop::TiltInput;
using engine::Vec2;

// Collects what a TiltInput reports over a stretch of time, stepping it by exactly one reading
// interval per call. One second at the default interval therefore gives 60 values, oldest first.
// The tilt object keeps its state, so a later call carries on from where the ramp stood.
std::vector<double> readings(TiltInput& tilt, double seconds, double interval = 1.0 / 60.0) {
    std::vector<double> out;
    // Adding 1/60 sixty times can land a hair below 1.0. The 1e-9 margin keeps that rounding from
    // starting a 61st step.
    for (double t = 0; t < seconds - 1e-9; t += interval)
        tilt.advance(interval, interval, [&](double x) { out.push_back(x); });
    return out;
}

// One TiltInput is taken through press, release, the opposite key and both keys, so each phase
// starts from the lean the last one left.
TEST(TiltInput, KeysRampUpToOneGAndSettleAtZeroWhenReleased) {
    TiltInput tilt;
    tilt.setKeys(false, true);
    std::vector<double> up = readings(tilt, 1.0);
    ASSERT_EQ(up.size(), 60u);
    EXPECT_GT(up.front(), 0.0);
    EXPECT_LT(up.front(), 0.3);  // a ramp, not a jump
    // Equal neighbours are allowed, since the ramp may level off at its limit.
    for (std::size_t i = 1; i < up.size(); ++i) EXPECT_GE(up[i], up[i - 1]);
    // Index 30 is the 31st reading, about 0.52 s after the key went down.
    EXPECT_GT(up[30], 0.95);  // most of the way within half a second
    EXPECT_LE(up.back(), 1.0);
    tilt.setKeys(false, false);
    std::vector<double> down = readings(tilt, 1.0);
    // Compared exactly: a ramp that only halved the distance each time would never get here, so
    // the last small remainder has to be dropped to zero.
    EXPECT_EQ(down.back(), 0.0);  // exactly at rest, not creeping
    tilt.setKeys(true, false);
    EXPECT_LT(readings(tilt, 1.0).back(), -0.95);
    tilt.setKeys(true, true);  // both keys cancel
    // The target changes at once, while the readings would still be on their way back from the
    // left. That is why no time is advanced here.
    EXPECT_EQ(tilt.target(), 0.0);
}

TEST(TiltInput, StickTiltsProportionallyOutsideItsDeadZone) {
    // The zone ends at 0.15 and the rest is stretched over the full range: 0.575 gives (0.575 -
    // 0.15) / 0.85 = 0.5. Without the stretch, leaving the zone would jump straight to 0.15.
    // Values beyond full deflection are clamped, as -3.0 shows.
    const struct {
        double stick, target;
    } cases[] = {{0.0, 0.0}, {0.1, 0.0}, {-0.14, 0.0}, {0.575, 0.5}, {1.0, 1.0}, {-1.0, -1.0}, {-3.0, -1.0}};
    for (const auto& c : cases) {
        TiltInput tilt;
        tilt.setStick(c.stick);
        EXPECT_NEAR(tilt.target(), c.target, 1e-9) << c.stick;
    }
    TiltInput tilt;
    tilt.setStick(-1.0);
    // The two are not added: a full left stick and the right key would then cancel to 0 instead of
    // giving 1.
    tilt.setKeys(false, true);  // keys win over the stick while held
    EXPECT_EQ(tilt.target(), 1.0);
}

TEST(TiltInput, ReadingsFollowTheAccelerometerInterval) {
    TiltInput tilt;
    int n = 0;
    auto count = [&](double) { ++n; };
    // 0.1 s holds three intervals of 1/30 s, so a single call may report several readings.
    tilt.advance(0.1, 1.0 / 30.0, count);
    EXPECT_EQ(n, 3);
    n = 0;
    // A quarter of an interval, and the call before left next to nothing over, so the sum stays
    // short of the next reading.
    tilt.advance(1.0 / 120.0, 1.0 / 30.0, count);  // not yet due
    EXPECT_EQ(n, 0);
    // Uncapped, ten seconds at 30 a second would be 300 readings. The check sets only an upper
    // bound and leaves the exact number open.
    tilt.advance(10.0, 1.0 / 30.0, count);  // a stall gives a few readings, not hundreds
    EXPECT_LE(n, 8);
}

// Watches the mapper from the receiving end: its touches, keys and tilt pass through the
// Director's dispatcher to listeners that write them into the vectors below. Only the Request
// returned by handle() is checked directly.
class InputMapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* touches = engine::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
            began.push_back(t->getLocation());
            ids.push_back(t->getID());
            // Claims the touch, since the tests also count its end.
            return true;
        };
        touches->onTouchEnded = [this](engine::Touch* t, engine::Event*) {
            ended.push_back(t->getLocation());
        };
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](engine::KeyCode k, engine::Event*) { pressed.push_back(k); };
        keys->onKeyReleased = [this](engine::KeyCode k, engine::Event*) { released.push_back(k); };
        auto* accel = engine::EventListenerAcceleration::create(
            [this](engine::Acceleration* a, engine::Event*) { tilts.push_back(a->x); });
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        // Scene graph listeners must get a touch before these do. The popup test depends on it:
        // its layer swallows touches and nothing may arrive here.
        dispatcher->addEventListenerWithFixedPriority(touches, 1);
        dispatcher->addEventListenerWithFixedPriority(keys, 1);
        dispatcher->addEventListenerWithFixedPriority(accel, 1);
        engine::Device::setAccelerometerEnabled(true);
    }
    // The accelerometer is switched through static calls, not through an object of the fixture, so
    // it is turned off again for whatever test comes next.
    void TearDown() override { engine::Device::setAccelerometerEnabled(false); }

    static SDL_Event mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so only the member that belongs to the type is filled. Every type
        // other than motion is treated as a left button event.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    static SDL_Event key(Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        return e;
    }

    // Declared first, so it is built before the mapper and destroyed after it.
    harness::Harness harness;  // 640 x 960 frame
    InputMapper mapper{engine::Size(640, 960)};
    // The smaller of 960/640 and 480/960 wins, which is 0.5. The picture is then 320 wide and (960
    // - 320) / 2 = 320 is left on each side.
    Letterbox window = Letterbox::fit(engine::Size(640, 960), engine::Size(960, 480));  // scale 0.5, bars 320
    // Filled in order of arrival and not cleared during a test, so the sizes count everything
    // since SetUp. ids runs parallel to began.
    std::vector<Vec2> began, ended;
    std::vector<int> ids;
    std::vector<engine::KeyCode> pressed, released;
    std::vector<double> tilts;
};

TEST_F(InputMapperTest, ClickIsATouchAtTheFramePointUnderTheMouse) {
    mapper.handle(mouse(SDL_MOUSEBUTTONDOWN, 420, 100), window);
    mapper.handle(mouse(SDL_MOUSEBUTTONUP, 430, 110), window);
    ASSERT_EQ(began.size(), 1u);
    // Window (420,100) is frame (200,200) from the top: world (200, 760), y up.
    EXPECT_FLOAT_EQ(began[0].x, 200.f);
    EXPECT_FLOAT_EQ(began[0].y, 760.f);
    ASSERT_EQ(ended.size(), 1u);
    // The release has its own position: (430 - 320) / 0.5 = 220 across, and 110 / 0.5 = 220 from
    // the top, which is 960 - 220 = 740 with y up.
    EXPECT_FLOAT_EQ(ended[0].x, 220.f);
    EXPECT_FLOAT_EQ(ended[0].y, 740.f);
    mapper.handle(mouse(SDL_MOUSEBUTTONDOWN, 100, 100), window);  // on a bar
    // x 100 lies left of the picture, which starts at 320. The click is dropped, not clamped to
    // the edge, so the count stays at one.
    EXPECT_EQ(began.size(), 1u);
}

TEST_F(InputMapperTest, SpaceAndUpTouchTheCentreEscapeAndBackspaceAreBack) {
    mapper.handle(key(SDL_KEYDOWN, SDLK_SPACE), window);
    mapper.handle(key(SDL_KEYDOWN, SDLK_UP), window);  // the same finger: no second touch
    // Two releases must give a single end. Which of them lifts the finger is left open.
    mapper.handle(key(SDL_KEYUP, SDLK_SPACE), window);
    mapper.handle(key(SDL_KEYUP, SDLK_UP), window);
    ASSERT_EQ(began.size(), 1u);
    EXPECT_EQ(began[0], Vec2(320, 480));
    EXPECT_EQ(ended.size(), 1u);
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_BACKSPACE}) {
        mapper.handle(key(SDL_KEYDOWN, k), window);
        mapper.handle(key(SDL_KEYUP, k), window);
    }
    // One press for each of the two keys, both arriving as the same key code.
    EXPECT_EQ(pressed, std::vector<engine::KeyCode>(2, engine::KeyCode::KEY_BACK));
    EXPECT_EQ(released.size(), 2u);
}

TEST_F(InputMapperTest, TiltKeysSendAccelerometerReadings) {
    mapper.handle(key(SDL_KEYDOWN, SDLK_a), window);
    // Half a second in a single update, which may yield only a few readings as in the stall case,
    // so the bound is looser than for a steady ramp.
    mapper.update(0.5);
    ASSERT_FALSE(tilts.empty());
    EXPECT_LT(tilts.back(), -0.5);
    mapper.handle(key(SDL_KEYUP, SDLK_a), window);
    for (int i = 0; i < 60; ++i) mapper.update(1.0 / 60.0);
    EXPECT_EQ(tilts.back(), 0.0);
}

// The mapper does not act on these events itself. It returns a Request and leaves the work to its
// caller.
TEST_F(InputMapperTest, WindowEventsAskForLifecycleFullscreenAndScreenshots) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    const struct {
        Uint8 event;
        InputMapper::Request request;
    } windowCases[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, InputMapper::Request::BACKGROUND},
        {SDL_WINDOWEVENT_MINIMIZED, InputMapper::Request::BACKGROUND},
        {SDL_WINDOWEVENT_FOCUS_GAINED, InputMapper::Request::FOREGROUND},
        {SDL_WINDOWEVENT_RESTORED, InputMapper::Request::FOREGROUND},
        {SDL_WINDOWEVENT_MOVED, InputMapper::Request::NONE},
    };
    // Losing focus and being minimised ask for the same thing, so a caller can get BACKGROUND
    // twice in a row and must cope with that. FOREGROUND is the same.
    for (const auto& c : windowCases) {
        e.window.event = c.event;
        EXPECT_EQ(mapper.handle(e, window), c.request);
    }
    EXPECT_EQ(mapper.handle(key(SDL_KEYDOWN, SDLK_F11), window), InputMapper::Request::TOGGLE_FULLSCREEN);
    EXPECT_EQ(mapper.handle(key(SDL_KEYDOWN, SDLK_F12), window), InputMapper::Request::SCREENSHOT);
    e.type = SDL_QUIT;
    EXPECT_EQ(mapper.handle(e, window), InputMapper::Request::QUIT);
}

TEST_F(InputMapperTest, GamepadButtonsTouchAndGoBackAndTheStickTilts) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    mapper.handle(e, window);
    // Released before B goes down, so the two buttons are tested one after the other.
    e.type = SDL_CONTROLLERBUTTONUP;
    mapper.handle(e, window);
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_B;
    mapper.handle(e, window);
    ASSERT_EQ(began.size(), 1u);
    // The pad's touch carries an id of its own, by which it can be told from other touches.
    EXPECT_EQ(ids[0], InputMapper::kPadTouch);
    // B is not released in this test: the back key is delivered on the press.
    EXPECT_EQ(pressed, std::vector<engine::KeyCode>{engine::KeyCode::KEY_BACK});
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // The highest value a signed 16-bit axis can have, which is a full lean to the right.
    e.caxis.value = 32767;
    mapper.handle(e, window);
    // The axis event is sent once. The stick's value has to hold over all 60 updates while the
    // readings ramp up to it.
    for (int i = 0; i < 60; ++i) mapper.update(1.0 / 60.0);
    EXPECT_GT(tilts.back(), 0.95);
}

// A modal popup of two buttons side by side, over the touch listener that stands for the run.
TEST_F(InputMapperTest, OverAPopupTheKeysAndThePadWorkItsButtonsAndElsewhereKeepTheirMeaning) {
    engine::Scene* scene = harness.runEmptyScene();
    engine::Layer* popup = engine::Layer::create();
    auto* swallow = engine::EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    swallow->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    // Tied to the popup node, so removing the popup further down also ends the swallowing.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(swallow,
                                                                                                  popup);
    std::vector<std::string> pressedButtons;
    for (const char* name : {"left", "right"}) {
        engine::ui::Button* button = engine::ui::Button::create("test/ui/btn_pause_play_1.png");
        // Both buttons have y 300 and so form one row: Left and Right move between them, and Up
        // finds nothing to go to.
        button->setPosition(name == std::string("left") ? 160.f : 480.f, 300.f);
        button->addTouchEventListener(
            [&pressedButtons, name](engine::Ref*, engine::ui::Widget::TouchEventType t) {
                if (t == engine::ui::Widget::TouchEventType::ENDED) pressedButtons.push_back(name);
            });
        popup->addChild(button);
    }
    scene->addChild(popup);
    harness.runFrames(1);
    // A press and its release together, because a button counts only when its touch has ENDED.
    auto tap = [&](SDL_Keycode k) {
        mapper.handle(key(SDL_KEYDOWN, k), window);
        mapper.handle(key(SDL_KEYUP, k), window);
    };
    engine::Rect ring;
    EXPECT_FALSE(mapper.focus().ring(&ring)) << "no ring before a key";
    tap(SDLK_UP);  // one row only: the focus stays on the first button, and Up touches nothing
    EXPECT_TRUE(mapper.focus().ring(&ring));
    EXPECT_FLOAT_EQ(ring.getMidX(), 160.f);
    // Space presses the left button, Right moves on, Return and keypad Enter each press the right
    // one. The pad then moves back and presses the left, which gives left, right, right, left.
    tap(SDLK_SPACE);
    tap(SDLK_RIGHT);
    tap(SDLK_RETURN);
    tap(SDLK_KP_ENTER);
    auto padTap = [&](SDL_GameControllerButton b) {
        SDL_Event pad{};
        pad.cbutton.button = b;
        pad.type = SDL_CONTROLLERBUTTONDOWN;
        mapper.handle(pad, window);
        pad.type = SDL_CONTROLLERBUTTONUP;
        mapper.handle(pad, window);
    };
    // Starts from the right button, where the keys left off: pad and keyboard share one focus.
    padTap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    padTap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(pressedButtons, (std::vector<std::string>{"left", "right", "right", "left"}));
    EXPECT_TRUE(began.empty()) << "the popup kept every touch from what lies beneath";
    // This point is frame (20, 20) from the top, or (20, 940) with y up, far from the buttons at y
    // 300. The ring goes without a button being hit.
    mapper.handle(mouse(SDL_MOUSEBUTTONDOWN, 330, 10), window);
    mapper.handle(mouse(SDL_MOUSEBUTTONUP, 330, 10), window);
    EXPECT_FALSE(mapper.focus().ring(&ring)) << "a click hides the ring";

    // Without the popup (a run), Return does nothing and Space and Up touch the screen's centre.
    popup->removeFromParent();
    harness.runFrames(1);
    tap(SDLK_RETURN);
    EXPECT_TRUE(began.empty());
    tap(SDLK_SPACE);
    tap(SDLK_UP);
    // Two touches here, unlike the overlapping presses tested earlier: Space was released before
    // Up went down.
    EXPECT_EQ(began, (std::vector<Vec2>{Vec2(320, 480), Vec2(320, 480)}));
    mapper.focus().forget();
}

}  // namespace
