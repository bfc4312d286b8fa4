// The headless game session of the end-to-end tests and its autopilot.
#include "tests/e2e/GameSession.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

#include "KZEngine/RandomSeed.h"
#include "app/AppDelegate.h"
#include "app/BaseLayer.h"
#include "app/LayerController.h"
#include "data/UserData.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/TextureCache.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ui/Button.h"
#include "game/GameTiledLayer.h"
#include "game/ItemNode.h"
#include "game/MonsterNode.h"
#include "game/PlayerNode.h"
#include "game/TileNode.h"
#include "platform/NativeCallbacks.h"
#include "platform/platformHelper.h"
#include "tests/support/ReferenceImage.h"
#include "ui/GameScene.h"
#include "ui/GameUILayer.h"
#include "ui/LogoScene.h"
#include "ui/MenuLayer.h"

namespace e2e {

namespace {
// Width of the design space in which the autopilot steers. climbAim and gapTarget keep the
// character's centre between half its width and this value minus half its width.
constexpr float kDesignWidth = 640.f;
// Tilt that moves the character by this many pixels per g of offset from its target.
constexpr float kSteerGain = 1.f / 150.f;
}  // namespace

// ---- camera ----

Camera::Camera(engine::Size frame, screenshots::Backend backend)
    : _backend(backend), _target(screenshots::Offscreen::create(backend, frame)) {}

Camera::~Camera() {
    // Uploads die with the renderer; the textures themselves stay with the cache.
    if (engine::Director* director = engine::Director::getInstanceIfExists()) {
        // The director keeps a plain pointer to its renderer, so it is cleared when it is the one
        // about to die with _target. Another renderer is left in place.
        if (_target && director->getRenderer() == &_target->renderer()) director->setRenderer(nullptr);
    }
}

// Draws the director's scene with this camera's renderer and hands the caller a surface to free.
// Gives null when no offscreen target could be made.
SDL_Surface* Camera::shoot() {
    if (!_target) return nullptr;
    engine::Director* director = engine::Director::getInstance();
    engine::Renderer* before = director->getRenderer();
    director->setRenderer(&_target->renderer());
    director->drawScene();
    // The session's own renderer goes back before the capture, so later game frames do not draw
    // into this camera's target.
    director->setRenderer(before);
    return _target->capture();
}

void Camera::expectMatches(const std::string& name) {
    SDL_Surface* frame = shoot();
    const bool sdl = _backend == screenshots::Backend::SDL;
    screenshots::expectMatchesReference(
        frame, std::string(ICICLE_SOURCE_DIR) + "/tests/e2e/references/" + name + ".png",
        name + "_" + screenshots::nameOf(_backend), screenshots::kMaxDifferingShare, sdl);
    // shoot() passes ownership of the surface on, so it is released here. SDL_FreeSurface ignores
    // the null that shoot() returns without a target.
    SDL_FreeSurface(frame);
}

// ---- session ----

GameSession::GameSession(engine::Size frame) : _frame(frame) {
    // Seeded before the harness exists, so random numbers drawn during set-up and launch repeat
    // from run to run.
    kzSeedRandomSources(kSeed);
    harness::GameHarness::Options options;
    options.frameSize = frame;
    // The launch is held back until installHost() has run; otherwise calls the game makes while
    // starting would miss the host whose counts the tests read.
    options.launch = false;
    _game = std::make_unique<harness::GameHarness>(options);
    installHost();
    _game->launch();
}

// Members are destroyed in reverse order of declaration, which would take _host before _game. The
// explicit resets turn that round, and the random sources are released once the game is gone.
GameSession::~GameSession() {
    _game.reset();  // the game's last analytics still reach the host
    _host.reset();
    kzResetRandomSources();
}

// platformHelper gets a plain pointer while _host keeps ownership, so a newly made host has to be
// registered here each time. Its record of calls begins empty.
void GameSession::installHost() {
    _host = std::make_unique<AnsweringHost>();
    platformHelper::setHost(_host.get());
}

// The second process gets a different seed from the first, but the same one in every test run. The
// host is replaced as well, so a reference taken from host() earlier must not be used after this.
void GameSession::restart() {
    kzSeedRandomSources(kSeed + 1);
    _game->restart();
    installHost();
    _frames = 0;
}

// Advances _frames together with the game. waitForGameScene measures with that counter, so frames
// stepped directly on the harness would be missing from its result.
void GameSession::runFrames(int n) {
    _game->runFrames(n);
    _frames += n;
}

// ---- what is on screen ----

engine::Scene* GameSession::scene() const {
    return _game->runningScene();
}

// The type alone is not enough, since the scene must also be running. With no scene the cast gives
// null and isRunning() is not reached.
bool GameSession::inGameScene() const {
    return dynamic_cast<GameScene*>(scene()) != nullptr && scene()->isRunning();
}

// Walks the children in order and lets the last match win, which yields the topmost of several. A
// child with the right tag that is not a BaseLayer is passed over.
BaseLayer* GameSession::popup(int type) const {
    engine::Scene* s = scene();
    if (!s) return nullptr;
    BaseLayer* found = nullptr;
    for (engine::Node* child : s->getChildren())
        if (child->getTag() == type)
            if (auto* layer = dynamic_cast<BaseLayer*>(child)) found = layer;
    return found;
}

// Counts by tag alone, without the class check of popup(). Tests use it to show that a popup was
// not opened twice, which popup() cannot tell.
int GameSession::popupCount(int type) const {
    int n = 0;
    if (engine::Scene* s = scene())
        for (engine::Node* child : s->getChildren()) n += child->getTag() == type ? 1 : 0;
    return n;
}

// popup() may give null and dynamic_cast passes null through, so menu(), world() and hud() are
// null both when the layer is not open and when it has another class.
MenuLayer* GameSession::menu() const {
    return dynamic_cast<MenuLayer*>(popup(LayerController::LAYER_MENU));
}

GameTiledLayer* GameSession::world() const {
    return dynamic_cast<GameTiledLayer*>(popup(LayerController::LAYER_GAME_TILED));
}

GameUILayer* GameSession::hud() const {
    return dynamic_cast<GameUILayer*>(popup(LayerController::LAYER_GAME_UI));
}

// Null without a world and also when the world holds no character, as after a return to the title.
// The autopilot loops fetch it anew in each round instead of keeping it.
PlayerNode* GameSession::player() const {
    return world() ? world()->player : nullptr;
}

// The user data pointer carries a plain number, such as a character id in the shop, and is
// compared as an integer. A negative userData accepts any button with the picture. A disabled or
// hidden button counts as not found.
engine::ui::Button* GameSession::findButton(engine::Node* node, const std::string& picture, long userData) {
    return engine::ui::findButton(node, [&](const engine::ui::Button& b) {
        return b.isEnabled() && b.isVisible() && b.getCurrentPicture() == picture &&
               (userData < 0 || reinterpret_cast<intptr_t>(b.getUserData()) == userData);
    });
}

engine::ui::Button* GameSession::button(int popupType, const std::string& picture, long userData) const {
    return findButton(popup(popupType), picture, userData);
}

// Returns a marker text for null or another kind of node, so a wrong tag shows up as a readable
// mismatch in the test.
std::string GameSession::textOf(engine::Node* label) {
    if (auto* ttf = dynamic_cast<engine::Label*>(label)) return ttf->getString();
    if (auto* atlas = dynamic_cast<engine::LabelAtlas*>(label)) return atlas->getString();
    return "<not a label>";
}

bool GameSession::tutorialShowing() const {
    GameTiledLayer* w = world();
    if (!w) return false;
    // The hand does not blink.
    engine::Node* hand = w->getNode(WORLD_TUTORIAL)->getChildByTag(GameTiledLayer::kTutorialHandTag);
    return hand && hand->isVisible();
}

// ---- hands ----

bool GameSession::press(engine::ui::Button* b) {
    // Without a button no frame passes, so a failed press leaves the game where it was.
    if (!b) return false;
    _game->engine().tapNode(b);
    runFrames(1);
    return true;
}

bool GameSession::press(int popupType, const std::string& picture, long userData) {
    return press(button(popupType, picture, userData));
}

// Both fingers are down before either lifts, and no frame runs in between. The offset of 4 and 3
// puts them 5 pixels apart, close enough to share a button.
bool GameSession::pressWithTwoFingers(engine::ui::Button* b) {
    if (!b) return false;
    const engine::Vec2 first = harness::Harness::screenCentre(b);
    const engine::Vec2 second = first + engine::Vec2(4.f, -3.f);
    harness::Harness& hands = _game->engine();
    hands.touchDown(first, 1);
    hands.touchDown(second, 2);
    hands.touchUp(first, 1);
    hands.touchUp(second, 2);
    runFrames(1);
    return true;
}

bool GameSession::pressWithTwoFingers(int popupType, const std::string& picture, long userData) {
    return pressWithTwoFingers(button(popupType, picture, userData));
}

void GameSession::touchWorld() {
    // Lower middle of the window: clear of the pause button in the top corner.
    _game->engine().tap(engine::Vec2(_frame.width * 0.5f, _frame.height * 0.3f));
    runFrames(1);
}

void GameSession::backKey() {
    _game->engine().pressKey(engine::KeyCode::KEY_BACK);
    runFrames(1);
}

void GameSession::closeInterstitial() {
    NativeCallbacks::removeWaitingLayer();
    runFrames(1);
}

// The two hooks run back to back, so a caller can check what changed at once and then step a frame
// to see what the game does next.
void GameSession::backgroundAndReturn() {
    _game->app()->applicationDidEnterBackground();
    _game->app()->applicationWillEnterForeground();
}

// ---- playing ----

void GameSession::reachTitle() {
    // Results of the waits are not checked here; if the logo or the game scene fails to come, the
    // caller's own assertions have to show it.
    runUntil([this] { return dynamic_cast<LogoScene*>(scene()) != nullptr; }, 5);
    // These frames already count toward the logo's time, so waitForGameScene has that much less
    // left to wait.
    runFrames(50);
    waitForGameScene();
    // Has to follow the scene change, because the waiting popup lies over the menu of the new
    // scene and keeps touches from it.
    closeInterstitial();
    settle();
}

void GameSession::resizeWindow(int width, int height) {
    // The view takes the new size before the application is told of the change.
    engine::Director::getInstance()->getOpenGLView()->setFrameSize(static_cast<float>(width),
                                                                   static_cast<float>(height));
    engine::Application::getInstance()->applicationScreenSizeChanged(width, height);
}

// Returns 0 when the game scene is already running. A timeout returns maxFrames, which looks the
// same as arriving on the last frame, so check inGameScene() where that matters.
int GameSession::waitForGameScene(int maxFrames) {
    const int start = _frames;
    runUntil([this] { return inGameScene(); }, maxFrames);
    return _frames - start;
}

// Sets the tilt only; the caller steps the frame. The tilt grows with the distance from the
// character's centre: 75 pixels to the right gives 0.5, and from 150 pixels on it is held at 1.
void GameSession::steerToward(float x) {
    PlayerNode* p = player();
    if (!p) return;
    const float centre = p->getPositionX() + p->getContentSize().width * 0.5f;
    double tilt = (x - centre) * kSteerGain;
    tilt = std::max(-1.0, std::min(1.0, tilt));
    _game->engine().tilt(tilt);
}

// Chooses a platform the present flight can reach, swaps it for a higher one if a mid-air jump
// pays, then moves the aim aside from monsters. Needs a player and a world, which climb() checks
// first.
GameSession::Aim GameSession::climbAim() const {
    PlayerNode* p = player();
    GameTiledLayer* w = world();
    const float feet = p->getPositionY();
    const float width = p->getContentSize().width;
    // A falling character counts as having no upward speed. Squaring a negative speed would
    // otherwise promise a rise that does not come.
    const float vy = std::max(0.f, p->velocity.y);
    // Height gained under constant gravity is v * v / (2 * g). At zero speed the apex is the feet
    // themselves.
    const float apex = feet + vy * vy / (2.f * PlayerNode::kGravity);
    const float jumpRise = PlayerNode::kJumpSpeed * PlayerNode::kJumpSpeed / (2.f * PlayerNode::kGravity);
    const float centre = p->getPositionX() + width * 0.5f;
    // The highest platform below a height the character can still come down on without a
    // monster on it, nearest first among equals.
    auto best = [&](float reach, float& bestTop) {
        // If no platform qualifies, the aim stays at the character's own centre and bestTop stays
        // far below any real height.
        float bestX = centre;
        bestTop = -1e9f;
        for (TileNode* tile : w->tiles) {
            const engine::Rect box = tile->getBoundingBox();
            const float top = box.getMaxY();
            // Keeps tops from 600 below the feet up to 20 below the reach. With feet at 1000 and a
            // reach of 1200 that is 400 to 1180.
            if (top > reach - 20.f || top < feet - 600.f) continue;
            bool guarded = false;
            for (MonsterNode* m : w->monsters) guarded = guarded || (!m->isKilled && m->platform == tile);
            if (guarded) continue;
            const float x = box.getMidX();
            // Tops within 1 pixel count as equally high, so 500.0 and 500.6 are decided by
            // sideways distance and not by the tiny difference.
            if (top > bestTop + 1.f ||
                (std::fabs(top - bestTop) <= 1.f && std::fabs(x - centre) < std::fabs(bestX - centre))) {
                bestTop = top;
                bestX = x;
            }
        }
        return bestX;
    };
    Aim aim;
    float top = 0.f;
    aim.x = best(apex, top);
    // Near the top of a bounce, the mid-air jump when it reaches a clearly higher platform.
    if (!p->secondJumpUsed && p->velocity.y < 60.f && userTutorialSeen()) {
        float higher = 0.f;
        const float x = best(feet + jumpRise, higher);
        // The jump can be used once, so it must gain more than 60 pixels: with a top of 500 the
        // other has to lie above 560. If nothing was in reach before, any platform found here
        // qualifies.
        if (higher > top + 60.f) {
            aim.x = x;
            aim.secondJump = true;
        }
    }
    // A monster in the way up pushes the aim aside: touching one from below is deadly.
    const float lookUp = std::max(apex, feet + jumpRise) + p->getContentSize().height + 60.f;
    const float half = width * 0.5f;
    // Monsters are taken in list order, each judged against the aim the one before it left.
    for (MonsterNode* m : w->monsters) {
        if (m->isKilled) continue;
        const engine::Rect box = m->getBoundingBox();
        if (box.getMaxY() < feet - 10.f || box.getMinY() > lookUp) continue;
        // Half of both widths plus 50 to spare. A monster 80 wide at 320 and a character 60 wide
        // give 120, so the free columns are 200 and 440; an aim of 300 moves to 200, the nearer.
        const float clear = box.size.width * 0.5f + half + 50.f;
        if (std::fabs(aim.x - box.getMidX()) >= clear) continue;
        const float left = box.getMidX() - clear, right = box.getMidX() + clear;
        // A side counts only if the whole character stays on the screen there. With the same sizes
        // and a monster at 100, left would be -20, so the aim goes right to 220.
        const bool leftFits = left >= half, rightFits = right <= kDesignWidth - half;
        if (leftFits && (!rightFits || std::fabs(aim.x - left) <= std::fabs(aim.x - right)))
            aim.x = left;
        else
            aim.x = right;
    }
    return aim;
}

// Missing user data counts as not seen, which holds back the mid-air jump in climbAim.
bool GameSession::userTutorialSeen() const {
    UserData* user = _game->userData();
    return user && user->tutorial;
}

float GameSession::gapTarget() const {
    PlayerNode* p = player();
    const float feet = p->getPositionY();
    const float width = p->getContentSize().width;
    const float half = width * 0.5f;
    const float vy = p->velocity.y;
    // While the character still rises, the fall begins at the apex, so platforms between the feet
    // and the apex are obstacles too.
    const float apex = vy > 0.f ? feet + vy * vy / (2.f * PlayerNode::kGravity) : feet;
    const float centre = p->getPositionX() + half;
    // Platforms the next stretch of the fall would meet.
    std::vector<engine::Rect> below;
    for (TileNode* tile : world()->tiles) {
        const engine::Rect box = tile->getBoundingBox();
        // Judged by the top edge. With feet at 1000 and no upward speed this takes tops from 700
        // to 1004.
        if (box.getMaxY() <= apex + 4.f && box.getMaxY() >= std::min(feet, apex) - 300.f)
            below.push_back(box);
    }
    auto clear = [&](float x) {
        for (const engine::Rect& box : below)
            if (x + half + 6.f > box.getMinX() && x - half - 6.f < box.getMaxX()) return false;
        return true;
    };
    // The nearest column clear of all of them; the nearest gap edge otherwise.
    std::vector<float> candidates{centre};
    for (const engine::Rect& box : below) {
        // Ten pixels beside the edge against the 6 that clear() asks for, so a candidate always
        // passes its own platform. For one from 200 to 300 and a half width of 30 they are 160 and
        // 340.
        candidates.push_back(box.getMinX() - half - 10.f);
        candidates.push_back(box.getMaxX() + half + 10.f);
    }
    // Starting from the centre means that the character falls straight on when no candidate is
    // both clear and on the screen.
    float best = centre, bestDistance = 1e9f;
    for (float x : candidates) {
        if (x < half || x > kDesignWidth - half || !clear(x)) continue;
        if (std::fabs(x - centre) < bestDistance) {
            bestDistance = std::fabs(x - centre);
            best = x;
        }
    }
    return best;
}

bool GameSession::climb(unsigned meters, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        PlayerNode* p = player();
        // The run is over once the character is gone or dying or the question is up. This check
        // also guards the lines below, since a player implies a world.
        if (!p || p->isDying || popup(LayerController::LAYER_CONTINUE_MESSAGE)) return false;
        if (world()->travelMeter >= meters) return true;
        // The tutorial waits for a touch, so it is answered before any steering. touchWorld()
        // steps its own frame.
        if (tutorialShowing()) {
            touchWorld();
            continue;
        }
        const Aim aim = climbAim();
        steerToward(aim.x);
        if (aim.secondJump)
            touchWorld();
        else
            runFrames(1);
    }
    return false;
}

