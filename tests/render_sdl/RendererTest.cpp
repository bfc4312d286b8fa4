// Both renderers below the scene graph, SDL's and OpenGL ES 2's: clip rectangles in world space,
// texture uploads, colour modulation and blending, seams; and the SDL renderer's prepared copies of
// large scaled or tinted pictures.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/render/desktop/SdlOffscreenTarget.h"
#include "tests/support/Offscreen.h"

namespace {

using engine::Rect;
using engine::Vec2;
using screenshots::Backend;
using screenshots::Offscreen;

constexpr float kW = 100.f, kH = 80.f;

engine::QuadCommand plainQuad(const Rect& r, const engine::Color4B& color) {
    engine::QuadCommand q;
    q.corners[0] = {r.getMinX(), r.getMinY()};
    q.corners[1] = {r.getMaxX(), r.getMinY()};
    q.corners[2] = {r.getMaxX(), r.getMaxY()};
    q.corners[3] = {r.getMinX(), r.getMaxY()};
    q.color = color;
    return q;
}

// The whole of texture on the quad r, upright.
engine::QuadCommand texturedQuad(const Rect& r, const engine::Color4B& color, engine::Texture2D* texture) {
    engine::QuadCommand q = plainQuad(r, color);
    q.texture = texture;
    q.uv[0] = {0, 1};
    q.uv[1] = {1, 1};
    q.uv[2] = {1, 0};
    q.uv[3] = {0, 0};
    return q;
}

// A texture of one colour (autoreleased).
engine::Texture2D* solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, const char* name) {
    engine::Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = image.pixel(x, y);
            p[0] = r;
            p[1] = g;
            p[2] = b;
            p[3] = 255;
        }
    return engine::Texture2D::createWithImage(std::move(image), name);
}

// Red, green and blue at a point given in world coordinates (y up), in the last frame.
SDL_Color worldPixel(Offscreen& target, float x, float y) {
    SDL_Surface* s = target.capture();
    int px = static_cast<int>(x), py = static_cast<int>(kH - 1 - y);
    Uint32 v = static_cast<const Uint32*>(s->pixels)[py * (s->pitch / 4) + px];
    SDL_Color c{0, 0, 0, 0};
    SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
    SDL_FreeSurface(s);
    return c;
}

class Renderer : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        target = Offscreen::create(GetParam(), engine::Size(kW, kH));
        ASSERT_NE(target, nullptr);
    }
    std::unique_ptr<Offscreen> target;
};

struct ClipCase {
    const char* name;
    std::vector<Rect> clips;  // pushed in order
    Vec2 inside;              // painted
    Vec2 outside;             // left black
};

TEST_P(Renderer, ClipsIntersectAndEmptyOnesHideEverything) {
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
    engine::Renderer& r = target->renderer();
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        r.beginFrame(engine::Size(kW, kH));
        for (const Rect& clip : c.clips) r.pushClip(clip);
        r.drawQuad(plainQuad(Rect(0, 0, kW, kH), engine::Color4B(255, 255, 255, 255)));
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
    r.drawQuad(plainQuad(Rect(0, 0, kW, kH), engine::Color4B(0, 255, 0, 255)));
    r.endFrame();
    EXPECT_EQ(worldPixel(*target, 10, 20).g, 255);
}

TEST_P(Renderer, UploadsEachTextureOnceAndDropsItWhenTheTextureDies) {
    engine::Renderer& r = target->renderer();
    engine::Texture2D* texture = solid(8, 8, 0, 0, 255, "blue");
    texture->retain();
    engine::QuadCommand q = texturedQuad(Rect(10, 10, 8, 8), engine::Color4B(255, 255, 255, 255), texture);
    for (int frame = 0; frame < 3; ++frame) {
        r.beginFrame(engine::Size(kW, kH));
        r.drawQuad(q);
        q.corners[0].x += 1;  // a skewed quad goes through the geometry path, same upload
        r.drawQuad(q);
        r.endFrame();
    }
    EXPECT_EQ(target->uploadedTextures(), 1u);
    EXPECT_EQ(worldPixel(*target, 14, 14).b, 255);
    texture->release();
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(target->uploadedTextures(), 0u);
}

