// Screenshot fixture: rendering on the offscreen target and tolerant comparison with references.
#include "tests/render_sdl/ScreenshotFixture.h"

#include <SDL_image.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

namespace screenshots {

namespace {
// Font rasterisers and resampling differ by a few levels between machines; shapes must not.
constexpr int kChannelTolerance = 40;
constexpr double kMaxDifferingShare = 0.004;

bool updating() {
    const char* flag = std::getenv("ICICLE_UPDATE_REFERENCES");
    return flag && std::strcmp(flag, "1") == 0;
}

Uint32 pixelAt(SDL_Surface* s, int x, int y) {
    return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
}
}  // namespace

Difference compare(SDL_Surface* a, SDL_Surface* b, int channelTolerance) {
    Difference d;
    if (a->w != b->w || a->h != b->h) return d;
    d.sameSize = true;
    d.total = a->w * a->h;
    for (int y = 0; y < a->h; ++y) {
        for (int x = 0; x < a->w; ++x) {
            Uint8 ca[4], cb[4];
            SDL_GetRGBA(pixelAt(a, x, y), a->format, &ca[0], &ca[1], &ca[2], &ca[3]);
            SDL_GetRGBA(pixelAt(b, x, y), b->format, &cb[0], &cb[1], &cb[2], &cb[3]);
            for (int c = 0; c < 4; ++c) {
                if (std::abs(ca[c] - cb[c]) > channelTolerance) {
                    ++d.differing;
                    break;
                }
            }
        }
    }
    return d;
}

void fill(SDL_Surface* s, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    SDL_Rect rect{x, y, w, h};
    SDL_FillRect(s, &rect, SDL_MapRGBA(s->format, r, g, b, a));
}

void ScreenshotTest::SetUp() {
    harness::Harness::Options options;
    options.frameSize = engine::Size(kFrame, kFrame);
    _harness = std::make_unique<harness::Harness>(options);
    _target = engine::SdlOffscreenTarget::create(options.frameSize);
    ASSERT_NE(_target, nullptr);
    engine::Director::getInstance()->setRenderer(&_target->renderer());
    _dir = harness::makeTempDir();
}

void ScreenshotTest::TearDown() {
    engine::Director::getInstance()->setRenderer(nullptr);
    _harness.reset();  // scenes and their textures go first, while the renderer still observes them
    engine::TextureCache::getInstance()->removeAllTextures();
    _target.reset();
    harness::removeTree(_dir);
}

std::string ScreenshotTest::savePicture(SDL_Surface* surface, const std::string& name) {
    std::string path = _dir + "/" + name + ".png";
    EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    return path;
}

SDL_Surface* ScreenshotTest::render(engine::Scene* scene) {
    engine::Director::getInstance()->runWithScene(scene);
    _harness->runFrames(1);
    return _target->captureFrame();
}

void ScreenshotTest::expectMatchesReference(engine::Scene* scene, const std::string& name) {
    SDL_Surface* actual = render(scene);
    ASSERT_NE(actual, nullptr);
    std::string reference = std::string(ICICLE_SOURCE_DIR) + "/tests/render_sdl/references/" + name + ".png";
    if (updating()) {
        EXPECT_EQ(IMG_SavePNG(actual, reference.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(actual);
        std::printf("rewrote %s\n", reference.c_str());
        return;
    }
    SDL_Surface* loaded = IMG_Load(reference.c_str());
    ASSERT_NE(loaded, nullptr) << "missing reference " << reference
                               << " (run with ICICLE_UPDATE_REFERENCES=1 to make it)";
    SDL_Surface* expected = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    Difference d = compare(actual, expected, kChannelTolerance);
    EXPECT_TRUE(d.sameSize) << name;
    EXPECT_LE(d.differing, static_cast<int>(d.total * kMaxDifferingShare))
        << name << ": " << d.differing << " of " << d.total << " pixels differ";
    if (!d.sameSize || d.differing > d.total * kMaxDifferingShare) {
        std::string kept = std::string(ICICLE_BINARY_DIR) + "/" + name + ".actual.png";
        IMG_SavePNG(actual, kept.c_str());
        ADD_FAILURE() << "the frame drawn is kept as " << kept;
    }
    SDL_FreeSurface(expected);
    SDL_FreeSurface(actual);
}

}  // namespace screenshots
