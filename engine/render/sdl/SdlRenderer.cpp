// Quads go through SDL_RenderCopy when they are axis-aligned (the common case, and by far the fastest
// on the software renderer) and through SDL_RenderGeometry otherwise; clips through the clip rectangle.
#include "engine/render/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Texture2D has one destroy observer; it fans out to every live SDL renderer.
// Never destroyed: textures may die during static destruction, after any function-local static.
std::vector<SdlRenderer*>& liveRenderers() {
    static auto* renderers = new std::vector<SdlRenderer*>();
    return *renderers;
}

void onTextureDestroyed(uint64_t id) {
    for (SdlRenderer* r : liveRenderers()) r->dropTexture(id);
}

constexpr float kEpsilon = 1e-3f;

bool near(float a, float b) {
    return std::fabs(a - b) < kEpsilon;
}

SDL_Vertex vertex(float x, float y, const Color4B& c, const Vec2& uv) {
    SDL_Vertex v;
    v.position = {x, y};
    v.color = {c.r, c.g, c.b, c.a};
    v.tex_coord = {uv.x, uv.y};
    return v;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* sdl) : _sdl(sdl) {
    if (liveRenderers().empty()) Texture2D::setDestroyObserver(onTextureDestroyed);
    liveRenderers().push_back(this);
}

SdlRenderer::~SdlRenderer() {
    auto& live = liveRenderers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (live.empty()) Texture2D::setDestroyObserver(nullptr);
    for (auto& upload : _uploads) SDL_DestroyTexture(upload.second);
}

void SdlRenderer::dropTexture(uint64_t id) {
    auto found = _uploads.find(id);
    if (found == _uploads.end()) return;
    SDL_DestroyTexture(found->second);
    _uploads.erase(found);
}

SDL_Texture* SdlRenderer::uploadFor(const Texture2D* texture) {
    auto found = _uploads.find(texture->getId());
    if (found != _uploads.end()) return found->second;
    SDL_Texture* uploaded = SDL_CreateTextureFromSurface(_sdl, texture->getSurface());
    if (!uploaded) {
        log("SdlRenderer: cannot upload \"%s\": %s", texture->getPath().c_str(), SDL_GetError());
    } else {
        SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(uploaded, SDL_ScaleModeLinear);
    }
    // A failed upload is remembered as null so it is reported once, not every frame.
    _uploads[texture->getId()] = uploaded;
    return uploaded;
}

void SdlRenderer::beginFrame(const Size& windowSize) {
    _height = windowSize.height;
    _clips.clear();
    _clipEmpty = false;
    SDL_RenderSetClipRect(_sdl, nullptr);
    SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_sdl, 0, 0, 0, 255);
    SDL_RenderClear(_sdl);
    SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_BLEND);
}

