// Both renderers below the scene graph, SDL's and OpenGL ES 2's: clip rectangles in world space,
// texture uploads, colour modulation and blending, seams, pictures drawn by their opacity runs, the
// clear a covered frame goes without; and the SDL renderer's prepared copies of large scaled or
// tinted pictures and its one copy of a picture's pixels.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/decode/PngCodec.h"
#include "engine/render/desktop/SdlOffscreenTarget.h"
#include "tests/support/Harness.h"
#include "tests/support/Offscreen.h"

namespace {

using engine::Rect;
using engine::Vec2;
using screenshots::Backend;
using screenshots::Offscreen;

// worldPixel flips y with kH, so it suits frames of this size only. The tests with a 200 by 160
// frame compare captured pixels instead.
constexpr float kW = 100.f, kH = 80.f;

// Corners go round from bottom left to bottom right, top right and top left, with y up. The
// texture coordinates set by texturedQuad follow the same order, so the two must change together.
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
    // Picture rows run downwards while world y runs upwards, so the bottom corners take v = 1 and
    // the top ones v = 0.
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
            // Full alpha throughout makes the picture opaque, which the tests of clearing and
            // blending count on.
            p[3] = 255;
        }
    return engine::Texture2D::createWithImage(std::move(image), name);
}

// Red, green and blue at a point given in world coordinates (y up), in the last frame.
SDL_Color worldPixel(Offscreen& target, float x, float y) {
    // The captured surface belongs to the caller and is freed below, once the pixel has been
    // decoded with its format.
    SDL_Surface* s = target.capture();
    // World y = 0 is the bottom row: with a height of 80, y = 5 reads row 74. Fractions are cut
    // off, so x = 0.5 reads column 0.
    int px = static_cast<int>(x), py = static_cast<int>(kH - 1 - y);
    // The pitch is in bytes and may include padding, so the row step is the pitch divided by the
    // four bytes of a pixel, not the width.
    Uint32 v = static_cast<const Uint32*>(s->pixels)[py * (s->pitch / 4) + px];
    SDL_Color c{0, 0, 0, 0};
    SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
    SDL_FreeSurface(s);
    return c;
}

// Each test below that uses this fixture runs once for either backend and draws through the common
// Renderer interface.
class Renderer : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        target = Offscreen::create(GetParam(), engine::Size(kW, kH));
        // A fatal failure in SetUp keeps the test body from running, so the tests may use target
        // without checking it.
        ASSERT_NE(target, nullptr);
    }
    std::unique_ptr<Offscreen> target;
};

struct ClipCase {
    const char* name;
    std::vector<Rect> clips;  // pushed in order
    // A negative x means that the case has no painted point, and the check for it is skipped.
    Vec2 inside;              // painted
    Vec2 outside;             // left black
};

// Nested clips intersect: x from 0 to 60 and from 40 to 100 leave 40 to 60, so x = 50 is painted
// and x = 30 stays black. An overlap of no area must hide everything rather than count as no clip.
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
        // The legs are twice the frame's sides, so the long edge just passes through the far
        // corner (100, 80) and the triangle covers the frame. Quads and triangles both have to
        // respect the clip, since either one leaking would whiten the outside point.
        Vec2 tri[3] = {{0, 0}, {kW * 2, 0}, {0, kH * 2}};
        engine::Color4B colors[3] = {{255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}};
        r.drawTriangles(tri, colors, 3);
        // One pop for each push, so that no clip is carried into the next case.
        for (std::size_t i = 0; i < c.clips.size(); ++i) r.popClip();
        r.endFrame();
        if (c.inside.x >= 0) {
            EXPECT_EQ(worldPixel(*target, c.inside.x, c.inside.y).r, 255);
        }
        EXPECT_EQ(worldPixel(*target, c.outside.x, c.outside.y).r, 0);
    }
    // After the frame the clip is gone.
    r.beginFrame(engine::Size(kW, kH));
    // The point read below was left black by the cases before, so green there shows that drawing
    // is no longer clipped.
    r.drawQuad(plainQuad(Rect(0, 0, kW, kH), engine::Color4B(0, 255, 0, 255)));
    r.endFrame();
    EXPECT_EQ(worldPixel(*target, 10, 20).g, 255);
}

