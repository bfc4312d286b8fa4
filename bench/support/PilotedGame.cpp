// PilotedGame: the desktop headless loop, step by step, with the autopilot.
#include "bench/support/PilotedGame.h"

#include <cstdlib>
#include <filesystem>

#include "KZEngine/RandomSeed.h"
#include "app/AppDelegate.h"
#include "app/LayerController.h"
#include "app/NativeStart.h"
#include "desktop/DesktopHost.h"
#include "desktop/InputMapper.h"
#include "desktop/pilot/Autopilot.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"
#include "game/GameTiledLayer.h"
#include "game/PlayerNode.h"
#include "platform/platformHelper.h"

namespace bench {

namespace {
// Seconds the pilot and the input mapper are told have passed per step, so 60 steps make one
// second; the director's step() is passed no time.
constexpr double kStep = 1.0 / 60.0;
}

// Sets up process-wide singletons that the destructor tears down, so one game must be gone before
// the next is built.
PilotedGame::PilotedGame(uint32_t seed, engine::Renderer* renderer) {
    // A writable array, since mkdtemp replaces the X's in place.
    char dirTemplate[] = "/tmp/icicle-bench-game-XXXXXX";
    _dataDir = mkdtemp(dirTemplate);
    engine::setLogSink([](const std::string&) {});
    // Seeded before the app is created, so random draws made during launch follow the seed too.
    kzSeedRandomSources(seed);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchRoot(ICICLE_ASSET_DIR);
    files->setWritablePath(_dataDir + "/");
    engine::Director* director = engine::Director::getInstance();
    engine::GLView::setDefaultFrameSize(frameSize());
    director->setOpenGLView(engine::GLView::createWithFrameSize("IcicleHopper", frameSize()));
    director->setRenderer(renderer);
    _host = std::make_unique<DesktopHost>();
    platformHelper::setHost(_host.get());
    _input = std::make_unique<desktop::InputMapper>(frameSize());
    _pilot = std::make_unique<desktop::Autopilot>();
    _app = nativeStart();
    _app->applicationDidFinishLaunching();
}

PilotedGame::~PilotedGame() {
    // Deleted while the host, director and renderer are still in place.
    delete _app;  // the game's own teardown, then the engine's, as the desktop program does
    // Unregistered before the host is freed, so the helper is not left with a dangling pointer.
    platformHelper::setHost(nullptr);
    _host.reset();
    engine::Director::getInstance()->setRenderer(nullptr);
    engine::Director::destroyInstance();
    engine::AudioEngine::end();
    engine::AutoreleasePool::getInstance()->clear();
    kzResetRandomSources();
    engine::setLogSink({});
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_dataDir, ignored);
}

void PilotedGame::act() {
    // The pilot gets the tilt as it stood before this step's input update.
    _pilot->update(kStep, _input->tilt());
    _input->update(kStep);
}

// The end is checked before stepping, so the step that ends the game still returns true.
bool PilotedGame::advance() {
    engine::Director* director = engine::Director::getInstance();
    if (director->isEnded()) return false;
    director->step();
    return true;
}

void PilotedGame::drawScene() {
    engine::Director::getInstance()->drawScene();
}

// Looked up afresh on each call; null without a running scene, a child with that tag, or the right
// type.
GameTiledLayer* PilotedGame::world() const {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    return dynamic_cast<GameTiledLayer*>(scene->getChildByTag(LayerController::LAYER_GAME_TILED));
}

// True guarantees that world() and its player are not null, so callers may then dereference both.
bool PilotedGame::playing() const {
    GameTiledLayer* w = world();
    return w && w->player && !w->player->isDying;
}

}  // namespace bench