bool GameSession::fallToDeath(int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        // Checked first, so a popup that is already open counts as success without a further
        // frame.
        if (popup(LayerController::LAYER_CONTINUE_MESSAGE)) return true;
        PlayerNode* p = player();
        if (p && !p->isDying && tutorialShowing()) {
            touchWorld();
            continue;
        }
        // gapTarget() reads the character without a check, so it is called only while there is a
        // living one. During the death itself the frames just run on.
        if (p && !p->isDying) steerToward(gapTarget());
        runFrames(1);
    }
    // The last frame of the loop may have opened the popup, so it is looked for once more.
    return popup(LayerController::LAYER_CONTINUE_MESSAGE) != nullptr;
}

void GameSession::feedFeverLetters() {
    // Relies on the letter types being consecutive numbers from ITEM_LETTER_V to ITEM_LETTER_T.
    for (int type = ITEM_LETTER_V; type <= ITEM_LETTER_T; ++type) {
        PlayerNode* p = player();
        GameTiledLayer* w = world();
        if (!p || !w) return;
        // A letter lying a little above the character's head, where the next frames carry it.
        auto* letter = new ItemNode();
        letter->node();
        letter->autorelease();
        letter->setContentSize(engine::Size(40.f, 40.f));
        letter->setPosition(p->getPositionX() + p->getContentSize().width * 0.5f - 20.f,
                            p->getPositionY() + p->getContentSize().height * 0.5f);
        // The letter goes into the scene tree and into the world's item list, as the two are kept
        // separately.
        w->getNode(WORLD_ITEM)->addChild(letter);
        letter->setItemType(type);
        w->items.push_back(letter);
        // Waits for one pick-up before placing the next letter. After 30 frames without it the
        // loop goes on silently, so the caller has to check the outcome.
        runUntil([letter] { return letter->isCollected; }, 30);
    }
}