TEST_P(Renderer, UploadsEachTextureOnceAndDropsItWhenTheTextureDies) {
    engine::Renderer& r = target->renderer();
    engine::Texture2D* texture = solid(8, 8, 0, 0, 255, "blue");
    // The picture is autoreleased, so the test takes a reference of its own and decides when the
    // texture dies.
    texture->retain();
    engine::QuadCommand q = texturedQuad(Rect(10, 10, 8, 8), engine::Color4B(255, 255, 255, 255), texture);
    for (int frame = 0; frame < 3; ++frame) {
        r.beginFrame(engine::Size(kW, kH));
        r.drawQuad(q);
        // The change stays in q and adds up: frame 0 draws the quad straight and then skewed by 1,
        // frame 1 skewed by 1 and then by 2. The point (14, 14) stays covered throughout.
        q.corners[0].x += 1;  // a skewed quad goes through the geometry path, same upload
        r.drawQuad(q);
        r.endFrame();
    }
    // Six draws over three frames and two drawing paths share a single upload.
    EXPECT_EQ(target->uploadedTextures(), 1u);
    EXPECT_EQ(worldPixel(*target, 14, 14).b, 255);
    texture->release();
    // The release above gives back the test's reference and this gives back the pool's. The
    // texture dies with the last of them, and the renderer must then drop its copy.
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(target->uploadedTextures(), 0u);
}

TEST_P(Renderer, ModulatesColourAndBlendsByAlpha) {
    engine::Renderer& r = target->renderer();
    engine::Texture2D* texture = solid(4, 4, 255, 255, 255, "white");
    texture->retain();
    // A white texture lets the quad's colour through unchanged. Red at alpha 128 over the black
    // ground gives 255 * 128 / 255 = 128.
    engine::QuadCommand q = texturedQuad(Rect(0, 0, 50, 80), engine::Color4B(255, 0, 0, 128), texture);
    r.beginFrame(engine::Size(kW, kH));
    r.drawQuad(q);            // axis-aligned: copy path
    q.corners[2] = {51, 80};  // not axis-aligned: geometry path
    // With the corners set here the quad is (50, 0), (100, 0), (100, 80), (51, 80). Its left edge
    // leans by one unit, and it does not overlap the first quad, so neither half is blended twice.
    q.corners[0] = {50, 0};
    q.corners[1] = {100, 0};
    q.corners[2] = {100, 80};
    q.corners[3] = {51, 80};
    r.drawQuad(q);
    r.endFrame();
    // x = 20 lies in the first quad and x = 80 in the second, so both paths must give the same red
    // to within rounding.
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
    // Five edges make four quads, and each one after the first starts where the one before it
    // ends. Blending partly covered edge pixels, or rounding the two edges differently, would
    // leave a dark column between them.
    for (int i = 0; i + 1 < 5; ++i)
        r.drawQuad(plainQuad(Rect(edges[i], 20.5f, edges[i + 1] - edges[i], 30.25f), {255, 255, 255, 255}));
    r.endFrame();
    // Samples pixel centres in columns 0 to 72. Column 73 is left out because the last edge,
    // 73.55, falls inside it.
    for (int x = 0; x < 73; ++x) EXPECT_EQ(worldPixel(*target, x + 0.5f, 30.f).r, 255) << "seam at x " << x;
    EXPECT_EQ(worldPixel(*target, 74.f, 30.f).r, 0) << "nothing beyond the last edge";
}

TEST_P(Renderer, APictureAHairOffWholePixelsKeepsItsOwnSize) {
    // Rows of distinct greys; its quad's edges come out of the transforms a hair above and below
    // whole pixels, as a scrolled layer's do.
    engine::Image rows(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            uint8_t* p = rows.pixel(x, y);
            // The greys run from 20 to 230 in steps of 30, far enough apart that a skipped or
            // repeated row cannot pass for its neighbour.
            p[0] = p[1] = p[2] = static_cast<uint8_t>(20 + y * 30);
            p[3] = 255;
        }
    engine::Texture2D* texture = engine::Texture2D::createWithImage(std::move(rows), "rows");
    engine::Renderer& r = target->renderer();
    r.beginFrame(engine::Size(kW, kH));
    // The quad runs from y = 10.0001 to 17.9999. Rounded to the nearest pixel that is 10 to 18,
    // eight rows for eight picture rows; cutting the fractions off would give 10 to 17 and lose a
    // row.
    r.drawQuad(texturedQuad(Rect(20.f, 10.0001f, 8.f, 7.9998f), {255, 255, 255, 255}, texture));
    r.endFrame();
    // Picture row 0 is the top one and lands at world y = 17, row 7 at y = 10.
    for (int y = 0; y < 8; ++y)
        EXPECT_EQ(worldPixel(*target, 24, 17.f - static_cast<float>(y)).r, 20 + y * 30) << "row " << y;
    engine::AutoreleasePool::getInstance()->clear();
}