bool SdlRenderer::axisAlignedDraw(const QuadCommand& q, SDL_Texture* texture) {
    const Vec2 &bl = q.corners[0], &br = q.corners[1], &tr = q.corners[2], &tl = q.corners[3];
    if (!near(bl.y, br.y) || !near(tl.y, tr.y) || !near(bl.x, tl.x) || !near(br.x, tr.x)) return false;
    // Edges snap to whole pixels: SDL truncates position and size apart, which opens one-pixel
    // seams between abutting quads (the nine-slice patches) at fractional scales.
    const float left = std::floor(std::min(bl.x, br.x)), right = std::floor(std::max(bl.x, br.x));
    const float top = std::floor(toScreenY(std::max(bl.y, tl.y)));
    const float bottom = std::floor(toScreenY(std::min(bl.y, tl.y)));
    SDL_FRect dst{left, top, right - left, bottom - top};
    if (!texture) {
        SDL_SetRenderDrawColor(_sdl, q.color.r, q.color.g, q.color.b, q.color.a);
        SDL_RenderFillRectF(_sdl, &dst);
        return true;
    }
    const Vec2* uv = q.uv;
    // Texture coordinates must also run along the axes (an atlas frame stored rotated does not).
    if (!near(uv[0].x, uv[3].x) || !near(uv[1].x, uv[2].x) || !near(uv[0].y, uv[1].y) ||
        !near(uv[3].y, uv[2].y))
        return false;
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    float u0 = std::min(uv[3].x, uv[2].x), u1 = std::max(uv[3].x, uv[2].x);
    float v0 = std::min(uv[3].y, uv[0].y), v1 = std::max(uv[3].y, uv[0].y);
    int sx = static_cast<int>(std::lround(u0 * tw)), sy = static_cast<int>(std::lround(v0 * th));
    SDL_Rect src{sx, sy, static_cast<int>(std::lround(u1 * tw)) - sx,
                 static_cast<int>(std::lround(v1 * th)) - sy};
    if (src.w <= 0 || src.h <= 0) return true;
    // A flip comes from the texture coordinates running backwards or from a mirroring transform.
    bool flipH = (uv[3].x > uv[2].x) != (br.x < bl.x);
    bool flipV = (uv[3].y > uv[0].y) != (tl.y < bl.y);
    SDL_SetTextureColorMod(texture, q.color.r, q.color.g, q.color.b);
    SDL_SetTextureAlphaMod(texture, q.color.a);
    if (!flipH && !flipV) {
        SDL_RenderCopyF(_sdl, texture, &src, &dst);
    } else {
        int flip = (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(_sdl, texture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    return true;
}

void SdlRenderer::drawQuad(const QuadCommand& quad) {
    if (_clipEmpty || quad.color.a == 0) return;
    SDL_Texture* texture = nullptr;
    if (quad.texture) {
        texture = uploadFor(quad.texture);
        if (!texture) return;
    }
    if (axisAlignedDraw(quad, texture)) return;
    if (texture) {
        // Geometry carries the modulation in its vertices; the texture's own must stay neutral.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_Vertex v[5];
    for (int i = 0; i < 4; ++i)
        v[i] = vertex(quad.corners[i].x, toScreenY(quad.corners[i].y), quad.color, quad.uv[i]);
    const Vec2* c = quad.corners;
    bool turnedRect =
        near(c[0].x, c[1].x) && near(c[3].x, c[2].x) && near(c[0].y, c[3].y) && near(c[1].y, c[2].y);
    if (!turnedRect) {
        static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(_sdl, texture, v, 4, kIndices, 6);
        return;
    }
    // SDL's software renderer turns two triangles forming an upright rectangle into a copy and
    // loses a quarter turn of the texture on the way; a fan around the centre is not such a pair.
    Vec2 centre = (c[0] + c[1] + c[2] + c[3]) * 0.25f;
    Vec2 uvCentre = (quad.uv[0] + quad.uv[1] + quad.uv[2] + quad.uv[3]) * 0.25f;
    v[4] = vertex(centre.x, toScreenY(centre.y), quad.color, uvCentre);
    static const int kFan[12] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
    SDL_RenderGeometry(_sdl, texture, v, 5, kFan, 12);
}

void SdlRenderer::drawTriangles(const Vec2* vertices, const Color4B* colors, int count) {
    count -= count % 3;
    if (_clipEmpty || count <= 0) return;
    _scratch.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        _scratch[i] = vertex(vertices[i].x, toScreenY(vertices[i].y), colors[i], Vec2::ZERO);
    SDL_RenderGeometry(_sdl, nullptr, _scratch.data(), count, nullptr, 0);
}

void SdlRenderer::pushClip(const Rect& worldRect) {
    _clips.push_back(_clips.empty() ? worldRect : _clips.back().intersection(worldRect));
    applyClip();
}

void SdlRenderer::popClip() {
    if (!_clips.empty()) _clips.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    _clipEmpty = false;
    if (_clips.empty()) {
        SDL_RenderSetClipRect(_sdl, nullptr);
        return;
    }
    // World rects run up from the bottom; SDL's run down from the top.
    const Rect& r = _clips.back();
    int x0 = static_cast<int>(std::lround(r.getMinX())), x1 = static_cast<int>(std::lround(r.getMaxX()));
    int top = static_cast<int>(std::lround(toScreenY(r.getMaxY())));
    int bottom = static_cast<int>(std::lround(toScreenY(r.getMinY())));
    SDL_Rect clip{x0, top, x1 - x0, bottom - top};
    if (clip.w <= 0 || clip.h <= 0) {
        // SDL treats an empty clip rectangle as "no clipping"; here it must hide everything.
        _clipEmpty = true;
        return;
    }
    SDL_RenderSetClipRect(_sdl, &clip);
}

void SdlRenderer::endFrame() {
    _clips.clear();
    _clipEmpty = false;
    SDL_RenderSetClipRect(_sdl, nullptr);
    SDL_RenderFlush(_sdl);
}

}  // namespace engine
