// Test-only exports of the web tests' build of the page: what the game shows (which scene, which
// popup, where a button is), read the way a player reads the screen, so the tests know where to touch.
// The tests press nothing through here: every touch is a real one at the position read.
#include <emscripten/emscripten.h>
#include <emscripten/heap.h>

#include <GLES2/gl2.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "app/AppManager.h"
#include "data/AppData.h"
#include "data/UserData.h"
#include "desktop/pilot/StateDigest.h"
#include "engine/core/Director.h"
#include "engine/platform/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/ui/Button.h"
#include "engine/scene/ui/Widget.h"
#include "game/GameTiledLayer.h"
#include "game/PlayerNode.h"
#include "ui/GameScene.h"
#include "ui/LogoScene.h"

namespace {

// The topmost direct child of the running scene tagged type (popups and the game's own layers).
engine::Node* sceneChild(int type) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    engine::Node* found = nullptr;
    for (engine::Node* child : scene->getChildren())
        if (child->getTag() == type) found = child;
    return found;
}

// The first visible widget under node that shows picture: an enabled button by its current look (and
// its user data, unless any is -1), any other widget (a check box) by a sprite of that picture in it.
engine::Node* widgetShowing(engine::Node* node, const std::string& picture, long userData) {
    if (!node || !node->isVisible()) return nullptr;
    for (engine::Node* child : node->getChildren()) {
        if (!child->isVisible()) continue;
        if (auto* button = dynamic_cast<engine::ui::Button*>(child)) {
            if (button->isEnabled() && button->getCurrentPicture() == picture &&
                (userData < 0 || reinterpret_cast<intptr_t>(button->getUserData()) == userData))
                return button;
        } else if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) {
            if (sprite->getTexture() && sprite->getTexture()->getPath().find(picture) != std::string::npos &&
                dynamic_cast<engine::ui::Widget*>(node))
                return node;
        }
        if (engine::Node* inner = widgetShowing(child, picture, userData)) return inner;
    }
    return nullptr;
}

// Counts what the scene graph draws, drawing it through the page's renderer all the same.
class CountingRenderer : public engine::Renderer {
public:
    explicit CountingRenderer(engine::Renderer& inner) : _inner(inner) {}
    void beginFrame(const engine::Size& size) override {
        ops = 0;
        _inner.beginFrame(size);
    }
    void drawQuad(const engine::QuadCommand& quad) override {
        ++ops;
        _inner.drawQuad(quad);
    }
    void drawTriangles(const engine::Vec2* vertices, const engine::Color4B* colors, int count) override {
        ++ops;
        _inner.drawTriangles(vertices, colors, count);
    }
    void pushClip(const engine::Rect& rect) override {
        ++ops;
        _inner.pushClip(rect);
    }
    void popClip() override {
        ++ops;
        _inner.popClip();
    }
    void endFrame() override { _inner.endFrame(); }
    int ops = 0;

private:
    engine::Renderer& _inner;
};

UserData* userData() {
    auto* data = static_cast<AppData*>(AppManager::getInstance()->getAppData());
    return data ? data->getUserData() : nullptr;
}

}  // namespace

extern "C" {

/// The running scene: 1 the logo scene, 2 the game scene once entered, 0 none yet.
EMSCRIPTEN_KEEPALIVE int icicle_probe_scene() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (dynamic_cast<LogoScene*>(scene)) return 1;
    return dynamic_cast<GameScene*>(scene) && scene->isRunning() ? 2 : 0;
}

/// Whether the scene has a child of that type (a popup, or one of the game's layers).
EMSCRIPTEN_KEEPALIVE int icicle_probe_shown(int type) {
    return sceneChild(type) ? 1 : 0;
}

/// Where a player sees the widget showing picture inside the scene's child of that type: "x y", its
/// centre in frame pixels from the top left; "" when it is not on screen.
EMSCRIPTEN_KEEPALIVE const char* icicle_probe_widget(int type, const char* picture, int userData) {
    static char text[64];
    text[0] = '\0';
    engine::Node* widget = widgetShowing(sceneChild(type), picture ? picture : "", userData);
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!widget || !view) return text;
    const engine::Size& size = widget->getContentSize();
    engine::Vec2 centre = widget->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    std::snprintf(text, sizeof text, "%.1f %.1f", static_cast<double>(centre.x),
                  static_cast<double>(view->getFrameSize().height - centre.y));
    return text;
}