// The largest difference of one channel between two frames, over the pixel columns [x0, x1).
int largestDifference(const std::vector<Uint32>& a, const std::vector<Uint32>& b, int width, int x0, int x1) {
    int largest = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        // The column follows from the index alone, which holds only while the pixels are packed
        // without padding and width is the frame's width.
        const int x = static_cast<int>(i % static_cast<std::size_t>(width));
        if (x < x0 || x >= x1) continue;
        // Walks the four bytes of a pixel, alpha included, so their order does not matter.
        for (int shift = 0; shift < 32; shift += 8)
            largest = std::max(largest, std::abs(static_cast<int>((a[i] >> shift) & 255u) -
                                                 static_cast<int>((b[i] >> shift) & 255u)));
    }
    return largest;
}

// A picture with a part of each kind: opaque columns of changing colour, a translucent strip, a
// transparent middle, a fine checker of opaque and transparent and a translucent bottom row.
engine::Image partsPicture(int w, int h) {
    engine::Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = image.pixel(x, y);
            // Stays within a byte for the 50 by 40 picture used here: red falls from 250 to 103,
            // and green rises from 0 to 195.
            p[0] = static_cast<uint8_t>(250 - x * 3);
            p[1] = static_cast<uint8_t>(y * 5);
            p[2] = 40;
            // Squares of two by two pixels, in the right two fifths of the picture.
            const bool checker = x >= w * 3 / 5 && ((x / 2 + y / 2) % 2 == 0);
            // The first test that holds decides, so the bottom row is translucent right across.
            // For a width of 50, columns 0 to 11 are opaque, 12 to 14 have alpha 128, 15 to 29 are
            // clear, and the checker starts at 30.
            p[3] = y == h - 1 ? 100 : x < w / 4 ? 255 : x < w / 4 + 3 ? 128 : checker ? 255 : 0;
        }
    return image;
}

TEST_P(Renderer, PicturesDrawnByTheirRunsLookAsIfBlendedWhole) {
    // The same picture with alpha 0 made 1 and 255 made 254 is one translucent run: blended whole.
    const engine::Size frame(200, 160);
    // Hides the fixture's target of the same name, because the stretched cases need a larger
    // frame.
    auto target = Offscreen::create(GetParam(), frame);
    ASSERT_NE(target, nullptr);
    // The copy is taken here because parts is moved into its texture further down.
    engine::Image parts = partsPicture(50, 40), whole = parts;
    for (std::size_t i = 3; i < whole.rgba.size(); i += 4)
        whole.rgba[i] = std::clamp<uint8_t>(whole.rgba[i], 1, 254);
    engine::Texture2D* byRuns = engine::Texture2D::createWithImage(std::move(parts), "parts");
    engine::Texture2D* blended = engine::Texture2D::createWithImage(std::move(whole), "whole");
    // Without these two checks both pictures might be drawn in the same way, and comparing them
    // would show nothing.
    ASSERT_GT(byRuns->getOpacityRuns().size(), 2u);
    ASSERT_EQ(blended->getOpacityRuns().size(), 1u);
    struct Case {
        const char* name;
        Rect at;
        engine::Color4B color;
    };
    const Case cases[] = {
        {"texel for pixel", Rect(13, 27, 50, 40), {255, 255, 255, 255}},
        {"twice the size", Rect(60, 50, 100, 80), {255, 255, 255, 255}},
        {"stretched over the frame, tinted", Rect(0, 0, 200, 160), {200, 150, 255, 255}},
        {"stretched by a fraction", Rect(7, 9, 125, 70), {255, 255, 255, 255}},
        {"faded", Rect(13, 27, 50, 40), {255, 255, 255, 160}},
    };
    auto draw = [&](engine::Texture2D* texture, const Case& c) {
        // Three frames: the SDL renderer prepares a large stretched copy on the second.
        std::vector<Uint32> last;
        for (int n = 0; n < 3; ++n) {
            target->renderer().beginFrame(frame);
            // An opaque ground makes the frames start alike and gives the clear and translucent
            // parts a colour to show through.
            target->renderer().drawQuad(plainQuad(Rect(0, 0, 200, 160), engine::Color4B(30, 200, 90, 255)));
            target->renderer().drawQuad(texturedQuad(c.at, c.color, texture));
            target->renderer().endFrame();
        }
        SDL_Surface* s = target->capture();
        // Copies width times height pixels in one go, which relies on the captured rows having no
        // padding.
        last.assign(static_cast<const Uint32*>(s->pixels),
                    static_cast<const Uint32*>(s->pixels) + s->w * s->h);
        SDL_FreeSurface(s);
        return last;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Alpha 1 for 0 and 254 for 255 shifts a channel by about one level, and the rest of the
        // allowance is for rounding in scaling and blending.
        EXPECT_LE(largestDifference(draw(byRuns, c), draw(blended, c), 200, 0, 200), 3);
    }
    engine::AutoreleasePool::getInstance()->clear();
}

