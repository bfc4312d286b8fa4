// The whole game started headless as a player meets it: seeded randomness, a host that answers
// like the desktop program's (interstitials close at once, the store is a sandbox) and records
// every call, and a player who acts only through touches at the buttons' screen positions, tilt,
// the back key, the host's callbacks and the lifecycle hooks.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "desktop/DesktopHost.h"
#include "engine/base/Types.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Offscreen.h"

class BaseLayer;
class GameTiledLayer;
class GameUILayer;
class MenuLayer;
class PlayerNode;
struct SDL_Surface;
namespace engine {
class Node;
namespace ui {
class Button;
}
}  // namespace engine

namespace e2e {

/// The pictures the tests find buttons by.
namespace buttons {
constexpr const char* kBack = "test/ui/btn_back.png";
constexpr const char* kBuy = "test/ui/btn_shop_buy_1.png";
constexpr const char* kBuyCoinsYes = "test/ui/btn_buycoin_yes_1.png";
constexpr const char* kMenu = "test/ui/btn_pause_menu_1.png";
constexpr const char* kNo = "test/ui/no_btn.png";
constexpr const char* kPause = "test/ui/btn_ingame_pause_1.png";
constexpr const char* kPlay = "test/ui/btn_pause_play_1.png";
constexpr const char* kRestart = "test/ui/btn_pause_restart_1.png";
constexpr const char* kSlot = "test/ui/outlinewhite.png";
constexpr const char* kYes = "test/ui/yes_btn.png";
}  // namespace buttons

/// Records every call like the test host and answers purchases like the desktop host with its
/// sandbox store. Interstitials stay up until the test closes them (GameSession::closeInterstitial),
/// so that what lies beneath the waiting popup can be tried.
class AnsweringHost : public harness::RecordingHost {
public:
    AnsweringHost() : _desktop(std::make_unique<DesktopHost>(true)) {}
    void AD_ShowMiddleBanner() override {
        RecordingHost::AD_ShowMiddleBanner();
        _desktop->AD_ShowMiddleBanner();
    }
    void AD_HideMiddleBanner() override {
        RecordingHost::AD_HideMiddleBanner();
        _desktop->AD_HideMiddleBanner();
    }
    void IAP_BuyItem(int index) override {
        RecordingHost::IAP_BuyItem(index);
        _desktop->IAP_BuyItem(index);
    }

private:
    std::unique_ptr<DesktopHost> _desktop;  // answers on the next step of this engine's scheduler
};

/// A picture of the frame as it stands (no game step), drawn by the SDL software renderer or the
/// OpenGL ES 2 renderer; both compare with the same references (the SDL pictures).
class Camera {
public:
    explicit Camera(engine::Size frame, screenshots::Backend backend = screenshots::Backend::SDL);
    ~Camera();
    /// Draws the running scene offscreen and returns the frame (RGBA32, caller frees).
    SDL_Surface* shoot();
    /// Draws the running scene and compares it with tests/e2e/references/<name>.png.
    void expectMatches(const std::string& name);

private:
    screenshots::Backend _backend;
    std::unique_ptr<screenshots::Offscreen> _target;
};

class GameSession {
public:
    static constexpr unsigned kSeed = 20240611;

    explicit GameSession(engine::Size frame = engine::Size(640.f, 960.f));
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// Ends the process and starts the game again on the same data directory.
    void restart();

    // ---- frames ----
    void runFrames(int n);
    /// Steps until pred() holds or maxFrames pass; returns whether it held.
    template <typename Pred>
    bool runUntil(Pred pred, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            runFrames(1);
        }
        return pred();
    }
    /// Frames since the (re)start.
    int frames() const { return _frames; }

    // ---- what is on screen ----
    engine::Scene* scene() const;
    bool inGameScene() const;
    /// The topmost direct child of the running scene tagged type, or null.
    BaseLayer* popup(int type) const;
    /// How many direct children of the running scene carry tag type.
    int popupCount(int type) const;
    MenuLayer* menu() const;
    GameTiledLayer* world() const;
    GameUILayer* hud() const;
    PlayerNode* player() const;
    /// The first enabled button in node's subtree showing picture (and carrying userData when
    /// it is not -1), or null.
    static engine::ui::Button* findButton(engine::Node* node, const std::string& picture, long userData = -1);
    /// That button inside the open popup of type.
    engine::ui::Button* button(int popupType, const std::string& picture, long userData = -1) const;
    /// The text of a number or TTF label.
    static std::string textOf(engine::Node* label);
    /// Whether the world shows the tutorial pictures.
    bool tutorialShowing() const;

    // ---- the player's hands ----
    /// Touches the button where it is drawn and lets a frame pass; false if there is none.
    bool press(engine::ui::Button* button);
    /// press(button(popupType, picture, userData)).
    bool press(int popupType, const std::string& picture, long userData = -1);
    /// Two fingers land on the button where it is drawn (the second a few pixels beside the first)
    /// and lift in turn, then a frame; false if there is none.
    bool pressWithTwoFingers(engine::ui::Button* button);
    /// pressWithTwoFingers(button(popupType, picture, userData)).
    bool pressWithTwoFingers(int popupType, const std::string& picture, long userData = -1);
    /// A touch somewhere over the world (the jump touch), then a frame.
    void touchWorld();
    void backKey();
    /// The host's answer to the interstitial ("nativeRemoveWaitingLayer"), then a frame.
    void closeInterstitial();
    /// The app goes to the background and comes back (no frames in between).
    void backgroundAndReturn();
    /// Waits for popup animations (open or close) to end.
    void settle() { runFrames(24); }
    /// From the start to the title as a player first sees it: the logo, the game scene, the
    /// interstitial closed, the menu settled.
    void reachTitle();
    /// The window takes a new size while the game runs, as the phone's surface does (no frame passes).
    void resizeWindow(int width, int height);

    // ---- playing ----
    /// Logo screen until the game scene is entered; returns the frames it took.
    int waitForGameScene(int maxFrames = 400);
    /// Steers toward the platforms above, touching through the tutorial, until the meter reaches
    /// meters; false if the run ended first or maxFrames passed.
    bool climb(unsigned meters, int maxFrames);
    /// Steers into the widest gap until the continue popup opens; false if it did not.
    bool fallToDeath(int maxFrames);
    /// Places the four fever letters in the player's way, one by one, so it picks them up.
    void feedFeverLetters();

    harness::GameHarness& game() { return *_game; }
    AnsweringHost& host() { return *_host; }
    /// Every effect played so far (paths), in order.
    std::vector<std::string> effectsPlayed() const;
    /// Every music started so far (paths).
    std::vector<std::string> musicPlayed() const;

private:
    void installHost();
    /// One frame of steering toward x (window-independent design pixels).
    void steerToward(float x);
    struct Aim {
        float x = 0.f;
        bool secondJump = false;
    };
    /// Where to steer while climbing, and whether to jump in mid-air now.
    Aim climbAim() const;
    bool userTutorialSeen() const;
    float gapTarget() const;

    engine::Size _frame;
    std::unique_ptr<harness::GameHarness> _game;
    std::unique_ptr<AnsweringHost> _host;
    int _frames = 0;
};

/// The saved keys as they stand in the settings file on disk ("KEY_n" -> text).
std::map<std::string, std::string> savedKeysOnDisk(const std::string& dataDir);

}  // namespace e2e
