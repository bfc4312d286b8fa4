// The busiest frame the game draws (a fever screen: background, ~120 coins, 25 platforms, HUD labels)
// on the offscreen software target, against the same textured quads drawn with plain SDL_RenderCopy.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Director.h"
#include "engine/platform/GLView.h"
#include "engine/render/Texture2D.h"
#include "engine/render/sdl/SdlOffscreenTarget.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float kW = 640.f, kH = 960.f;
const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

engine::Texture2D* picture(int w, int h, Uint8 r, Uint8 g, Uint8 b, bool round) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
            bool inside = !round || dx * dx + dy * dy < 0.25f;
            row[x] = SDL_MapRGBA(s->format, r, static_cast<Uint8>(g + (y * 40) / h), b, inside ? 255 : 0);
        }
    }
    engine::Texture2D* t = engine::Texture2D::createWithSurface(s, "bench");
    t->retain();
    return t;
}

// Records the quads of one frame so the baseline draws exactly the same ones.
class Recorder : public engine::Renderer {
public:
    void beginFrame(const engine::Size&) override { quads.clear(); }
    void drawQuad(const engine::QuadCommand& q) override { quads.push_back(q); }
    void drawTriangles(const engine::Vec2*, const engine::Color4B*, int) override {}
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}
    void endFrame() override {}
    std::vector<engine::QuadCommand> quads;
};

struct Baseline {
    struct Copy {
        SDL_Texture* texture;
        SDL_Rect src;
        SDL_FRect dst;
        engine::Color4B color;
    };
    std::unique_ptr<engine::SdlOffscreenTarget> target;
    std::map<const engine::Texture2D*, SDL_Texture*> textures;
    std::vector<Copy> copies;

    explicit Baseline(const std::vector<engine::QuadCommand>& quads) {
        target = engine::SdlOffscreenTarget::create(engine::Size(kW, kH));
        SDL_Renderer* sdl = target->renderer().sdl();
        for (const engine::QuadCommand& q : quads) {
            if (!q.texture) continue;
            SDL_Texture*& t = textures[q.texture];
            if (!t) {
                t = SDL_CreateTextureFromSurface(sdl, q.texture->getSurface());
                SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            }
            int tw = q.texture->getPixelsWide(), th = q.texture->getPixelsHigh();
            SDL_Rect src{static_cast<int>(q.uv[3].x * tw), static_cast<int>(q.uv[3].y * th),
                         static_cast<int>((q.uv[2].x - q.uv[3].x) * tw),
                         static_cast<int>((q.uv[0].y - q.uv[3].y) * th)};
            SDL_FRect dst{q.corners[3].x, kH - q.corners[3].y, q.corners[1].x - q.corners[0].x,
                          q.corners[3].y - q.corners[0].y};
            copies.push_back({t, src, dst, q.color});
        }
    }
    ~Baseline() {
        for (auto& t : textures) SDL_DestroyTexture(t.second);
    }
    void draw() {
        SDL_Renderer* sdl = target->renderer().sdl();
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (const Copy& c : copies) {
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            SDL_RenderCopyF(sdl, c.texture, &c.src, &c.dst);
        }
        SDL_RenderFlush(sdl);
    }
};

struct FeverFrame {
    std::unique_ptr<engine::SdlOffscreenTarget> target;
    std::unique_ptr<Baseline> baseline;
    std::vector<engine::Texture2D*> pictures;
    std::size_t quads = 0;

    FeverFrame() {
        engine::Director* director = engine::Director::getInstance();
        director->setOpenGLView(engine::GLView::createWithFrameSize("bench", engine::Size(kW, kH)));
        target = engine::SdlOffscreenTarget::create(engine::Size(kW, kH));
        engine::Texture2D* sky = picture(640, 960, 30, 60, 120, false);
        engine::Texture2D* coin = picture(40, 40, 250, 200, 40, true);
        engine::Texture2D* platform = picture(120, 24, 200, 220, 240, false);
        pictures = {sky, coin, platform};

        engine::Scene* scene = engine::Scene::create();
        engine::Sprite* background = engine::Sprite::create();
        background->setTexture(sky);
        background->setPosition(kW / 2, kH / 2);
        scene->addChild(background);
        for (int i = 0; i < 25; ++i) {
            engine::Sprite* p = engine::Sprite::create();
            p->setTexture(platform);
            p->setPosition(70.f + (i * 137) % 500, 20.f + i * 37.f);
            scene->addChild(p, 1);
        }
        for (int i = 0; i < 120; ++i) {
            engine::Sprite* c = engine::Sprite::create();
            c->setTexture(coin);
            c->setPosition(40.f + (i % 12) * 50.f, 100.f + (i / 12) * 75.f);
            scene->addChild(c, 2);
        }
        const char* hud[] = {"SCORE 12345", "BEST 99999", "x 42", "FEVER!", "1234 m"};
        for (int i = 0; i < 5; ++i) {
            engine::Label* l = engine::Label::createWithTTF(hud[i], kFont, 28);
            l->setPosition(110.f + (i % 2) * 400.f, kH - 30.f - (i / 2) * 40.f);
            scene->addChild(l, 3);
        }
        director->runWithScene(scene);
        director->step();  // the scene enters

        Recorder recorder;
        director->setRenderer(&recorder);
        director->drawScene();
        quads = recorder.quads.size();
        baseline = std::make_unique<Baseline>(recorder.quads);
        director->setRenderer(&target->renderer());
    }
    ~FeverFrame() {
        engine::Director::getInstance()->setRenderer(nullptr);
        engine::Director::destroyInstance();
        for (engine::Texture2D* t : pictures) t->release();
        engine::purgeLabelCaches();
        baseline.reset();
        target.reset();
    }
    void drawOurs() { engine::Director::getInstance()->drawScene(); }
};

void BM_FeverFrameOurs(benchmark::State& state) {
    FeverFrame frame;
    for (auto _ : state) frame.drawOurs();
    state.counters["quads"] = static_cast<double>(frame.quads);
}
BENCHMARK(BM_FeverFrameOurs)->Unit(benchmark::kMicrosecond);

void BM_FeverFrameBaselineRenderCopy(benchmark::State& state) {
    FeverFrame frame;
    for (auto _ : state) frame.baseline->draw();
    state.counters["quads"] = static_cast<double>(frame.baseline->copies.size());
}
BENCHMARK(BM_FeverFrameBaselineRenderCopy)->Unit(benchmark::kMicrosecond);

// Both in one loop, alternating, so the ratio compares like with like.
void BM_FeverFrameOursOverBaseline(benchmark::State& state) {
    FeverFrame frame;
    using Clock = std::chrono::steady_clock;
    Clock::duration ours{}, base{};
    for (auto _ : state) {
        Clock::time_point t0 = Clock::now();
        frame.drawOurs();
        Clock::time_point t1 = Clock::now();
        frame.baseline->draw();
        Clock::time_point t2 = Clock::now();
        ours += t1 - t0;
        base += t2 - t1;
    }
    state.counters["ours_over_baseline"] =
        std::chrono::duration<double>(ours).count() / std::chrono::duration<double>(base).count();
}
BENCHMARK(BM_FeverFrameOursOverBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