// Skipping the clear is right only if the first draw replaces every pixel. Each case is drawn
// after an all-white frame, so a clear wrongly left out shows up as red at the probe, where each
// case expects 0.
TEST_P(Renderer, AFrameIsClearedUnlessItsFirstDrawCoversItOpaquely) {
    engine::Texture2D* blue = solid(static_cast<int>(kW), static_cast<int>(kH), 0, 0, 255, "blue");
    engine::Image speckled(static_cast<int>(kW), static_cast<int>(kH));
    for (std::size_t i = 0; i < speckled.rgba.size(); i += 4) {
        speckled.rgba[i + 2] = 255;
        speckled.rgba[i + 3] = 255;
    }
    // Over a cleared frame this pixel gives blue 128 and red 0. Over the old white frame it would
    // keep about 127 of red, so one translucent pixel is enough to make the clear necessary.
    speckled.pixel(0, static_cast<int>(kH) - 1)[3] = 128;  // world (0, 0)
    engine::Texture2D* speckledBlue = engine::Texture2D::createWithImage(std::move(speckled), "speckled");
    const Rect all(0, 0, kW, kH);
    struct Case {
        const char* name;
        std::function<void(engine::Renderer&)> draw;
        Vec2 probe;
        int red, blue;  // at the probe; the last frame was white throughout
    };
    const Case cases[] = {
        {"an opaque picture over the frame",
         [&](engine::Renderer& r) {
             r.drawQuad(texturedQuad(all, {255, 255, 255, 255}, blue));
         },
         {0, 0},
         0,
         255},
        {"a small quad first",
         [&](engine::Renderer& r) {
             // The probe at (0, 0) lies outside this quad, so nothing but the clear can make it
             // black.
             r.drawQuad(texturedQuad(Rect(40, 40, 10, 10), {255, 255, 255, 255}, blue));
         },
         {0, 0},
         0,
         0},
        {"a picture over the frame with one translucent pixel",
         [&](engine::Renderer& r) {
             r.drawQuad(texturedQuad(all, {255, 255, 255, 255}, speckledBlue));
         },
         {0, 0},
         0,
         128},
        {"a faded picture over the frame",
         [&](engine::Renderer& r) {
             // The picture is opaque but the quad's alpha is not, so the picture's own opacity is
             // not enough to decide by.
             r.drawQuad(texturedQuad(all, {255, 255, 255, 128}, blue));
         },
         {50, 40},
         0,
         128},
        {"an opaque colour over the frame",
         [&](engine::Renderer& r) {
             r.drawQuad(plainQuad(all, {0, 0, 255, 255}));
         },
         {50, 40},
         0,
         255},
        {"a clip before the picture",
         [&](engine::Renderer& r) {
             // The quad still spans the frame, but the clip keeps it to x below 50. The probe at x
             // = 75 has to be cleared although the quad's corners enclose it.
             r.pushClip(Rect(0, 0, 50, 80));
             r.drawQuad(texturedQuad(all, {255, 255, 255, 255}, blue));
             r.popClip();
         },
         {75, 40},
         0,
         0},
        {"triangles first",
         [&](engine::Renderer& r) {
             const Vec2 tri[3] = {{0, 0}, {10, 0}, {0, 10}};
             const engine::Color4B c[3] = {{0, 0, 255, 255}, {0, 0, 255, 255}, {0, 0, 255, 255}};
             // The triangles are the first draw and cover a small corner, so the picture drawn
             // next comes too late to stand in for the clear.
             r.drawTriangles(tri, c, 3);
             r.drawQuad(texturedQuad(all, {255, 255, 255, 255}, speckledBlue));
         },
         {50, 40},
         0,
         255},
        {"nothing at all", [](engine::Renderer&) {}, {50, 40}, 0, 0},
    };
    engine::Renderer& r = target->renderer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r.beginFrame(engine::Size(kW, kH));
        // Leaves white in the target, which is what a frame without a clear would start from.
        r.drawQuad(plainQuad(all, {255, 255, 255, 255}));
        r.endFrame();
        r.beginFrame(engine::Size(kW, kH));
        c.draw(r);
        r.endFrame();
        const SDL_Color seen = worldPixel(*target, c.probe.x, c.probe.y);
        // Two levels of slack for the rounding of half-transparent blending.
        EXPECT_NEAR(seen.r, c.red, 2);
        EXPECT_NEAR(seen.b, c.blue, 2);
    }
    engine::AutoreleasePool::getInstance()->clear();
}