/// The run as the screen shows it: -1 no character, 0 climbing, 1 dying, 2 in fever, 3 the tutorial
/// waits for a touch.
EMSCRIPTEN_KEEPALIVE int icicle_probe_player() {
    auto* world = dynamic_cast<GameTiledLayer*>(sceneChild(1));
    PlayerNode* p = world ? world->player : nullptr;
    if (!p) return -1;
    if (p->isDying) return 1;
    if (p->feverTime > 0.f) return 2;
    engine::Node* hand = world->getNode(WORLD_TUTORIAL)->getChildByTag(GameTiledLayer::kTutorialHandTag);
    return hand && hand->isVisible() ? 3 : 0;
}

/// The character's speed across the screen (pixels per second; it follows the tilt).
EMSCRIPTEN_KEEPALIVE double icicle_probe_player_vx() {
    auto* world = dynamic_cast<GameTiledLayer*>(sceneChild(1));
    return world && world->player ? world->player->velocity.x : 0.0;
}

/// The coins the player has, as saved; -1 before the game has its data.
EMSCRIPTEN_KEEPALIVE int icicle_probe_coins() {
    UserData* user = userData();
    return user ? user->totalCoin : -1;
}

/// The frame's size in pixels, "width height".
EMSCRIPTEN_KEEPALIVE const char* icicle_probe_frame() {
    static char text[32];
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const engine::Size size = view ? view->getFrameSize() : engine::Size();
    std::snprintf(text, sizeof text, "%.0f %.0f", static_cast<double>(size.width),
                  static_cast<double>(size.height));
    return text;
}

/// The desktop's digest of where the run stands (the same run prints the same digest there).
EMSCRIPTEN_KEEPALIVE const char* icicle_probe_digest() {
    static char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(desktop::stateDigest()));
    return text;
}

/// Steps the game has taken.
EMSCRIPTEN_KEEPALIVE unsigned icicle_probe_steps() {
    return engine::Director::getInstance()->getTotalFrames();
}

/// The memory the page's module uses: "heap in use, heap reserved" in bytes.
EMSCRIPTEN_KEEPALIVE const char* icicle_probe_memory() {
    static char text[48];
    const struct mallinfo info = mallinfo();
    std::snprintf(text, sizeof text, "%zu %zu", static_cast<size_t>(info.uordblks),
                  emscripten_get_heap_size());
    return text;
}

/// Benchmarks only: the browser's frames take no more steps; icicle_probe_step takes them instead.
EMSCRIPTEN_KEEPALIVE void icicle_probe_hold() {
    engine::Director::getInstance()->stopAnimation();
}

/// Benchmarks only: steps at once (the host's hooks, the autopilot's included, run in each) until the
/// game has taken target steps; the steps taken so far.
EMSCRIPTEN_KEEPALIVE unsigned icicle_probe_step_to(unsigned target) {
    engine::Director* director = engine::Director::getInstance();
    while (director->getTotalFrames() < target && director->step()) {
    }
    return director->getTotalFrames();
}

/// Benchmarks only: the draw operations of the running scene drawn now, when a run is in fever (the
/// benchmarks' busiest frames); -1 otherwise.
EMSCRIPTEN_KEEPALIVE int icicle_probe_fever_ops() {
    auto* world = dynamic_cast<GameTiledLayer*>(sceneChild(1));
    PlayerNode* p = world ? world->player : nullptr;
    if (!p || p->isDying || p->feverTime == 0.f) return -1;
    engine::Director* director = engine::Director::getInstance();
    engine::Renderer* page = director->getRenderer();
    CountingRenderer counting(*page);
    director->setRenderer(&counting);
    director->drawScene();
    director->setRenderer(page);
    return counting.ops;
}

/// Draws the running scene n times, each waited for, and returns the milliseconds they took. A pixel
/// is read back after each: WebGL's glFinish does not wait for the drawing, a read has to.
EMSCRIPTEN_KEEPALIVE double icicle_probe_time_draws(int n) {
    engine::Director* director = engine::Director::getInstance();
    unsigned char pixel[4];
    director->drawScene();
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) {
        director->drawScene();
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // extern "C"
