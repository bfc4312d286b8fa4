// Start-up, lifecycle and teardown of the game.
#include "app/AppDelegate.h"

#include "KZEngine/ResourceManager.h"
#include "KZEngine/SoundManager.h"
#include "KZEngine/Tiled/TiledManager.h"
#include "app/AppManager.h"
#include "app/KZGameEventDispatcher.h"
#include "app/LayerController.h"
#include "app/LayerManager.h"
#include "app/ResolutionUtil.h"
#include "app/SceneController.h"
#include "app/SceneManager.h"
#include "data/AppData.h"
#include "data/UserData.h"
#include "data/UserDefaultManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/Device.h"
#include "engine/platform/GLView.h"

#include <cstdint>

// Brings the game from platform launch to its logo scene, then pauses, resumes and finally
// dismantles it. Launch works in stages: the view and resolution come first, then the saved state,
// then the controllers and application data, and the scene request comes last because it relies on
// all of them. The background and foreground hooks act on the same director and music in matching
// pairs. Destruction goes through the static teardown, which may already have run by then.
AppDelegate::~AppDelegate() {
    teardown();
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    // A view must exist from here on, because the frame size is read through it below without a
    // null check.
    if (!director->getOpenGLView()) director->setOpenGLView(engine::GLView::create(VIEW_NAME));
    director->setProjection(engine::Director::Projection::_2D);
    ResolutionUtil::setDefinition(DESIGN_WIDTH, DESIGN_HEIGHT);
    director->setDisplayStats(false);
    // Both intervals are in seconds: a frame about every 16.7 ms and an accelerometer sample about
    // every 33.3 ms, so roughly one sample for two frames.
    director->setAnimationInterval(1.0 / 60.0);
    engine::Device::setAccelerometerInterval(1.0f / 30.0f);

    engine::Size frame = director->getOpenGLView()->getFrameSize();
    engine::Size visible = director->getVisibleSize();
    engine::log("@@@@@--@@@@ frameSize w : %f, h : %f", static_cast<double>(frame.width),
                static_cast<double>(frame.height));
    engine::log("@@@@@--@@@@ viewSize w : %f ,h : %f", static_cast<double>(visible.width),
                static_cast<double>(visible.height));

    // A stored format of 0 selects first-start initialisation; any other value leaves the saved
    // state alone. This comes before the controllers, data and first scene are created.
    if (UserDefaultManager::getInstance()->getIntegerForKey(UserData::KEY_FORMAT) == 0)
        UserData::initializeFirstStart();

    SceneManager::getInstance()->setSceneController(new SceneController());
    LayerManager::getInstance()->setLayerController(new LayerController());

    AppData* data = new AppData();
    data->init();
    // AppManager owns the object from this call on, so it must not be deleted here.
    AppManager::getInstance()->setAppData(data);

    // The cast to void* picks the loadScene overload that takes an id and a payload, not the one
    // taking a ready BaseScene. Going through intptr_t widens the id to pointer size first.
    AppManager::getInstance()->loadScene(
        SceneController::SCENE_LOGO,
        reinterpret_cast<void*>(static_cast<intptr_t>(SceneController::SCENE_LOGO)));
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director* director = engine::Director::getInstance();
    director->stopAnimation();
    SoundManager::getInstance()->pauseBackgroundMusic();
    director->pause();
    // Asking for an existing instance avoids creating a scene manager just to read its scene id.
    // The flag is set for the game scene only, and returning to the foreground does not clear it
    // here.
    SceneManager* scenes = SceneManager::getInstanceIfExists();
    if (scenes && scenes->getCurrentSceneId() == SceneController::SCENE_GAME)
        AppManager::getInstance()->resumePending = true;
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director* director = engine::Director::getInstance();
    director->startAnimation();
    SoundManager::getInstance()->resumeBackgroundMusic();
    director->resume();
}

void AppDelegate::applicationScreenSizeChanged(int, int) {
    ResolutionUtil::resetFrame();
}

void AppDelegate::teardown() {
    TiledManager::destroyInstance();
    SceneManager::destroyInstance();
    AppManager::destroyInstance();
    LayerManager::destroyInstance();
    // Resources, the event dispatcher and sound go after the scene, data and layer managers, so
    // those can still reach them while being destroyed.
    ResourceManager::destroyInstance();
    KZGameEventDispatcher::destroyInstance();
    SoundManager::destroyInstance();
    UserDefaultManager::destroyInstance();
    // Comes last, so that whatever SoundManager does while being destroyed still finds the audio
    // engine running.
    engine::AudioEngine::end();
}