// A copy of the whole frame as RGBA32 pixels.
std::vector<Uint32> framePixels(engine::SdlOffscreenTarget& target) {
    SDL_Surface* s = target.captureFrame();
    // Takes the rows as one packed block, so the result can be indexed by width alone in
    // largestDifference.
    std::vector<Uint32> pixels(static_cast<const Uint32*>(s->pixels),
                               static_cast<const Uint32*>(s->pixels) + s->w * s->h);
    SDL_FreeSurface(s);
    return pixels;
}

TEST(SdlRenderer, LargeScaledTintedPictureIsPreparedOnceAndDrawsTheSamePixels) {
    // A backdrop-like picture stretched over the frame and tinted, half of it translucent, over a
    // plain red ground; the frame must look the same drawn directly and from the prepared copy.
    const engine::Size frame(200, 160);
    auto target = engine::SdlOffscreenTarget::create(frame);
    ASSERT_NE(target, nullptr);
    // Uses the SDL renderer's own type, because the count of prepared copies is read from it
    // below.
    engine::SdlRenderer& r = target->renderer();
    engine::Image image(50, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 50; ++x) {
            // Both gradients fit in a byte, reaching 245 and 234. Columns 0 to 24 are opaque and
            // the rest have alpha 100.
            const uint8_t rgba[4] = {static_cast<uint8_t>(x * 5), static_cast<uint8_t>(y * 6), 200,
                                     static_cast<uint8_t>(x < 25 ? 255 : 100)};
            std::copy_n(rgba, 4, image.pixel(x, y));
        }
    engine::Texture2D* texture = engine::Texture2D::createWithImage(std::move(image), "backdrop");
    texture->retain();
    engine::QuadCommand q = texturedQuad(Rect(0, 0, 200, 160), engine::Color4B(200, 150, 255, 255), texture);
    // Captures q by reference, so the tints set later take effect without a new lambda.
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
        // The picture is stretched four times, which puts the border between its halves at column
        // 100. Stopping at 90 keeps pixels mixed across that border out of the exact comparison.
        EXPECT_EQ(largestDifference(drawn, direct, 200, 0, 90), 0) << "opaque part";
        EXPECT_LE(largestDifference(drawn, direct, 200, 0, 200), 2) << "translucent part";
    };
    // The first draw goes straight from the picture and is the reference for the frames drawn from
    // the copy.
    const std::vector<Uint32> direct = drawFrame(true);
    EXPECT_EQ(r.preparedCopies(), 0u) << "a picture drawn once is not worth preparing";
    // The second draw with the same size and tint is the one that makes the copy; the frame after
    // it must reuse that copy, so the count stays at 1.
    expectLooksLike(drawFrame(true), direct);
    EXPECT_EQ(r.preparedCopies(), 1u);
    expectLooksLike(drawFrame(true), direct);

    const engine::Color4B firstTint = q.color;
    q.color = engine::Color4B(120, 255, 90, 255);  // a new tint is a new copy
    const std::vector<Uint32> retinted = drawFrame(true);
    // A large difference shows that the copy made for the first tint was not used for the second.
    EXPECT_GT(largestDifference(retinted, direct, 200, 0, 200), 50);
    expectLooksLike(drawFrame(true), retinted);
    EXPECT_EQ(r.preparedCopies(), 2u) << "the first tint's copy is kept a while";

    q.color = firstTint;  // back within the while (an animation's pictures in turn): the kept copy
    // The kept copy serves at once: the pixels match the first tint, and the count stays at 2
    // instead of rising to 3.
    expectLooksLike(drawFrame(true), direct);
    EXPECT_EQ(r.preparedCopies(), 2u);

    // Runs one frame fewer than the limit. The first tint's copy was drawn in the last frame
    // before this loop and so is still within it, while the second tint's copy has waited one
    // frame longer and has reached it.
    for (uint64_t n = 1; n < engine::SdlRenderer::kPreparedFramesKept; ++n) drawFrame(false);
    EXPECT_EQ(r.preparedCopies(), 1u) << "only the copy drawn last is still held";
    // One more frame without the picture brings the remaining copy to the limit as well.
    drawFrame(false);
    EXPECT_EQ(r.preparedCopies(), 0u) << "a copy not drawn for a while is let go";
    texture->release();
    engine::AutoreleasePool::getInstance()->clear();
}

