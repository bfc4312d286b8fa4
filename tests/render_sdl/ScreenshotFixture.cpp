// Screenshot fixture: rendering on the offscreen target and tolerant comparison with references.
#include "tests/render_sdl/ScreenshotFixture.h"

#include <SDL_image.h>

#include "engine/core/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

namespace screenshots {

namespace {
// Where the two renderers' rasterisers part ways by design, the ES 2 picture may differ more:
// slanted polygon edges (GL covers a pixel by its centre, SDL's geometry by its own rule) and a
// picture magnified four times (the filter's phase moves each colour edge by a pixel).
double glesDifferingShare(const std::string& picture) {
    return picture == "draw_node" || picture == "clipping" ? 0.01 : kMaxDifferingShare;
}
}  // namespace

void fill(SDL_Surface* s, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    SDL_Rect rect{x, y, w, h};
    SDL_FillRect(s, &rect, SDL_MapRGBA(s->format, r, g, b, a));
}

void ScreenshotTest::SetUp() {
    harness::Harness::Options options;
    options.frameSize = engine::Size(kFrame, kFrame);
    _harness = std::make_unique<harness::Harness>(options);
    _target = Offscreen::create(GetParam(), options.frameSize);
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
    return _target->capture();
}

void ScreenshotTest::expectMatchesReference(engine::Scene* scene, const std::string& name) {
    SDL_Surface* actual = render(scene);
    // The references are the SDL renderer's pictures; the ES 2 one only compares with them.
    const bool gles = GetParam() == Backend::GLES;
    screenshots::expectMatchesReference(
        actual, std::string(ICICLE_SOURCE_DIR) + "/tests/render_sdl/references/" + name + ".png",
        name + "_" + nameOf(GetParam()), gles ? glesDifferingShare(name) : kMaxDifferingShare, !gles);
    SDL_FreeSurface(actual);
}

}  // namespace screenshots
