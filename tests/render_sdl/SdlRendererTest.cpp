// SdlRenderer behaviour below the scene graph: clip rectangles in world space and texture uploads.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/render/sdl/SdlOffscreenTarget.h"

namespace {

using engine::Rect;
using engine::Vec2;

// Draws quads and triangles straight through the SDL renderer on an offscreen target of 100 by 80
// and checks single pixels of the result. Every frame is bracketed by beginFrame and endFrame, and
// pixels are read after endFrame. World coordinates have y pointing up while surface rows run
// down, so worldPixel does the conversion for all the tests. Texture lifetime is checked through
// the renderer's upload count.
constexpr float kW = 100.f, kH = 80.f;

// Corners go round from the lower left: lower right, upper right, upper left. Code that sets uv or
// moves a corner relies on this order.
engine::QuadCommand plainQuad(const Rect& r, const engine::Color4B& color) {
    engine::QuadCommand q;
    q.corners[0] = {r.getMinX(), r.getMinY()};
    q.corners[1] = {r.getMaxX(), r.getMinY()};
    q.corners[2] = {r.getMaxX(), r.getMaxY()};
    q.corners[3] = {r.getMinX(), r.getMaxY()};
    q.color = color;
    return q;
}

// Red, green and blue at a point given in world coordinates (y up).
SDL_Color worldPixel(engine::SdlOffscreenTarget& target, float x, float y) {
    SDL_Surface* s = target.surface();
    // World y 0 is the bottom row, 79, and y 79 is row 0. The casts drop fractions, so x 14.5
    // reads column 14. The row offset uses the pitch in 4-byte pixels because rows may be padded.
    int px = static_cast<int>(x), py = static_cast<int>(kH - 1 - y);
    Uint32 v = static_cast<const Uint32*>(s->pixels)[py * (s->pitch / 4) + px];
    SDL_Color c{0, 0, 0, 0};
    SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

struct ClipCase {
    const char* name;
    std::vector<Rect> clips;  // pushed in order
    // A negative x means that no point is expected to be painted, and the check is skipped.
    Vec2 inside;              // painted
    Vec2 outside;             // left black
};

TEST(SdlRenderer, ClipsAreWorldRectsIntersectedAndEmptyOnesHideEverything) {
    // In the nested case the clips span x 0 to 60 and 40 to 100, leaving 40 to 60: the probe at 50
    // is painted, while the one at 30 lies in the first clip only.
    const ClipCase cases[] = {
        {"bottom strip stays at the bottom", {Rect(0, 0, 100, 20)}, {50, 5}, {50, 70}},
        {"nested clips keep the overlap", {Rect(0, 0, 60, 80), Rect(40, 0, 60, 80)}, {50, 40}, {30, 40}},
        {"partly outside the window", {Rect(80, 60, 50, 50)}, {95, 75}, {75, 75}},
        {"empty clip hides everything", {Rect(10, 10, 0, 30)}, {-1, -1}, {10, 20}},
        {"disjoint nested clips hide everything",
         {Rect(0, 0, 20, 20), Rect(50, 50, 20, 20)},
         {-1, -1},
         {10, 10}},
    };
    auto target = engine::SdlOffscreenTarget::create(engine::Size(kW, kH));
    ASSERT_NE(target, nullptr);
    engine::SdlRenderer& r = target->renderer();
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        r.beginFrame(engine::Size(kW, kH));
        for (const Rect& clip : c.clips) r.pushClip(clip);
        r.drawQuad(plainQuad(Rect(0, 0, kW, kH), engine::Color4B(255, 255, 255, 255)));
        // The slanted side from (200,0) to (0,160) passes through (100,80), so the triangle covers
        // the whole window. Being white like the quad, it would light the outside probe if
        // triangles escaped the clip.
        Vec2 tri[3] = {{0, 0}, {kW * 2, 0}, {0, kH * 2}};
        engine::Color4B colors[3] = {{255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}};
        r.drawTriangles(tri, colors, 3);
        for (std::size_t i = 0; i < c.clips.size(); ++i) r.popClip();
        r.endFrame();
        if (c.inside.x >= 0) {
            EXPECT_EQ(worldPixel(*target, c.inside.x, c.inside.y).r, 255);
        }
        EXPECT_EQ(worldPixel(*target, c.outside.x, c.outside.y).r, 0);
    }
    // After the frame the clip is gone.
    r.beginFrame(engine::Size(kW, kH));
    // The probe at (10,20) was hidden by the last case's clips, so green there shows that none of
    // them carried over.
    r.drawQuad(plainQuad(Rect(0, 0, kW, kH), engine::Color4B(0, 255, 0, 255)));
    r.endFrame();
    EXPECT_EQ(worldPixel(*target, 10, 20).g, 255);
}

TEST(SdlRenderer, UploadsEachTextureOnceAndDropsItWhenTheTextureDies) {
    auto target = engine::SdlOffscreenTarget::create(engine::Size(kW, kH));
    ASSERT_NE(target, nullptr);
    engine::SdlRenderer& r = target->renderer();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    engine::Texture2D* texture = engine::Texture2D::createWithSurface(s, "blue");
    // This reference keeps the texture alive until the release below; clearing the pool then lets
    // go of any pending autoreleased one.
    texture->retain();
    engine::QuadCommand q = plainQuad(Rect(10, 10, 8, 8), engine::Color4B(255, 255, 255, 255));
    q.texture = texture;
    // v runs downwards, so the lower corners take v = 1 and the picture stands upright.
    q.uv[0] = {0, 1};
    q.uv[1] = {1, 1};
    q.uv[2] = {1, 0};
    q.uv[3] = {0, 0};
    for (int frame = 0; frame < 3; ++frame) {
        r.beginFrame(engine::Size(kW, kH));
        r.drawQuad(q);
        // The shift adds up over the frames, from 10 to 13, so only the very first draw is
        // axis-aligned. The probe at (14,14) stays inside, as the left edge is at x 11.5 there by
        // the end.
        q.corners[0].x += 1;  // a skewed quad goes through the geometry path, same upload
        r.drawQuad(q);
        r.endFrame();
    }
    EXPECT_EQ(r.uploadedTextures(), 1u);
    EXPECT_EQ(worldPixel(*target, 14, 14).b, 255);
    texture->release();
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(r.uploadedTextures(), 0u);
}

TEST(SdlRenderer, ModulatesColourAndBlendsByAlpha) {
    auto target = engine::SdlOffscreenTarget::create(engine::Size(kW, kH));
    ASSERT_NE(target, nullptr);
    engine::SdlRenderer& r = target->renderer();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    engine::Texture2D* texture = engine::Texture2D::createWithSurface(s, "white");
    texture->retain();
    // White times the tint is pure red, and alpha 128 over black gives 255 * 128 / 255 = 128. The
    // tolerance of 3 allows for rounding in either path.
    engine::QuadCommand q = plainQuad(Rect(0, 0, 50, 80), engine::Color4B(255, 0, 0, 128));
    q.texture = texture;
    q.uv[0] = {0, 1};
    q.uv[1] = {1, 1};
    q.uv[2] = {1, 0};
    q.uv[3] = {0, 0};
    r.beginFrame(engine::Size(kW, kH));
    r.drawQuad(q);            // axis-aligned: copy path
    q.corners[2] = {51, 80};  // not axis-aligned: geometry path
    // The second quad takes the right half, its left side leaning from x 50 to 51. Probes at x 20
    // and 80 therefore test one drawing path each, well away from the edges.
    q.corners[0] = {50, 0};
    q.corners[1] = {100, 0};
    q.corners[2] = {100, 80};
    q.corners[3] = {51, 80};
    r.drawQuad(q);
    r.endFrame();
    for (float x : {20.f, 80.f}) {
        SDL_Color c = worldPixel(*target, x, 40);
        EXPECT_NEAR(c.r, 128, 3) << x;
        EXPECT_EQ(c.g, 0) << x;
        EXPECT_EQ(c.b, 0) << x;
    }
    texture->release();
    engine::AutoreleasePool::getInstance()->clear();
}

}  // namespace

