// Game-level test fixture: the headless harness plus the application object, started through
// its start-up hook and torn down before the engine, with a host that records what the game
// asks of it. "Restart" tears everything down and starts again on the same data directory.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/PlatformHost.h"
#include "tests/support/Harness.h"

class AppData;
class AppDelegate;
class GameData;
class UserData;
namespace engine {
class Scene;
}

namespace harness {

/// Records every host call as one line, e.g. "GA_TrackEvent AdMob show (null) 100".
class RecordingHost : public PlatformHost {
public:
    void AD_ShowIntersitial() override { record("AD_ShowIntersitial"); }
    void AD_ShowBanner() override { record("AD_ShowBanner"); }
    void AD_HideBanner() override { record("AD_HideBanner"); }
    void AD_GetAdSize() override { record("AD_GetAdSize"); }
    void AD_ShowMiddleBanner() override { record("AD_ShowMiddleBanner"); }
    void AD_HideMiddleBanner() override { record("AD_HideMiddleBanner"); }
    void IAP_BuyItem(int index) override { record("IAP_BuyItem " + std::to_string(index)); }
    void GA_TrackScene(const char* name) override { record(std::string("GA_TrackScene ") + text(name)); }
    void GA_TrackEvent(const char* category, const char* action, const char* label, int value) override {
        record(std::string("GA_TrackEvent ") + text(category) + " " + text(action) + " " + text(label) + " " +
               std::to_string(value));
    }
    void appEnd() override { record("appEnd"); }

    const std::vector<std::string>& calls() const { return _calls; }
    void clear() { _calls.clear(); }
    /// How many recorded calls equal line.
    int count(const std::string& line) const;

private:
    static std::string text(const char* s) { return s ? s : "(null)"; }
    void record(const std::string& line) { _calls.push_back(line); }
    std::vector<std::string> _calls;
};

class GameHarness {
public:
    struct Options {
        engine::Size frameSize{640.f, 960.f};
        bool installView = false;  // true: the harness's view is there before start-up
        bool launch = true;        // false: only the engine; call launch() after seeding the store
    };

    GameHarness();
    explicit GameHarness(const Options& options);
    /// Tears the game down, then the engine, then removes the data directory.
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    /// Creates the application object and runs its start-up hook.
    void launch();
    /// Tears the game down (application object first, then the engine).
    void stop();
    /// stop(), then the engine and the game again on the same data directory.
    void restart();

    Harness& engine() { return *_harness; }
    AppDelegate* app() { return _app; }
    RecordingHost& host() { return _host; }
    const std::string& dataDir() const { return _dataDir; }
    /// Steps n frames.
    void runFrames(int n) { _harness->runFrames(n); }

    AppData* appData() const;
    UserData* userData() const;
    GameData* gameData() const;
    engine::Scene* runningScene() const;

private:
    void bootEngine();

    Options _options;
    std::string _dataDir;
    std::unique_ptr<Harness> _harness;
    AppDelegate* _app = nullptr;
    RecordingHost _host;
};

}  // namespace harness
