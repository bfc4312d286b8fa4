// Quads go through SDL_RenderCopy when they are axis-aligned (the common case, and by far the fastest
// on the software renderer) and through SDL_RenderGeometry otherwise; clips through the clip rectangle.
// An unscaled copy draws only its picture's opacity runs: opaque ones without blending, transparent
// parts not at all. On the software renderer a copy that blends, tints and stretches at once takes
// SDL's slowest path (it stretches into a fresh scratch surface every time), hence the prepared
// copies of large scaled or tinted pictures, drawn by their own runs.
#include "engine/render/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/sdl/SdlQuadPlan.h"

namespace engine {

namespace {

// Smaller stretched or tinted copies are cheap enough drawn directly; larger ones are worth a
// prepared copy.
constexpr int kPrepareMinPixels = 128 * 128;
// Prepared copies together hold at most this many pixels (a few full frames).
constexpr long kPreparedMaxPixels = 4L * 1280 * 1920;

SDL_Vertex vertex(float x, float y, const Color4B& c) {
    SDL_Vertex v;
    v.position = {x, y};
    v.color = {c.r, c.g, c.b, c.a};
    v.tex_coord = {0.f, 0.f};
    return v;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* sdl)
    : _sdl(sdl), _observer(Texture2D::addDestroyObserver([this](uint64_t id) { dropTexture(id); })) {}

SdlRenderer::~SdlRenderer() {
    Texture2D::removeDestroyObserver(_observer);
    for (Prepared& p : _prepared) releaseCopy(p.copy);
    for (auto& upload : _uploads)
        if (upload.second.texture) SDL_DestroyTexture(upload.second.texture);
}

std::size_t SdlRenderer::preparedCopies() const {
    return static_cast<std::size_t>(
        std::count_if(_prepared.begin(), _prepared.end(), [](const Prepared& p) { return p.copy.ready; }));
}

void SdlRenderer::dropTexture(uint64_t id) {
    for (Prepared& p : _prepared)
        if (p.textureId == id) releaseCopy(p.copy);
    _prepared.erase(std::remove_if(_prepared.begin(), _prepared.end(),
                                   [id](const Prepared& p) { return p.textureId == id; }),
                    _prepared.end());
    auto found = _uploads.find(id);
    if (found == _uploads.end()) return;
    if (found->second.texture) SDL_DestroyTexture(found->second.texture);
    _uploads.erase(found);
}

const SdlRenderer::Upload* SdlRenderer::uploadFor(const Texture2D* texture) {
    auto found = _uploads.find(texture->getId());
    if (found != _uploads.end()) return &found->second;
    Upload upload;
    upload.texture = uploadImage(_sdl, texture->getImage());
    if (!upload.texture) {
        log("SdlRenderer: cannot upload \"%s\": %s", texture->getPath().c_str(), SDL_GetError());
    } else {
        SDL_SetTextureScaleMode(upload.texture, SDL_ScaleModeLinear);
        texture->releaseImage();  // SDL's copy is the one drawn from
    }
    // A failed upload is remembered as null so it is reported once, not every frame.
    return &(_uploads[texture->getId()] = upload);
}

void SdlRenderer::beginFrame(const Size& windowSize) {
    _frameSize = windowSize;
    _clips.clear();
    _clipEmpty = false;
    _clearPending = true;
    SDL_RenderSetClipRect(_sdl, nullptr);
    SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::clearUnlessCovered(bool coversFrame) {
    if (!_clearPending) return;
    _clearPending = false;
    if (coversFrame) return;
    // SDL_RenderClear ignores the clip rectangle, so a clip pushed before the first draw is no matter.
    SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_sdl, 0, 0, 0, 255);
    SDL_RenderClear(_sdl);
    SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_BLEND);
}

bool SdlRenderer::coversFrame(const SdlQuadPlan& plan, const QuadCommand& quad) const {
    if (_clips.active() || quad.color.a != 255) return false;
    if (plan.kind == SdlQuadPlan::COPY) {
        const Texture2D& t = *quad.texture;
        if (!opaqueThroughout(t.getOpacityRuns(), t.getPixelsWide(), t.getPixelsHigh())) return false;
    } else if (plan.kind != SdlQuadPlan::FILL) {
        return false;
    }
    const SDL_FRect& d = plan.dst;
    return d.x <= 0.f && d.y <= 0.f && d.x + d.w >= _frameSize.width && d.y + d.h >= _frameSize.height;
}

void SdlRenderer::drawQuad(const QuadCommand& quad) {
    if (_clipEmpty || quad.color.a == 0) return;
    const Upload* upload = nullptr;
    int tw = 0, th = 0;
    if (quad.texture) {
        upload = uploadFor(quad.texture);
        if (!upload->texture) return;
        tw = quad.texture->getPixelsWide();
        th = quad.texture->getPixelsHigh();
    }
    const SdlQuadPlan plan = planQuad(quad, tw, th, _frameSize.height);
    if (plan.kind == SdlQuadPlan::NOTHING) return;
    clearUnlessCovered(coversFrame(plan, quad));
    switch (plan.kind) {
        case SdlQuadPlan::NOTHING:
            return;
        case SdlQuadPlan::FILL:
            SDL_SetRenderDrawColor(_sdl, quad.color.r, quad.color.g, quad.color.b, quad.color.a);
            SDL_RenderFillRectF(_sdl, &plan.dst);
            return;
        case SdlQuadPlan::COPY:
            copy(*upload, quad, plan.src, plan.dst, plan.flip);
            return;
        case SdlQuadPlan::GEOMETRY: {
            SDL_Texture* texture = upload ? upload->texture : nullptr;
            if (texture) {
                // Geometry carries the modulation in its vertices; the texture's own must stay neutral.
                SDL_SetTextureColorMod(texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(texture, 255);
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            }
            SDL_RenderGeometry(_sdl, texture, plan.vertices, plan.vertexCount, plan.indices, plan.indexCount);
            return;
        }
    }
}

void SdlRenderer::copy(const Upload& upload, const QuadCommand& quad, const SDL_Rect& src,
                       const SDL_FRect& dst, int flip) {
    const Color4B& c = quad.color;
    if (const Prepared* prepared = preparedFor(upload, quad, src, dst, flip)) {
        drawPrepared(prepared->copy, dst, c.a);
        return;
    }
    if (flip == SDL_FLIP_NONE && src.w == static_cast<int>(dst.w) && src.h == static_cast<int>(dst.h)) {
        drawRuns(upload.texture, quad.texture->getOpacityRuns(), src, dst, c);
        return;
    }
    // Stretched or flipped: the whole part in one copy, blended unless the picture is opaque throughout.
    const Texture2D& t = *quad.texture;
    const bool opaque =
        c.a == 255 && opaqueThroughout(t.getOpacityRuns(), t.getPixelsWide(), t.getPixelsHigh());
    SDL_Texture* texture = upload.texture;
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopyExF(_sdl, texture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::drawRuns(SDL_Texture* texture, const OpacityRuns& runs, const SDL_Rect& src,
                           const SDL_FRect& dst, const Color4B& c) {
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    for (const OpacityRun& run : runs) {
        const int x0 = std::max(run.x, src.x), x1 = std::min(run.x + run.w, src.x + src.w);
        const int y0 = std::max(run.y, src.y), y1 = std::min(run.y + run.h, src.y + src.h);
        if (x0 >= x1 || y0 >= y1) continue;
        const SDL_FRect to{dst.x + static_cast<float>(x0 - src.x), dst.y + static_cast<float>(y0 - src.y),
                           static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)};
        if (!onFrame(to)) continue;
        copyPart(texture, SDL_Rect{x0, y0, x1 - x0, y1 - y0}, to, run.opaque && c.a == 255);
    }
}

void SdlRenderer::copyPart(SDL_Texture* texture, const SDL_Rect& from, const SDL_FRect& to, bool opaque) {
    // Copied blocks start and end on the frame's 16-pixel columns; an opaque pixel blends to itself.
    const int x = static_cast<int>(to.x);
    const int begin = opaque ? ((x + 15) & ~15) - x : from.w,
              end = opaque ? ((x + from.w) & ~15) - x : from.w;
    auto part = [&](int a, int b, SDL_BlendMode mode) {
        if (a >= b) return;
        SDL_SetTextureBlendMode(texture, mode);
        const SDL_Rect source{from.x + a, from.y, b - a, from.h};
        const SDL_FRect place{to.x + static_cast<float>(a), to.y, static_cast<float>(b - a), to.h};
        SDL_RenderCopyF(_sdl, texture, &source, &place);
    };
    if (!opaque || end - begin < 16) {
        part(0, from.w, SDL_BLENDMODE_BLEND);
        return;
    }
    part(0, begin, SDL_BLENDMODE_BLEND);
    part(begin, end, SDL_BLENDMODE_NONE);
    part(end, from.w, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::drawPrepared(const PreparedCopy& copy, const SDL_FRect& dst, uint8_t alpha) {
    for (const PreparedPart& part : copy.parts) {
        const SDL_FRect to{dst.x + static_cast<float>(part.toX), dst.y + static_cast<float>(part.toY),
                           static_cast<float>(part.w), static_cast<float>(part.h)};
        if (!onFrame(to)) continue;
        SDL_SetTextureAlphaMod(part.texture, alpha);
        copyPart(part.texture, SDL_Rect{0, 0, part.w, part.h}, to, part.opaque && alpha == 255);
    }
}

const SdlRenderer::Prepared* SdlRenderer::preparedFor(const Upload& upload, const QuadCommand& quad,
                                                      const SDL_Rect& src, const SDL_FRect& dst, int flip) {
    const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    const Color4B& c = quad.color;
    const bool plain = src.w == w && src.h == h && c.r == 255 && c.g == 255 && c.b == 255;
    // A flip takes SDL through a scratch surface at any size; a plain stretch or tint only costs
    // that much on a large picture.
    if (flip == SDL_FLIP_NONE && (plain || w * h < kPrepareMinPixels)) return nullptr;
    const uint64_t id = quad.texture->getId();
    for (Prepared& p : _prepared) {
        if (p.textureId != id || p.srcX != src.x || p.srcY != src.y || p.srcW != src.w || p.srcH != src.h ||
            p.w != w || p.h != h || p.r != c.r || p.g != c.g || p.b != c.b || p.flip != flip)
            continue;
        p.lastDrawn = _frame;
        // Drawn this way a second frame running: worth preparing (a scale animation never is).
        if (!p.copy.ready) {
            p.copy = prepareCopy(_sdl, upload.texture, src, w, h, c, static_cast<SDL_RendererFlip>(flip));
            applyClip();  // switching targets resets the clip rectangle
        }
        return p.copy.ready ? &p : nullptr;
    }
    if (!makeRoomForPrepared(static_cast<long>(w) * h)) return nullptr;
    Prepared seen;
    seen.textureId = id;
    seen.srcX = src.x;
    seen.srcY = src.y;
    seen.srcW = src.w;
    seen.srcH = src.h;
    seen.w = w;
    seen.h = h;
    seen.r = c.r;
    seen.g = c.g;
    seen.b = c.b;
    seen.flip = flip;
    seen.lastDrawn = _frame;
    _prepared.push_back(seen);
    return nullptr;
}

// Room for pixels more within the bound, letting go of the copies drawn least recently (never one
// drawn in this frame); false when there is none.
bool SdlRenderer::makeRoomForPrepared(long pixels) {
    long held = 0;
    for (const Prepared& p : _prepared) held += p.pixels();
    while (held + pixels > kPreparedMaxPixels) {
        auto oldest = _prepared.end();
        for (auto p = _prepared.begin(); p != _prepared.end(); ++p)
            if (p->lastDrawn != _frame && (oldest == _prepared.end() || p->lastDrawn < oldest->lastDrawn))
                oldest = p;
        if (oldest == _prepared.end()) return false;
        held -= oldest->pixels();
        releaseCopy(oldest->copy);
        _prepared.erase(oldest);
    }
    return true;
}

// A picture seen once is forgotten unless it is drawn the same way the next frame; a prepared copy
// is kept while it is drawn at least once every kPreparedFramesKept frames.
void SdlRenderer::dropUnusedPrepared() {
    const uint64_t frame = _frame++;
    auto unused = [frame](const Prepared& p) {
        return p.copy.ready ? frame - p.lastDrawn >= kPreparedFramesKept : p.lastDrawn != frame;
    };
    for (Prepared& p : _prepared)
        if (unused(p)) releaseCopy(p.copy);
    _prepared.erase(std::remove_if(_prepared.begin(), _prepared.end(), unused), _prepared.end());
}

void SdlRenderer::drawTriangles(const Vec2* vertices, const Color4B* colors, int count) {
    count -= count % 3;
    if (_clipEmpty || count <= 0) return;
    clearUnlessCovered(false);
    _scratch.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) _scratch[i] = vertex(vertices[i].x, toScreenY(vertices[i].y), colors[i]);
    SDL_RenderGeometry(_sdl, nullptr, _scratch.data(), count, nullptr, 0);
}

void SdlRenderer::pushClip(const Rect& worldRect) {
    _clips.push(worldRect);
    applyClip();
}

void SdlRenderer::popClip() {
    _clips.pop();
    applyClip();
}

void SdlRenderer::applyClip() {
    _clipEmpty = false;
    if (!_clips.active()) {
        SDL_RenderSetClipRect(_sdl, nullptr);
        return;
    }
    SDL_Rect clip;
    if (!planClip(_clips.innermost(), _frameSize.height, &clip)) {
        // SDL treats an empty clip rectangle as "no clipping"; here it must hide everything.
        _clipEmpty = true;
        return;
    }
    SDL_RenderSetClipRect(_sdl, &clip);
}

void SdlRenderer::endFrame() {
    clearUnlessCovered(false);
    dropUnusedPrepared();
    _clips.clear();
    _clipEmpty = false;
    SDL_RenderSetClipRect(_sdl, nullptr);
    SDL_RenderFlush(_sdl);
}

}  // namespace engine
