// Every call is worked out before timing (textures uploaded, rectangles planned, copies made), so a
// replay is the SDL calls alone.
#include "bench/render/PlainSdlReplay.h"

#include "engine/render/Texture2D.h"

namespace bench {

PlainSdlReplay::PlainSdlReplay(const std::vector<Frame>& frames, const engine::Size& frameSize, Way way)
    : _way(way), _target(engine::SdlOffscreenTarget::create(frameSize)) {
    const float height = frameSize.height;
    for (const Frame& frame : frames) {
        std::vector<Call> calls;
        std::vector<engine::Rect> clips;
        bool clipEmpty = false;
        for (const DrawOp& op : frame) {
            Call call;
            call.kind = op.kind;
            call.clipEmpty = clipEmpty;
            switch (op.kind) {
                case DrawOp::QUAD: {
                    const engine::QuadCommand& q = op.quad;
                    if (clipEmpty || q.color.a == 0) continue;
                    Upload upload;
                    if (q.texture) upload = uploadFor(q.texture);
                    call.plan = engine::planQuad(q, q.texture ? q.texture->getPixelsWide() : 0,
                                                 q.texture ? q.texture->getPixelsHigh() : 0, height);
                    call.texture = upload.texture;
                    call.color = q.color;
                    const bool opaque = upload.opaque && q.color.a == 255;
                    if (way == CHEAPEST && call.plan.kind == engine::SdlQuadPlan::COPY) {
                        if (opaque) call.blend = SDL_BLENDMODE_NONE;
                        if (SDL_Texture* prepared = preparedFor(q.texture, call)) {
                            call.texture = prepared;
                            call.plan.src = SDL_Rect{0, 0, static_cast<int>(call.plan.dst.w),
                                                     static_cast<int>(call.plan.dst.h)};
                            call.color = engine::Color4B(255, 255, 255, q.color.a);
                        }
                    }
                    break;
                }
                case DrawOp::TRIANGLES:
                    if (clipEmpty) continue;
                    for (std::size_t i = 0; i + 2 < op.vertices.size(); i += 3)
                        for (std::size_t k = i; k < i + 3; ++k) {
                            const engine::Color4B& c = op.colors[k];
                            SDL_Vertex v;
                            v.position = {op.vertices[k].x, height - op.vertices[k].y};
                            v.color = {c.r, c.g, c.b, c.a};
                            v.tex_coord = {0.f, 0.f};
                            call.vertices.push_back(v);
                        }
                    break;
                case DrawOp::PUSH_CLIP:
                case DrawOp::POP_CLIP:
                    if (op.kind == DrawOp::PUSH_CLIP)
                        clips.push_back(clips.empty() ? op.clip : clips.back().intersection(op.clip));
                    else if (!clips.empty())
                        clips.pop_back();
                    call.clipped = !clips.empty();
                    clipEmpty = call.clipped && !engine::planClip(clips.back(), height, &call.clip);
                    call.clipEmpty = clipEmpty;
                    break;
            }
            calls.push_back(std::move(call));
        }
        _frames.push_back(std::move(calls));
    }
    SDL_RenderSetClipRect(_target->renderer().sdl(), nullptr);
}

PlainSdlReplay::~PlainSdlReplay() {
    for (auto& p : _prepared) SDL_DestroyTexture(p.second);
    for (auto& u : _uploads) SDL_DestroyTexture(u.second.texture);
}

PlainSdlReplay::Upload PlainSdlReplay::uploadFor(const engine::Texture2D* texture) {
    auto found = _uploads.find(texture);
    if (found != _uploads.end()) return found->second;
    Upload upload;
    upload.texture = engine::uploadImage(_target->renderer().sdl(), texture->getImage());
    upload.opaque = engine::opaqueThroughout(texture->getOpacityRuns(), texture->getPixelsWide(),
                                             texture->getPixelsHigh());
    SDL_SetTextureBlendMode(upload.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(upload.texture, SDL_ScaleModeLinear);
    return _uploads[texture] = upload;
}

// Every stretched or tinted copy, made once: nothing is redone while it stays the same.
SDL_Texture* PlainSdlReplay::preparedFor(const engine::Texture2D* texture, const Call& call) {
    const SDL_Rect& s = call.plan.src;
    const int w = static_cast<int>(call.plan.dst.w), h = static_cast<int>(call.plan.dst.h);
    const engine::Color4B& c = call.color;
    if (call.plan.flip != SDL_FLIP_NONE) return nullptr;
    if (s.w == w && s.h == h && c.r == 255 && c.g == 255 && c.b == 255) return nullptr;
    SDL_Texture*& prepared = _prepared[PreparedKey(texture, s.x, s.y, s.w, s.h, w, h, c.r, c.g, c.b)];
    engine::OpacityRuns runs;
    if (!prepared) prepared = engine::prepareCopy(_target->renderer().sdl(), call.texture, s, w, h, c, &runs);
    return prepared;
}

void PlainSdlReplay::draw(std::size_t i) {
    SDL_Renderer* sdl = _target->renderer().sdl();
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    for (const Call& call : _frames[i]) {
        switch (call.kind) {
            case DrawOp::QUAD: {
                const engine::SdlQuadPlan& p = call.plan;
                const engine::Color4B& c = call.color;
                if (p.kind == engine::SdlQuadPlan::FILL) {
                    SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
                    SDL_RenderFillRectF(sdl, &p.dst);
                } else if (p.kind == engine::SdlQuadPlan::COPY) {
                    SDL_SetTextureBlendMode(call.texture, call.blend);
                    SDL_SetTextureColorMod(call.texture, c.r, c.g, c.b);
                    SDL_SetTextureAlphaMod(call.texture, c.a);
                    if (p.flip == SDL_FLIP_NONE)
                        SDL_RenderCopyF(sdl, call.texture, &p.src, &p.dst);
                    else
                        SDL_RenderCopyExF(sdl, call.texture, &p.src, &p.dst, 0.0, nullptr, p.flip);
                } else if (p.kind == engine::SdlQuadPlan::GEOMETRY) {
                    if (call.texture) {
                        SDL_SetTextureBlendMode(call.texture, SDL_BLENDMODE_BLEND);
                        SDL_SetTextureColorMod(call.texture, 255, 255, 255);
                        SDL_SetTextureAlphaMod(call.texture, 255);
                    }
                    SDL_RenderGeometry(sdl, call.texture, p.vertices, p.vertexCount, p.indices, p.indexCount);
                }
                break;
            }
            case DrawOp::TRIANGLES:
                SDL_RenderGeometry(sdl, nullptr, call.vertices.data(), static_cast<int>(call.vertices.size()),
                                   nullptr, 0);
                break;
            case DrawOp::PUSH_CLIP:
            case DrawOp::POP_CLIP:
                SDL_RenderSetClipRect(sdl, call.clipped && !call.clipEmpty ? &call.clip : nullptr);
                break;
        }
    }
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_RenderFlush(sdl);
}

}  // namespace bench
