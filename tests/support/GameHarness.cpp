// The game fixture: start-up, teardown and restart of the application on one data directory.
#include "tests/support/GameHarness.h"

#include "app/AppDelegate.h"
#include "app/KZGameEventDispatcher.h"
#include "app/ResolutionUtil.h"
#include "data/AppData.h"
#include "engine/core/Director.h"
#include "platform/platformHelper.h"

namespace harness {

int RecordingHost::count(const std::string& line) const {
    int n = 0;
    for (const std::string& call : _calls) n += call == line ? 1 : 0;
    return n;
}

GameHarness::GameHarness() : GameHarness(Options()) {}

GameHarness::GameHarness(const Options& options) : _options(options), _dataDir(makeTempDir()) {
    bootEngine();
    if (_options.launch) launch();
}

GameHarness::~GameHarness() {
    stop();
    removeTree(_dataDir);
}

void GameHarness::bootEngine() {
    Harness::Options engineOptions;
    engineOptions.frameSize = _options.frameSize;
    engineOptions.installView = _options.installView;
    engineOptions.dataDir = _dataDir;
    _harness = std::make_unique<Harness>(engineOptions);
    // A fresh process starts with no banner and no layout.
    ResolutionUtil::reset();
    platformHelper::setHost(&_host);
}

void GameHarness::launch() {
    if (_app) return;
    _app = new AppDelegate();
    _app->applicationDidFinishLaunching();
}

void GameHarness::stop() {
    delete _app;
    _app = nullptr;
    _harness.reset();
    // Screens leaving with the director may have looked the dispatcher up again after teardown;
    // whatever came back holds no live registration.
    KZGameEventDispatcher::destroyInstance();
    platformHelper::setHost(nullptr);
}

void GameHarness::restart() {
    stop();
    bootEngine();
    launch();
}

AppData* GameHarness::appData() const {
    return AppData::current();
}

UserData* GameHarness::userData() const {
    return appData() ? appData()->userData : nullptr;
}

GameData* GameHarness::gameData() const {
    return appData() ? appData()->gameData : nullptr;
}

engine::Scene* GameHarness::runningScene() const {
    return engine::Director::getInstance()->getRunningScene();
}

}  // namespace harness
