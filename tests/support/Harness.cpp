// The headless harness: engine set-up and teardown, frames, injected input, temporary directories.
#include "tests/support/Harness.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace harness {

std::string sourcePath(const std::string& relative) {
    return std::string(ICICLE_SOURCE_DIR) + "/" + relative;
}

std::string assetPath(const std::string& relative) {
    return std::string(ICICLE_ASSET_DIR) + "/" + relative;
}

std::string makeTempDir() {
    // mkdtemp fills in the six X characters in place, so it needs a writable buffer. The pointer
    // it returns points into pattern, hence the copy into a new string. A failure gives null,
    // passed on as an empty path.
    std::string pattern = (std::filesystem::temp_directory_path() / "icicle-test-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

void removeTree(const std::string& path) {
    // The error_code overload reports failure without throwing, which matters because destructors
    // call this function. The empty check covers the path makeTempDir returns when it fails.
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
}

Harness::Harness() : Harness(Options()) {}

Harness::Harness(const Options& options) {
    _dataDir = options.dataDir;
    // Only a directory made here is marked as owned. One passed in through the options outlives
    // the harness, which is how GameHarness can restart on the same saved data.
    if (_dataDir.empty()) {
        _dataDir = makeTempDir();
        _ownsDataDir = true;
    }
    engine::FileUtils::getInstance()->setSearchRoot(ICICLE_ASSET_DIR);
    engine::FileUtils::getInstance()->setWritablePath(_dataDir);
    // The settings singleton outlives a single harness, so an instance left from an earlier one is
    // dropped once the new writable path is set.
    engine::UserDefault::destroyInstance();
    engine::AudioEngine::getInstance()->setBackend(std::make_unique<engine::NullAudioBackend>(true));
    engine::GLView::setDefaultFrameSize(options.frameSize);
    engine::Director* director = engine::Director::getInstance();
    // The director gets a raw pointer, while the harness keeps ownership and deletes the renderer
    // in its destructor.
    _renderer = new engine::NullRenderer();
    director->setRenderer(_renderer);
    if (options.installView)
        director->setOpenGLView(engine::GLView::createWithFrameSize("harness", options.frameSize));
}

Harness::~Harness() {
    // The director holds a pointer to _renderer, so it must go before the renderer is deleted. The
    // calls below clear state held in process-wide singletons, which would otherwise reach the
    // next test.
    engine::Director::destroyInstance();
    delete _renderer;
    engine::AudioEngine::end();
    engine::UserDefault::destroyInstance();
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::getInstance()->clearMissingFiles();
    if (_ownsDataDir) removeTree(_dataDir);
}

engine::Scene* Harness::runEmptyScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    runFrames(1);
    return scene;
}

void Harness::runFrames(int n) {
    for (int i = 0; i < n; ++i) engine::Director::getInstance()->stepFrame();
}

namespace {
// The handler is a member pointer, so down, move and up share one path. It takes parallel arrays,
// here with one finger each; without a view the touch is dropped.
void sendTouch(void (engine::GLView::*handler)(int, const intptr_t*, const float*, const float*),
               const engine::Vec2& point, int id) {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) return;
    intptr_t ids[1] = {id};
    float xs[1] = {point.x};
    // In a frame 960 high, a point at y 100 is sent as 860.
    float ys[1] = {view->getFrameSize().height - point.y};  // the view counts y down from the top
    (view->*handler)(1, ids, xs, ys);
}
}  // namespace

void Harness::touchDown(const engine::Vec2& point, int id) {
    sendTouch(&engine::GLView::handleTouchesBegin, point, id);
}
void Harness::touchMove(const engine::Vec2& point, int id) {
    sendTouch(&engine::GLView::handleTouchesMove, point, id);
}
void Harness::touchUp(const engine::Vec2& point, int id) {
    sendTouch(&engine::GLView::handleTouchesEnd, point, id);
}

// No frame is stepped between down and up, so both arrive before the next runFrames.
void Harness::tap(const engine::Vec2& point, int id) {
    touchDown(point, id);
    touchUp(point, id);
}

engine::Vec2 Harness::screenCentre(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    // The centre is taken in the node's own space, (50, 20) for a 100 by 40 node, and the
    // conversion then applies the transforms of the node and its parents.
    return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
}

void Harness::tapNode(const engine::Node* node) {
    tap(screenCentre(node));
}

void Harness::pressKey(engine::KeyCode code) {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) return;
    view->handleKey(code, true);
    view->handleKey(code, false);
}

void Harness::tilt(double x) {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) return;
    engine::Acceleration a;
    a.x = x;
    view->handleAcceleration(a);
}

engine::NullRenderer& Harness::renderer() {
    return *_renderer;
}

engine::NullAudioBackend& Harness::audio() {
    // The cast is unchecked. It holds because the constructor installed a NullAudioBackend, so a
    // test that sets another backend must not call this.
    return *static_cast<engine::NullAudioBackend*>(engine::AudioEngine::getInstance()->backend());
}

}  // namespace harness