TEST(SdlRenderer, HoldsTheOnlyCopyOfAPictureAndAnotherRendererReadsItsFileAgain) {
    const std::string dir = harness::makeTempDir();
    const std::string path = dir + "/red.png";
    engine::Image red(8, 8);
    for (std::size_t i = 0; i < red.rgba.size(); i += 4) {
        red.rgba[i] = 255;
        red.rgba[i + 3] = 255;
    }
    ASSERT_TRUE(engine::savePng(red, path));
    // Made from a file and not from an image in memory, so that the pixels can be read again after
    // they are let go.
    engine::Texture2D* texture = engine::Texture2D::createWithFile(path);
    ASSERT_NE(texture, nullptr);
    texture->retain();
    auto drawsRed = [&](Offscreen& target) {
        target.renderer().beginFrame(engine::Size(kW, kH));
        target.renderer().drawQuad(
            texturedQuad(Rect(0, 0, 8, 8), engine::Color4B(255, 255, 255, 255), texture));
        target.renderer().endFrame();
        // The point (4, 4) is the middle of the quad, away from its edges.
        return worldPixel(target, 4, 4).r == 255;
    };
    auto sdl = Offscreen::create(Backend::SDL, engine::Size(kW, kH));
    EXPECT_TRUE(drawsRed(*sdl));
    EXPECT_FALSE(texture->holdsImage()) << "SDL's copy is the only one";
    // Draws again with the picture's own pixels gone, so this frame has to come from the
    // renderer's copy.
    EXPECT_TRUE(drawsRed(*sdl));
    auto gles = Offscreen::create(Backend::GLES, engine::Size(kW, kH));
    ASSERT_NE(gles, nullptr);
    EXPECT_TRUE(drawsRed(*gles)) << "read from its file again";
    EXPECT_TRUE(texture->holdsImage()) << "the ES 2 renderer keeps them for a lost context";

    // Once its file is gone, a released picture cannot be uploaded again: it is not drawn, and the
    // log says so once.
    texture->releaseImage();
    harness::removeTree(dir);
    std::vector<std::string> logged;
    // The sink writes into a local vector, so it has to be taken out again before that vector goes
    // out of scope.
    engine::setLogSink([&](const std::string& line) { logged.push_back(line); });
    // A new renderer has no copy of the picture yet, so it cannot fall back on an earlier upload.
    auto later = Offscreen::create(Backend::SDL, engine::Size(kW, kH));
    EXPECT_FALSE(drawsRed(*later));
    // Taken between the two failed draws: the first must have logged something, and the second
    // must add nothing, or a missing picture would fill the log frame after frame.
    const std::size_t lines = logged.size();
    EXPECT_FALSE(drawsRed(*later));
    engine::setLogSink({});
    EXPECT_GT(lines, 0u);
    EXPECT_EQ(logged.size(), lines);
    texture->release();
    engine::AutoreleasePool::getInstance()->clear();
}

INSTANTIATE_TEST_SUITE_P(Backends, Renderer, ::testing::Values(Backend::SDL, Backend::GLES),
                         [](const ::testing::TestParamInfo<Backend>& info) {
                             // The backend's name becomes part of the test's name, so it must be
                             // unique and made of letters, digits or underscores.
                             return screenshots::nameOf(info.param);
                         });

}  // namespace
