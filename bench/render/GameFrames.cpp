// Recording runs the game as the desktop program does headless (desktop host, autopilot, fixed
// 1/60 s steps) and draws only the frames it keeps, into a renderer that copies each call.
#include "bench/render/GameFrames.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

#include "KZEngine/RandomSeed.h"
#include "app/AppDelegate.h"
#include "app/LayerController.h"
#include "app/NativeStart.h"
#include "desktop/Autopilot.h"
#include "desktop/InputMapper.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "game/GameTiledLayer.h"
#include "game/PlayerNode.h"
#include "platform/DesktopHost.h"
#include "platform/platformHelper.h"

namespace bench {

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr int kMaxSteps = 60 * 60 * 30;  // half an hour of play at most

class Recorder : public engine::Renderer {
public:
    explicit Recorder(std::set<const engine::Texture2D*>& textures) : _textures(textures) {}
    void beginFrame(const engine::Size&) override { frame.clear(); }
    void drawQuad(const engine::QuadCommand& q) override {
        DrawOp op;
        op.quad = q;
        if (q.texture && _textures.insert(q.texture).second)
            const_cast<engine::Texture2D*>(q.texture)->retain();
        frame.push_back(op);
    }
    void drawTriangles(const engine::Vec2* vertices, const engine::Color4B* colors, int count) override {
        DrawOp op;
        op.kind = DrawOp::TRIANGLES;
        op.vertices.assign(vertices, vertices + count);
        op.colors.assign(colors, colors + count);
        frame.push_back(op);
    }
    void pushClip(const engine::Rect& r) override {
        DrawOp op;
        op.kind = DrawOp::PUSH_CLIP;
        op.clip = r;
        frame.push_back(op);
    }
    void popClip() override {
        DrawOp op;
        op.kind = DrawOp::POP_CLIP;
        frame.push_back(op);
    }
    void endFrame() override {}
    Frame frame;

private:
    std::set<const engine::Texture2D*>& _textures;
};

GameTiledLayer* worldOf(engine::Scene* scene) {
    if (!scene) return nullptr;
    return dynamic_cast<GameTiledLayer*>(scene->getChildByTag(LayerController::LAYER_GAME_TILED));
}

}  // namespace

GameFrames::GameFrames(uint32_t seed, int ordinaryCount, int feverCount) {
    std::set<const engine::Texture2D*> textures;
    char dirTemplate[] = "/tmp/icicle-frames-XXXXXX";
    const std::string dataDir = mkdtemp(dirTemplate);
    engine::setLogSink([](const std::string&) {});
    kzSeedRandomSources(seed);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchRoot(ICICLE_ASSET_DIR);
    files->setWritablePath(dataDir + "/");

    const engine::Size size = frameSize();
    engine::Director* director = engine::Director::getInstance();
    engine::GLView::setDefaultFrameSize(size);
    director->setOpenGLView(engine::GLView::createWithFrameSize("IcicleHopper", size));
    Recorder recorder(textures);
    director->setRenderer(&recorder);
    auto host = std::make_unique<DesktopHost>();
    platformHelper::setHost(host.get());
    desktop::InputMapper input(size);
    desktop::Autopilot pilot;
    AppDelegate* app = nativeStart();
    app->applicationDidFinishLaunching();

    bool everySecond = false;
    for (int step = 0; step < kMaxSteps && !director->isEnded(); ++step) {
        if (static_cast<int>(_ordinary.size()) >= ordinaryCount &&
            static_cast<int>(_fever.size()) >= feverCount)
            break;
        pilot.update(kStep, input.tilt());
        input.update(kStep);
        director->step();
        GameTiledLayer* world = worldOf(director->getRunningScene());
        if (!world || !world->player || world->player->isDying) continue;
        std::vector<Frame>* into = world->player->feverTime != 0.f ? &_fever : &_ordinary;
        const int wanted = into == &_fever ? feverCount : ordinaryCount;
        everySecond = !everySecond;
        if (static_cast<int>(into->size()) >= wanted || (into == &_ordinary && !everySecond)) continue;
        director->drawScene();
        into->push_back(std::move(recorder.frame));
        recorder.frame = Frame();
    }

    delete app;
    platformHelper::setHost(nullptr);
    host.reset();
    director->setRenderer(nullptr);
    engine::Director::destroyInstance();
    engine::AudioEngine::end();
    engine::AutoreleasePool::getInstance()->clear();
    kzResetRandomSources();
    engine::setLogSink({});
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
    _held.assign(textures.begin(), textures.end());
}

GameFrames::~GameFrames() {
    for (const engine::Texture2D* t : _held) const_cast<engine::Texture2D*>(t)->release();
    engine::AutoreleasePool::getInstance()->clear();
}

}  // namespace bench
