// The menu popup: mode, lifecycle, the close animation and what follows it.
#include "ui/MenuLayer.h"

#include "app/AppManager.h"
#include "app/GameEvents.h"
#include "app/KZGameEventDispatcher.h"
#include "app/LayerController.h"
#include "app/LayerManager.h"
#include "data/AppData.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "game/GameTypes.h"
#include "platform/platformHelper.h"
#include "ui/PopupParts.h"

#include <cstdint>

namespace {
// Carries the menu popup from opening to closing. The mode stored by setData chooses the screen in
// init, and onEnter pauses the run. The button handlers all go through startClose, which records a
// close type and shrinks the body; when that animation ends, closeActionEnd sends the events for
// that type and removes the popup. Removal leads to onExit, which reads the same close type to
// decide whether the run goes on.
engine::Node* runningScene() {
    return engine::Director::getInstance()->getRunningScene();
}

// With no app data the character is -1, which getCharacterText turns into an empty text, so the
// analytics call still gets a valid string.
const char* chosenCharacterText() {
    AppData* data = AppData::current();
    return MenuLayer::getCharacterText(data ? data->getUserData()->character : -1);
}
}  // namespace

// The number is held in the pointer value and is never dereferenced. It has to be stored before
// init, which picks the screen by it.
void MenuLayer::setData(void* data) {
    menuType = static_cast<int>(reinterpret_cast<intptr_t>(data));
}

bool MenuLayer::init() {
    BaseLayer::init();
    // isTitleScreen ignores the bit of value 4, so modes 0 and 4 both pass while 1 and 3 do not. A
    // mode that is neither title nor result gets the pause screen.
    if (isTitleScreen())
        buildTitle();
    else if (menuType == MENU_RESULT)
        buildResult();
    else
        buildPause();
    return true;
}

void MenuLayer::onEnter() {
    BaseLayer::onEnter();
    // Set in every mode, the title included; onExit clears it only for the closes that lead into a
    // run.
    AppManager::getInstance()->paused = true;
    // Only the first title appears at full size; a title reopened from another menu (4) grows from
    // a tenth like the pause and result screens.
    if (menuType != MENU_TITLE && popupBody) {
        popupBody->setScale(0.1f);
        popupBody->runAction(engine::ScaleTo::create(kAnimationTime, 1.f));
    }
    PopupParts::swallowTouches(this);
    if (isTitleScreen()) {
        platformHelper::GA_TrackScene("MENU_SCENE");
        platformHelper::GA_TrackEvent("MenuView", "open", "", 100);
    } else if (menuType == MENU_RESULT) {
        platformHelper::GA_TrackEvent("ResultView", "open", "", 100);
        AppData* data = AppData::current();
        const unsigned meter = data ? data->getGameData()->travelMeter : 0u;
        platformHelper::GA_TrackEvent("ResultView", "meter", "", static_cast<int>(meter));
    }
}

void MenuLayer::onExit() {
    if (isTitleScreen()) {
        // At process teardown the dispatcher is gone before the scene leaves.
        if (KZGameEventDispatcher* dispatcher = KZGameEventDispatcher::getInstanceIfExists()) {
            dispatcher->removeEventListener(GameEvents::GAME_CHARACTER_UPDATE, this);
            dispatcher->removeEventListener(GameEvents::TOTAL_COIN_UPDATE, this);
        }
    }
    // A close to the title keeps the pause, because the title menu that takes over needs the run
    // held still; clearing it here would let the run move beneath that menu.
    if (closeType == CLOSE_START || closeType == CLOSE_RESUME || closeType == CLOSE_RESTART) {
        if (AppManager* app = AppManager::getInstanceIfExists()) app->paused = false;
    }
    if (menuType == MENU_RESULT) platformHelper::GA_TrackEvent("ResultView", "close", "", 100);
    BaseLayer::onExit();
}

bool MenuLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

void MenuLayer::backButtonEvent() {
    if (!isTitleScreen()) return;
    LayerManager* layers = LayerManager::getInstance();
    if (layers->getPopupLayer(LayerController::LAYER_APP_END_MESSAGE)) return;
    layers->loadPopupLayer(runningScene(), LayerController::LAYER_APP_END_MESSAGE, nullptr);
}

void MenuLayer::playBackSound(engine::ui::Widget::TouchEventType type) {
    if (type == engine::ui::Widget::TouchEventType::BEGAN) PopupParts::playBackSound();
}

// One handler serves the whole press: the sound comes when the touch begins, the close when it
// ends, and other phases do nothing.
void MenuLayer::startClose(engine::ui::Widget::TouchEventType type, int close) {
    playBackSound(type);
    if (type != engine::ui::Widget::TouchEventType::ENDED || !popupBody) return;
    // closeActionEnd comes second in the sequence, so events and removal wait until the body has
    // shrunk for 0.3 seconds. The closing nullptr ends the argument list.
    popupBody->runAction(engine::Sequence::create(
        engine::ScaleTo::create(kAnimationTime, 0.f),
        engine::CallFuncN::create([this](engine::Node* node) { closeActionEnd(node); }), nullptr));
    closeType = close;
}

void MenuLayer::playButtonTouchEvent(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    // The same handler serves two screens: on a title it starts a run, on the pause menu it
    // resumes the one in progress.
    startClose(type, isTitleScreen() ? CLOSE_START : CLOSE_RESUME);
}

void MenuLayer::restartButtonTouchEvent(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    startClose(type, CLOSE_RESTART);
}

void MenuLayer::menuButtonTouchEvent(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    startClose(type, CLOSE_TITLE);
}

void MenuLayer::closeActionEnd(engine::Node*) {
    KZGameEventDispatcher* events = KZGameEventDispatcher::getInstance();
    // CLOSE_RESUME has no case of its own: it needs no event, since removing the popup makes
    // onExit lift the pause.
    switch (closeType) {
        case CLOSE_START:
            platformHelper::GA_TrackEvent("MenuView", "close", "", 100);
            platformHelper::GA_TrackScene("GAME_SCENE");
            platformHelper::GA_TrackEvent("GameEvent", "start", chosenCharacterText(), 100);
            events->dispatchEvent(new KZEvent(GameEvents::GAME_READY, nullptr));
            break;
        case CLOSE_RESTART:
            platformHelper::GA_TrackEvent("GameEvent", "restart", chosenCharacterText(), 100);
            events->dispatchEvent(new KZEvent(GameEvents::GAME_RESTART, nullptr));
            break;
        case CLOSE_TITLE:
            // This menu is on its way out: it gives up its type so that its successor can open.
            setTag(engine::Node::INVALID_TAG);
            // Opened as mode 4 rather than 0, so the new title plays the opening animation.
            LayerManager::getInstance()->loadPopupLayer(
                runningScene(), LayerController::LAYER_MENU,
                reinterpret_cast<void*>(static_cast<intptr_t>(MENU_TITLE_REOPENED)));
            // The null payload stops the HUD from copying the run's numbers; otherwise a later
            // updateLayer could write them over the zeros set by the reset that follows.
            events->dispatchEvent(new KZEvent(GameEvents::GAME_DISPLAY_UPDATE, nullptr));
            events->dispatchEvent(new KZEvent(GameEvents::GAME_DISPLAY_RESET, nullptr));
            events->dispatchEvent(new KZEvent(GameEvents::GAME_ALL_DESTORY, nullptr));
            break;
        default:
            break;
    }
    // Last: this may be the popup's final reference.
    removeFromParentAndCleanup(true);
}

const char* MenuLayer::getCharacterText(int character) {
    return characterDisplayName(character);
}
