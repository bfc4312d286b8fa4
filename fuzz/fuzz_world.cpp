// Fuzz target: a chunk map laid into the world of the running game. The game starts once, headless,
// with its real assets and a run begun by a touch on the title's play button. Each input is read as a
// TMX map and checked as the world checks its maps when they load; a map the world would lay is laid
// as the chunk in progress of a freshly restarted run, the character jumps, and the game takes a few
// frames (collisions, camera, more rows from the shipped maps once the fuzzed one runs out, drawing).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "KZEngine/RandomSeed.h"
#include "KZEngine/Tiled/TiledXMLParser.h"
#include "app/AppDelegate.h"
#include "app/AppManager.h"
#include "app/GameEvents.h"
#include "app/KZGameEventDispatcher.h"
#include "app/LayerController.h"
#include "data/UserData.h"
#include "data/UserDefaultManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ui/Button.h"
#include "game/ChunkMapCheck.h"
#include "game/GameTiledLayer.h"
#include "platform/NativeCallbacks.h"

namespace {

constexpr float kWidth = 640.f, kHeight = 960.f;
// Layouts of the fuzzed map per input (ten rows each once the first screen is full).
constexpr int kLayouts = 3;
constexpr int kFrames = 30;

GameTiledLayer* world = nullptr;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_world: %s\n", what);
    std::abort();
}

void frames(int n) {
    for (int i = 0; i < n; ++i) engine::Director::getInstance()->stepFrame();
}

// A touch at a point of the design canvas, as the device delivers it (y counted down from the top).
void tap(const engine::Vec2& at) {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    intptr_t ids[1] = {0};
    float xs[1] = {at.x};
    float ys[1] = {view->getFrameSize().height - at.y};
    view->handleTouchesBegin(1, ids, xs, ys);
    view->handleTouchesEnd(1, ids, xs, ys);
}

engine::Scene* scene() {
    return engine::Director::getInstance()->getRunningScene();
}

// Only the world and the heads-up display stay: a popup a death may have opened goes.
void closePopups() {
    std::vector<engine::Node*> popups;
    for (engine::Node* child : scene()->getChildren())
        if (child->getTag() != LayerController::LAYER_GAME_TILED &&
            child->getTag() != LayerController::LAYER_GAME_UI)
            popups.push_back(child);
    for (engine::Node* popup : popups) popup->removeFromParentAndCleanup(true);
    AppManager::getInstance()->paused = false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);  // every refused map says so in a line
    static char dir[] = "/tmp/fuzz_world-XXXXXX";
    if (!mkdtemp(dir)) fail("no data folder");
    // A campaign starts this program once per job: each removes its own folder as it ends.
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    });
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchRoot(ICICLE_ASSET_DIR);
    files->setWritablePath(dir);
    // A player who has seen the tutorial (the saved keys exist, so the first start converts nothing).
    UserDefaultManager::getInstance()->setIntegerForKey(UserData::KEY_FORMAT, 1);
    UserDefaultManager::getInstance()->setBoolForKey(UserData::KEY_TUTORIAL, true);

    engine::AudioEngine::getInstance()->setBackend(std::make_unique<engine::NullAudioBackend>(true));
    engine::GLView::setDefaultFrameSize(engine::Size(kWidth, kHeight));
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(new engine::NullRenderer());
    director->setOpenGLView(engine::GLView::createWithFrameSize("fuzz_world", engine::Size(kWidth, kHeight)));
    (new AppDelegate())->applicationDidFinishLaunching();
    for (int i = 0; i < 400 && !world; ++i) {
        frames(1);
        if (scene())
            world = dynamic_cast<GameTiledLayer*>(scene()->getChildByTag(LayerController::LAYER_GAME_TILED));
    }
    if (!world) fail("the game scene never came");
    NativeCallbacks::removeWaitingLayer();
    frames(30);
    engine::ui::Button* play = engine::ui::findButton(scene(), "test/ui/btn_pause_play_1.png");
    if (!play) fail("no play button on the title");
    const engine::Size& size = play->getContentSize();
    tap(play->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f)));
    frames(30);
    if (!world->player) fail("the play button started no run");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kzSeedRandomSources(1);
    TiledMapInfo* map =
        TiledMapInfo::createWithXML(std::string(reinterpret_cast<const char*>(data), size), "tiled");
    if (map && chunkMapProblem(*map).empty()) {
        map->retain();  // the frames drain the pool; the world only borrows its maps
        closePopups();
        KZGameEventDispatcher::send(GameEvents::GAME_RESTART);
        world->currentMap = map;
        world->mapStartRow = world->laidRows;
        world->updateMpaObjectInfo();
        for (int i = 0; i < kLayouts && world->currentMap == map; ++i) world->disposeMapHandler(nullptr);
        tap(engine::Vec2(kWidth / 2.f, kHeight * 0.3f));
        // Steps as a headless run takes them, and one drawing of where they led.
        for (int i = 0; i < kFrames; ++i) engine::Director::getInstance()->step();
        engine::Director::getInstance()->drawScene();
        world->destoryAll();  // forgets the fuzzed map before it goes
        map->release();
    }
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
