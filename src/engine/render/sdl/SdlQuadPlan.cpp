// planQuad: the axis-aligned copy when the corners and texture coordinates allow it, else triangles.
#include "engine/render/sdl/SdlQuadPlan.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/ClipStack.h"

namespace engine {

namespace {

constexpr float kEpsilon = 1e-3f;

bool near(float a, float b) {
    return std::fabs(a - b) < kEpsilon;
}

float snapToPixel(float v) {
    return std::floor(v + kEpsilon);
}

SDL_Vertex vertex(float x, float y, const Color4B& c, const Vec2& uv) {
    SDL_Vertex v;
    v.position = {x, y};
    v.color = {c.r, c.g, c.b, c.a};
    v.tex_coord = {uv.x, uv.y};
    return v;
}

bool planAxisAligned(const QuadCommand& q, int tw, int th, float frameHeight, SdlQuadPlan& plan) {
    const Vec2 &bl = q.corners[0], &br = q.corners[1], &tr = q.corners[2], &tl = q.corners[3];
    if (!near(bl.y, br.y) || !near(tl.y, tr.y) || !near(bl.x, tl.x) || !near(br.x, tr.x)) return false;
    // Edges snap to whole pixels: SDL truncates position and size apart, which opens one-pixel
    // seams between abutting quads (the nine-slice patches) at fractional scales. An edge a hair
    // below a whole pixel is on it: rounding in the transforms must not stretch a picture by a row.
    const float left = snapToPixel(std::min(bl.x, br.x)), right = snapToPixel(std::max(bl.x, br.x));
    const float top = snapToPixel(frameHeight - std::max(bl.y, tl.y));
    const float bottom = snapToPixel(frameHeight - std::min(bl.y, tl.y));
    plan.dst = SDL_FRect{left, top, right - left, bottom - top};
    if (!q.texture) {
        plan.kind = SdlQuadPlan::FILL;
        return true;
    }
    const Vec2* uv = q.uv;
    // Texture coordinates must also run along the axes (an atlas frame stored rotated does not).
    if (!near(uv[0].x, uv[3].x) || !near(uv[1].x, uv[2].x) || !near(uv[0].y, uv[1].y) ||
        !near(uv[3].y, uv[2].y))
        return false;
    float u0 = std::min(uv[3].x, uv[2].x), u1 = std::max(uv[3].x, uv[2].x);
    float v0 = std::min(uv[3].y, uv[0].y), v1 = std::max(uv[3].y, uv[0].y);
    int sx = static_cast<int>(std::lround(u0 * tw)), sy = static_cast<int>(std::lround(v0 * th));
    plan.src = SDL_Rect{sx, sy, static_cast<int>(std::lround(u1 * tw)) - sx,
                        static_cast<int>(std::lround(v1 * th)) - sy};
    if (plan.src.w <= 0 || plan.src.h <= 0) {
        plan.kind = SdlQuadPlan::NOTHING;
        return true;
    }
    // A flip comes from the texture coordinates running backwards or from a mirroring transform.
    bool flipH = (uv[3].x > uv[2].x) != (br.x < bl.x);
    bool flipV = (uv[3].y > uv[0].y) != (tl.y < bl.y);
    plan.flip =
        static_cast<SDL_RendererFlip>((flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0));
    plan.kind = SdlQuadPlan::COPY;
    return true;
}

}  // namespace

SdlQuadPlan planQuad(const QuadCommand& quad, int textureW, int textureH, float frameHeight) {
    SdlQuadPlan plan;
    if (planAxisAligned(quad, textureW, textureH, frameHeight, plan)) return plan;
    plan.kind = SdlQuadPlan::GEOMETRY;
    for (int i = 0; i < 4; ++i)
        plan.vertices[i] = vertex(quad.corners[i].x, frameHeight - quad.corners[i].y, quad.color, quad.uv[i]);
    const Vec2* c = quad.corners;
    bool turnedRect =
        near(c[0].x, c[1].x) && near(c[3].x, c[2].x) && near(c[0].y, c[3].y) && near(c[1].y, c[2].y);
    if (!turnedRect) {
        static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
        plan.vertexCount = 4;
        plan.indices = kIndices;
        plan.indexCount = 6;
        return plan;
    }
    // SDL's software renderer turns two triangles forming an upright rectangle into a copy and
    // loses a quarter turn of the texture on the way; a fan around the centre is not such a pair.
    Vec2 centre = (c[0] + c[1] + c[2] + c[3]) * 0.25f;
    Vec2 uvCentre = (quad.uv[0] + quad.uv[1] + quad.uv[2] + quad.uv[3]) * 0.25f;
    plan.vertices[4] = vertex(centre.x, frameHeight - centre.y, quad.color, uvCentre);
    static const int kFan[12] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
    plan.vertexCount = 5;
    plan.indices = kFan;
    plan.indexCount = 12;
    return plan;
}

SDL_Texture* uploadImage(SDL_Renderer* sdl, const Image& image) {
    if (image.empty()) {
        SDL_SetError("the picture has no pixels");
        return nullptr;
    }
    // ARGB8888 is the software renderer's frame layout: copies are row copies, and blending takes
    // SDL's fastest blitter. The pixels go over a band of rows at a time, so that no second copy of
    // the whole picture is ever held.
    SDL_Texture* texture =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!texture) return nullptr;
    constexpr int kBandRows = 32;
    const int pitch = image.width * 4;
    std::vector<uint8_t> band(static_cast<std::size_t>(pitch) * std::min(kBandRows, image.height));
    for (int y = 0; y < image.height; y += kBandRows) {
        const SDL_Rect rows{0, y, image.width, std::min(kBandRows, image.height - y)};
        if (SDL_ConvertPixels(rows.w, rows.h, SDL_PIXELFORMAT_RGBA32, image.pixel(0, y), pitch,
                              SDL_PIXELFORMAT_ARGB8888, band.data(), pitch) != 0 ||
            SDL_UpdateTexture(texture, &rows, band.data(), pitch) != 0) {
            SDL_DestroyTexture(texture);
            return nullptr;
        }
    }
    return texture;
}

bool planClip(const Rect& worldRect, float frameHeight, SDL_Rect* clip) {
    const PixelRect p = pixelsOf(worldRect, frameHeight);
    *clip = SDL_Rect{p.x, p.top, p.w, p.h};
    return !p.holdsNoPixel();
}

}  // namespace engine