TEST_P(Renderer, ModulatesColourAndBlendsByAlpha) {
    engine::Renderer& r = target->renderer();
    engine::Texture2D* texture = solid(4, 4, 255, 255, 255, "white");
    texture->retain();
    engine::QuadCommand q = texturedQuad(Rect(0, 0, 50, 80), engine::Color4B(255, 0, 0, 128), texture);
    r.beginFrame(engine::Size(kW, kH));
    r.drawQuad(q);            // axis-aligned: copy path
    q.corners[2] = {51, 80};  // not axis-aligned: geometry path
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

TEST_P(Renderer, AbuttingQuadsAtFractionalEdgesLeaveNoSeam) {
    // Nine-slice patches at a fractional layer scale end and begin at the same fractional x.
    engine::Renderer& r = target->renderer();
    const float edges[] = {0.f, 10.7f, 31.3f, 50.f, 73.55f};
    r.beginFrame(engine::Size(kW, kH));
    for (int i = 0; i + 1 < 5; ++i)
        r.drawQuad(plainQuad(Rect(edges[i], 20.5f, edges[i + 1] - edges[i], 30.25f), {255, 255, 255, 255}));
    r.endFrame();
    for (int x = 0; x < 73; ++x) EXPECT_EQ(worldPixel(*target, x + 0.5f, 30.f).r, 255) << "seam at x " << x;
    EXPECT_EQ(worldPixel(*target, 74.f, 30.f).r, 0) << "nothing beyond the last edge";
}

// A copy of the whole frame as RGBA32 pixels.
std::vector<Uint32> framePixels(engine::SdlOffscreenTarget& target) {
    SDL_Surface* s = target.captureFrame();
    std::vector<Uint32> pixels(static_cast<const Uint32*>(s->pixels),
                               static_cast<const Uint32*>(s->pixels) + s->w * s->h);
    SDL_FreeSurface(s);
    return pixels;
}

// The largest difference of one channel between two frames, over the pixel columns [x0, x1).
int largestDifference(const std::vector<Uint32>& a, const std::vector<Uint32>& b, int width, int x0, int x1) {
    int largest = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const int x = static_cast<int>(i % static_cast<std::size_t>(width));
        if (x < x0 || x >= x1) continue;
        for (int shift = 0; shift < 32; shift += 8)
            largest = std::max(largest, std::abs(static_cast<int>((a[i] >> shift) & 255u) -
                                                 static_cast<int>((b[i] >> shift) & 255u)));
    }
    return largest;
}

TEST(SdlRenderer, LargeScaledTintedPictureIsPreparedOnceAndDrawsTheSamePixels) {
    // A backdrop-like picture stretched over the frame and tinted, half of it translucent, over a
    // plain red ground; the frame must look the same drawn directly and from the prepared copy.
    const engine::Size frame(200, 160);
    auto target = engine::SdlOffscreenTarget::create(frame);
    ASSERT_NE(target, nullptr);
    engine::SdlRenderer& r = target->renderer();
    engine::Image image(50, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 50; ++x) {
            const uint8_t rgba[4] = {static_cast<uint8_t>(x * 5), static_cast<uint8_t>(y * 6), 200,
                                     static_cast<uint8_t>(x < 25 ? 255 : 100)};
            std::copy_n(rgba, 4, image.pixel(x, y));
        }
    engine::Texture2D* texture = engine::Texture2D::createWithImage(std::move(image), "backdrop");
    texture->retain();
    engine::QuadCommand q = texturedQuad(Rect(0, 0, 200, 160), engine::Color4B(200, 150, 255, 255), texture);
    auto drawFrame = [&](bool withPicture) {
        r.beginFrame(frame);
        r.drawQuad(plainQuad(Rect(0, 0, 200, 160), engine::Color4B(255, 0, 0, 255)));
        if (withPicture) r.drawQuad(q);
        r.endFrame();
        return framePixels(*target);
    };
    // Opaque pixels come out the same; translucent ones are blended by SDL's faster blitter, which
    // rounds a little differently.
    auto expectLooksLike = [](const std::vector<Uint32>& drawn, const std::vector<Uint32>& direct) {
        EXPECT_EQ(largestDifference(drawn, direct, 200, 0, 90), 0) << "opaque part";
        EXPECT_LE(largestDifference(drawn, direct, 200, 0, 200), 2) << "translucent part";
    };
    const std::vector<Uint32> direct = drawFrame(true);
    EXPECT_EQ(r.preparedCopies(), 0u) << "a picture drawn once is not worth preparing";
    expectLooksLike(drawFrame(true), direct);
    EXPECT_EQ(r.preparedCopies(), 1u);
    expectLooksLike(drawFrame(true), direct);

    const engine::Color4B firstTint = q.color;
    q.color = engine::Color4B(120, 255, 90, 255);  // a new tint is a new copy
    const std::vector<Uint32> retinted = drawFrame(true);
    EXPECT_GT(largestDifference(retinted, direct, 200, 0, 200), 50);
    expectLooksLike(drawFrame(true), retinted);
    EXPECT_EQ(r.preparedCopies(), 2u) << "the first tint's copy is kept a while";

    q.color = firstTint;  // back within the while (an animation's pictures in turn): the kept copy
    expectLooksLike(drawFrame(true), direct);
    EXPECT_EQ(r.preparedCopies(), 2u);

    for (uint64_t n = 1; n < engine::SdlRenderer::kPreparedFramesKept; ++n) drawFrame(false);
    EXPECT_EQ(r.preparedCopies(), 1u) << "only the copy drawn last is still held";
    drawFrame(false);
    EXPECT_EQ(r.preparedCopies(), 0u) << "a copy not drawn for a while is let go";
    texture->release();
    engine::AutoreleasePool::getInstance()->clear();
}

INSTANTIATE_TEST_SUITE_P(Backends, Renderer, ::testing::Values(Backend::SDL, Backend::GLES),
                         [](const ::testing::TestParamInfo<Backend>& info) {
                             return screenshots::nameOf(info.param);
                         });

}  // namespace