TEST(SdlRenderer, AbuttingQuadsAtFractionalEdgesLeaveNoSeam) {
    // Nine-slice patches at a fractional layer scale end and begin at the same fractional x.
    auto target = engine::SdlOffscreenTarget::create(engine::Size(kW, kH));
    ASSERT_NE(target, nullptr);
    engine::SdlRenderer& r = target->renderer();
    // Five edges make four quads. The last edge falls inside column 73, which is partly covered
    // and so left unchecked: columns 0 to 72 must be white and column 74 black.
    const float edges[] = {0.f, 10.7f, 31.3f, 50.f, 73.55f};
    r.beginFrame(engine::Size(kW, kH));
    for (int i = 0; i + 1 < 5; ++i)
        r.drawQuad(plainQuad(Rect(edges[i], 20.5f, edges[i + 1] - edges[i], 30.25f), {255, 255, 255, 255}));
    r.endFrame();
    // The quads are opaque white on black, so a gap or a half-blended edge column would read below
    // 255.
    for (int x = 0; x < 73; ++x) EXPECT_EQ(worldPixel(*target, x + 0.5f, 30.f).r, 255) << "seam at x " << x;
    EXPECT_EQ(worldPixel(*target, 74.f, 30.f).r, 0) << "nothing beyond the last edge";
}
