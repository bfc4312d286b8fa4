// The autopilot's eyes and hands: which screen is up, which platform to jump for, where to tilt.
// Everything it decides comes from the frame it sees and its own clock, so a seeded run repeats.
#include "desktop/pilot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/LayerController.h"
#include "app/ResolutionUtil.h"
#include "data/AppData.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "desktop/InputFunnel.h"
#include "engine/core/Director.h"
#include "engine/platform/Device.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ui/Button.h"
#include "game/GameTiledLayer.h"
#include "game/MonsterNode.h"
#include "game/PlayerNode.h"
#include "game/TileNode.h"
#include "ui/AppEndMessageLayer.h"
#include "ui/ContinueMessageLayer.h"
#include "ui/MenuLayer.h"

namespace desktop {

namespace {

// A bounce shows as a sudden rise of about this much.
constexpr float kJumpSpeed = PlayerNode::kJumpSpeed;

const char* const kPlayPicture = "test/ui/btn_pause_play_1.png";
const char* const kRestartPicture = "test/ui/btn_pause_restart_1.png";

// The topmost open popup of the scene (popups are added above everything, in order).
engine::Node* topPopup(engine::Scene* scene, int* type) {
    engine::Node* top = nullptr;
    for (engine::Node* child : scene->getChildren()) {
        int tag = child->getTag();
        if (tag >= LayerController::LAYER_MENU && tag <= LayerController::LAYER_WAITING) {
            top = child;
            *type = tag;
        }
    }
    return top;
}

GameData* gameData() {
    AppData* data = AppData::current();
    return data ? data->gameData : nullptr;
}

UserData* userData() {
    AppData* data = AppData::current();
    return data ? data->userData : nullptr;
}

}  // namespace

double Autopilot::stickFor(double tilt) {
    tilt = std::clamp(tilt, -1.0, 1.0);
    if (std::fabs(tilt) < 1e-3) return 0.0;
    return std::copysign(TiltInput::kStickDeadZone + std::fabs(tilt) * (1.0 - TiltInput::kStickDeadZone),
                         tilt);
}

void Autopilot::update(double dt, TiltInput& tilt) {
    _clock += dt;
    _tappedThisFrame = false;
    _reading = tilt.value();
    _readingDue = tilt.readingDue(dt, engine::Device::getAccelerometerInterval());
    if (_holding && _clock >= _releaseAt) releaseFinger();

    engine::Director* director = engine::Director::getInstanceIfExists();
    engine::Scene* scene = director ? director->getRunningScene() : nullptr;
    int type = -1;
    engine::Node* popup = scene ? topPopup(scene, &type) : nullptr;
    auto* world = scene
                      ? dynamic_cast<GameTiledLayer*>(scene->getChildByTag(LayerController::LAYER_GAME_TILED))
                      : nullptr;

    // A screen is known by its identity and face; one that changes is looked at afresh.
    int face = type;
    if (auto* menu = dynamic_cast<MenuLayer*>(popup)) face = type * 10 + menu->getMenuType();
    if (popup != _screen || face != _screenType) {
        _screen = popup;
        _screenType = face;
        _screenTime = 0.0;
        _screenDone = false;
    } else {
        _screenTime += dt;
    }

    if (popup) {
        steer(0.0);
        playPopup(popup, type);
    } else if (world) {
        playWorld(world, dt);
    } else {
        steer(0.0);
    }
    tilt.setStick(stickFor(_hand));
}

void Autopilot::playPopup(engine::Node* popup, int type) {
    if (_screenDone || _holding || !settledFor(_options.reactionTime)) return;
    auto* layer = dynamic_cast<BaseLayer*>(popup);
    engine::Node* body = layer ? layer->getPopupBody() : nullptr;
    // Buttons are pressed once the popup has finished growing.
    if (body && std::fabs(body->getScale() - 1.f) > 1e-3f) return;

    switch (type) {
        case LayerController::LAYER_WAITING:
            return;  // the host removes it
        case LayerController::LAYER_MENU: {
            auto* menu = dynamic_cast<MenuLayer*>(popup);
            if (!menu || menu->getCloseType() != MenuLayer::CLOSE_NONE) return;
            bool result = menu->getMenuType() == MenuLayer::MENU_RESULT;
            engine::ui::Button* button =
                engine::ui::findButton(body, result ? kRestartPicture : kPlayPicture);
            if (!button) return;
            tapNode(button);
            if (result)
                ++_stats.restarts;
            else if (menu->isTitleScreen())
                ++_stats.titlePlays;
            break;
        }
        case LayerController::LAYER_CONTINUE_MESSAGE: {
            GameData* game = gameData();
            UserData* user = userData();
            bool pay = _options.continueWithCoins && game && user &&
                       user->totalCoin >= ContinueMessageLayer::priceFor(game->continueCount);
            engine::Node* button =
                body ? body->getChildByTag(pay ? ContinueMessageLayer::TAG_YES : ContinueMessageLayer::TAG_NO)
                     : nullptr;
            if (!button) return;
            tapNode(button);
            ++(pay ? _stats.continuesPaid : _stats.continuesDeclined);
            break;
        }
        case LayerController::LAYER_APP_END_MESSAGE:
            // The exit question ignores the back key: answer "no".
            if (engine::Node* no = body ? body->getChildByTag(AppEndMessageLayer::TAG_NO) : nullptr)
                tapNode(no);
            break;
        default:
            pressBack();  // shops and their questions: back out to where the game goes on
            break;
    }
    _screenDone = true;
}

void Autopilot::playWorld(GameTiledLayer* world, double dt) {
    PlayerNode* player = world->player;
    // A new run stands on the floor (a restart's player may reuse the freed one's address).
    bool onFloor = player && player->motionName == "run";
    if (player != _player || (onFloor && !_onFloor)) {
        _player = player;
        _planner.reset();
        _lastVy = player ? player->velocity.y : 0.f;
        _screenTime = 0.0;
    }
    _onFloor = onFloor;
    if (!player) {
        steer(0.0);
        return;
    }
    _stats.bestMeter = std::max(_stats.bestMeter, world->travelMeter);

    const float vy = player->velocity.y;
    // A bounce shows as a sudden rise (gravity has already taken its first bite of the 800 px/s).
    bool bounced = _lastVy < 0.f && vy > _lastVy + kJumpSpeed * 0.5f;
    _lastVy = vy;

    engine::Node* tutorial = world->getNode(WORLD_TUTORIAL);
    // The hand stays in view while the tutorial shows (the other two pictures blink).
    engine::Node* hand = tutorial ? tutorial->getChildByTag(GameTiledLayer::kTutorialHandTag) : nullptr;
    if (hand && hand->isVisible()) {
        steer(0.0);
        if (settledFor(_options.runStartDelay) && !_holding) {
            bool onFloor = player->motionName == "run";
            bool jumps = !onFloor && !player->secondJumpUsed && world->travelMeter > 5;
            tapWorld();
            ++_stats.tutorialTaps;
            if (onFloor) ++_stats.runsStarted;
            if (jumps) ++_stats.secondJumps;
            _screenTime = 0.0;
        }
        return;
    }
    if (player->isDying) {
        steer(0.0);
        return;
    }
    if (player->motionName == "run") {
        // The first jump goes straight up from the floor: from under no monster.
        PilotPlanner::Decision start = _planner.leaveFloor(world, _reading, static_cast<float>(dt));
        steer(start.tilt);
        if (start.secondJump && settledFor(_options.runStartDelay) && !_holding) {
            tapWorld();
            ++_stats.runsStarted;
        }
        return;
    }
    if (bounced && !_tappedThisFrame) ++_stats.landings;

    UserData* user = userData();
    bool mayJump = !player->secondJumpUsed && user && user->tutorial && !_holding;
    PilotPlanner::Decision decision =
        _planner.decide(world, _reading, mayJump, static_cast<float>(dt), _readingDue);
    if (decision.secondJump) {
        tapWorld();
        ++_stats.secondJumps;
    }
    steer(decision.tilt);
}

void Autopilot::tap(const engine::Vec2& viewPoint) {
    if (_holding) releaseFinger();
    _held = viewPoint;
    InputFunnel::touchDown(kTouchId, _held);
    _holding = true;
    _releaseAt = _clock + kTapHold;
    _tappedThisFrame = true;
}

void Autopilot::tapNode(engine::Node* node) {
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    if (!view || !node) return;
    const engine::Size& size = node->getContentSize();
    engine::Vec2 centre = node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    tap(engine::Vec2(centre.x, view->getFrameSize().height - centre.y));  // the view counts y down
}

void Autopilot::tapWorld() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) return;
    // Low in the middle, where a thumb rests and no button is.
    const engine::Size& frame = view->getFrameSize();
    tap(engine::Vec2(frame.width * 0.5f, frame.height * 0.7f));
}

void Autopilot::pressBack() {
    InputFunnel::backKey(true);
    InputFunnel::backKey(false);
}

void Autopilot::releaseFinger() {
    InputFunnel::touchUp(kTouchId, _held);
    _holding = false;
}

}  // namespace desktop
