// The autopilot playing the real game headless: title menu, the run with its tutorial, the
// climb, the continue question, the result screen and the restart, the same way on every seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "KZEngine/RandomSeed.h"
#include "app/LayerController.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "desktop/DesktopHost.h"
#include "desktop/InputMapper.h"
#include "desktop/TiltInput.h"
#include "desktop/pilot/Autopilot.h"
#include "engine/scene/Scene.h"
#include "game/GameTiledLayer.h"
#include "game/PlayerNode.h"
#include "platform/platformHelper.h"
#include "tests/support/GameHarness.h"

namespace {

using desktop::Autopilot;

constexpr double kFrame = 1.0 / 60.0;

// The game as the desktop program runs it headless, with the desktop host and input and the
// pilot at the controls; the seed is set before the game starts, on a fresh data directory.
class PilotedGame {
public:
    explicit PilotedGame(uint32_t seed, Autopilot::Options options = {}) : pilot(options) {
        kzSeedRandomSources(seed);
        harness::GameHarness::Options o;
        o.launch = false;
        game = std::make_unique<harness::GameHarness>(o);
        host = std::make_unique<DesktopHost>();
        platformHelper::setHost(host.get());
        game->launch();
    }
    ~PilotedGame() {
        game.reset();  // the game first, then the host it talks to
        host.reset();
        kzResetRandomSources();
    }

    // One frame as the desktop's headless loop runs it, then a look at what happened.
    void frame() {
        pilot.update(kFrame, input.tilt());
        input.update(kFrame);
        game->runFrames(1);
        meters.push_back(game->gameData()->travelMeter);
        if (open(LayerController::LAYER_CONTINUE_MESSAGE)) continueSeen = true;
        GameTiledLayer* w = world();
        if (w && w->player && w->player->isDying && !dying) ++deaths;
        dying = w && w->player && w->player->isDying;
    }
    // Runs until done() holds or the frames run out; whether done() came true.
    bool runUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            frame();
            if (done()) return true;
        }
        return false;
    }
    void run(int frames) {
        runUntil([] { return false; }, frames);
    }
    bool open(int type) const {
        engine::Scene* scene = game->runningScene();
        return scene && scene->getChildByTag(type) != nullptr;
    }
    GameTiledLayer* world() const {
        engine::Scene* scene = game->runningScene();
        return scene ? dynamic_cast<GameTiledLayer*>(scene->getChildByTag(LayerController::LAYER_GAME_TILED))
                     : nullptr;
    }
    unsigned bestMeter() const {
        return meters.empty() ? 0u : *std::max_element(meters.begin(), meters.end());
    }
    const Autopilot::Stats& stats() const { return pilot.stats(); }

    std::unique_ptr<DesktopHost> host;
    std::unique_ptr<harness::GameHarness> game;
    desktop::InputMapper input{engine::Size(640, 960)};
    Autopilot pilot;
    std::vector<unsigned> meters;
    bool continueSeen = false;
    bool dying = false;
    int deaths = 0;
};

// Seeds measured on the committed maps: of seeds 1 to 300, seed 16 has the earliest first death
// (58 m).
constexpr uint32_t kEarlyDeathSeed = 16;

TEST(Autopilot, PressesPlayPassesTheTutorialAndClimbs) {
    for (uint32_t seed : {1u, 2u}) {
        SCOPED_TRACE(seed);
        PilotedGame g(seed);
        g.run(3000);
        EXPECT_EQ(g.stats().titlePlays, 1);
        EXPECT_GE(g.stats().runsStarted, 1);
        EXPECT_GE(g.stats().tutorialTaps, 2) << "both tutorial stages are dismissed";
        EXPECT_TRUE(g.game->userData()->tutorial) << "the tutorial is recorded as seen";
        EXPECT_GE(g.stats().secondJumps, 1);
        EXPECT_GE(g.stats().landings, 20);
        EXPECT_GT(g.bestMeter(), 150u);
        EXPECT_EQ(g.deaths, 0);
    }
}

TEST(Autopilot, DeclinesTheContinueAndRestartsFromTheResultScreen) {
    PilotedGame g(kEarlyDeathSeed);
    ASSERT_TRUE(g.runUntil([&] { return g.continueSeen; }, 8000));
    unsigned firstRun = g.bestMeter();
    EXPECT_GT(firstRun, 30u);
    ASSERT_TRUE(g.runUntil([&] { return g.stats().restarts == 1; }, 300));
    EXPECT_EQ(g.stats().continuesDeclined, 1);
    EXPECT_EQ(g.stats().continuesPaid, 0);
    EXPECT_EQ(g.game->userData()->highTravelMeter, firstRun) << "the result screen recorded the run";
    // The restart makes a new run, back on the floor (1 m), that the pilot starts and climbs again.
    std::size_t restartFrame = g.meters.size();
    ASSERT_TRUE(g.runUntil([&] { return g.stats().runsStarted == 2; }, 300));
    EXPECT_EQ(*std::min_element(g.meters.begin() + static_cast<std::ptrdiff_t>(restartFrame), g.meters.end()),
              1u);
    g.run(600);
    EXPECT_GT(g.meters.back(), 30u);
    EXPECT_EQ(g.stats().titlePlays, 1) << "no trip back to the title menu";
}

TEST(Autopilot, PaysForAContinueWhenTheCoinsCoverIt) {
    Autopilot::Options options;
    options.continueWithCoins = true;
    PilotedGame g(kEarlyDeathSeed, options);
    g.game->userData()->setTotalCoin(600);  // enough for the first continue (500), not the second
    ASSERT_TRUE(g.runUntil([&] { return g.continueSeen; }, 8000));
    int coinsBefore = g.game->userData()->totalCoin;
    unsigned meterAtDeath = g.meters.back();
    ASSERT_TRUE(g.runUntil([&] { return !g.open(LayerController::LAYER_CONTINUE_MESSAGE); }, 300));
    EXPECT_EQ(g.stats().continuesPaid, 1);
    EXPECT_EQ(g.game->gameData()->continueCount, 1);
    EXPECT_EQ(g.game->userData()->totalCoin, coinsBefore - 500);
    // The same run goes on from where it was.
    g.run(600);
    EXPECT_GE(g.meters.back(), meterAtDeath);
    EXPECT_EQ(g.stats().restarts, 0);
}

TEST(Autopilot, SameSeedSameRun) {
    // Through the first death, the continue question, the result screen and the restart.
    int restarts = 0;
    auto meters = [&restarts](uint32_t seed) {
        PilotedGame g(seed);
        g.run(6500);
        restarts = g.stats().restarts;
        return g.meters;
    };
    std::vector<unsigned> first = meters(kEarlyDeathSeed);
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(meters(kEarlyDeathSeed), first);
    EXPECT_NE(meters(kEarlyDeathSeed + 1), first) << "the seed decides the run";
}

TEST(Autopilot, StickUndoesTheDeadZone) {
    for (double tilt : {-1.0, -0.5, -0.02, 0.0, 0.3, 1.0}) {
        desktop::TiltInput input;
        input.setStick(Autopilot::stickFor(tilt));
        EXPECT_NEAR(input.target(), tilt, 1e-9) << tilt;
    }
    EXPECT_EQ(Autopilot::stickFor(3.0), 1.0) << "at most 1 g";
}

}  // namespace