std::vector<std::string> GameSession::effectsPlayed() const {
    std::vector<std::string> played;
    // Preloads are listed along with plays, so a path in the result does not by itself show that
    // the effect was heard. musicPlayed() works the same way.
    for (const engine::AudioCall& call : _game->engine().audio().calls())
        if (call.op == "playEffect" || call.op == "preloadEffect") played.push_back(call.path);
    return played;
}

std::vector<std::string> GameSession::musicPlayed() const {
    std::vector<std::string> played;
    for (const engine::AudioCall& call : _game->engine().audio().calls())
        if (call.op == "playMusic" || call.op == "preloadMusic") played.push_back(call.path);
    return played;
}

// Reads the file itself and not the settings in memory, so it shows what was really written. A
// missing file gives an empty map, and of a repeated key the last value stays.
std::map<std::string, std::string> savedKeysOnDisk(const std::string& dataDir) {
    std::map<std::string, std::string> keys;
    std::ifstream in(dataDir + "/UserDefault.xml");
    std::stringstream text;
    text << in.rdbuf();
    // The regex iterators point into this string, so it needs a name and must outlive the loop.
    const std::string content = text.str();
    static const std::regex entry("<entry key=\"([^\"]*)\" value=\"([^\"]*)\"/>");
    for (auto it = std::sregex_iterator(content.begin(), content.end(), entry); it != std::sregex_iterator();
         ++it)
        keys[(*it)[1]] = (*it)[2];
    return keys;
}

}  // namespace e2e
