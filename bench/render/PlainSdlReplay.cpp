// Every call is worked out before timing (textures uploaded, pictures made at their drawn size and
// cut, rectangles planned), so a replay is the SDL calls alone.
#include "bench/render/PlainSdlReplay.h"

#include <chrono>
#include <cstring>
#include <limits>

#include "bench/render/FrameDifference.h"
#include "engine/render/Texture2D.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

// Touching an edge is not enough: in a frame 640 wide, a rectangle starting at x 640 or ending at
// x 0 is off it.
bool onFrame(const SDL_FRect& r, const engine::Size& size) {
    return r.x < size.width && r.y < size.height && r.x + r.w > 0.f && r.y + r.h > 0.f;
}

bool covers(const SDL_FRect& r, const engine::Size& size) {
    return r.x <= 0.f && r.y <= 0.f && r.x + r.w >= size.width && r.y + r.h >= size.height;
}

// A naive upload: SDL keeps the surface's own layout (RGBA), which its blitters convert on every copy.
SDL_Texture* uploadAsItComes(SDL_Renderer* sdl, const engine::Image& image) {
    // The surface borrows the image's pixels and does not own them, so freeing it below leaves the
    // image intact; the texture has its own copy by then.
    SDL_Surface* pixels =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width, image.height,
                                           32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* texture = pixels ? SDL_CreateTextureFromSurface(sdl, pixels) : nullptr;
    SDL_FreeSurface(pixels);
    return texture;
}

}  // namespace

// Plans each frame into a list of calls. The planning draws too, as sourceFor renders pictures and
// times their cuts on the same renderer. _sdl comes from _target, so _target has to be declared
// before it: members are initialised in order of declaration.
PlainSdlReplay::PlainSdlReplay(const std::vector<Frame>& frames, const engine::Size& frameSize, Way way)
    : _way(way),
      _size(frameSize),
      _target(engine::SdlOffscreenTarget::create(frameSize)),
      _sdl(_target->renderer().sdl()) {
    const float height = frameSize.height;
    for (const Frame& frame : frames) {
        Replayed replayed;
        std::vector<engine::Rect> clips;
        // clipEmpty holds while the current clip has no pixel, and draws are skipped meanwhile.
        // drawn turns true at the first draw kept, the one that may make the clear needless.
        bool clipEmpty = false, drawn = false;
        for (const DrawOp& op : frame) {
            Call call;
            call.kind = op.kind;
            switch (op.kind) {
                case DrawOp::QUAD: {
                    const engine::QuadCommand& q = op.quad;
                    // This continue goes on to the next operation, so a quad that shows nothing
                    // leaves no call behind.
                    if (clipEmpty || q.color.a == 0) continue;
                    call.plan = engine::planQuad(q, q.texture ? q.texture->getPixelsWide() : 0,
                                                 q.texture ? q.texture->getPixelsHigh() : 0, height);
                    if (call.plan.kind == engine::SdlQuadPlan::NOTHING) continue;
                    call.color = q.color;
                    if (q.texture) call.texture = uploadFor(q.texture);
                    bool opaqueOverAll = call.plan.kind == engine::SdlQuadPlan::FILL && q.color.a == 255 &&
                                         covers(call.plan.dst, frameSize);
                    if (way == CHEAPEST && call.plan.kind == engine::SdlQuadPlan::COPY) {
                        const Source& source = sourceFor(q, call.plan);
                        call.texture = source.texture;
                        // Alpha is not in the source, so it is still applied at each copy.
                        call.color = engine::Color4B(255, 255, 255, q.color.a);  // the source has the tint
                        for (const Part& p : source.parts) {
                            // The source already has the drawn size, so a part's offset and size
                            // apply unchanged to both rectangles. An opaque part skips blending
                            // only if the quad's alpha is 255 as well.
                            const Piece piece{
                                {source.rect.x + p.x, source.rect.y + p.y, p.w, p.h},
                                {call.plan.dst.x + static_cast<float>(p.x),
                                 call.plan.dst.y + static_cast<float>(p.y), static_cast<float>(p.w),
                                 static_cast<float>(p.h)},
                                p.opaque && q.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND};
                            // Pieces wholly outside the frame would cost a call without changing a
                            // pixel.
                            if (!onFrame(piece.dst, frameSize)) continue;
                            call.pieces.push_back(piece);
                            // One piece has to cover the frame alone; several that do so together
                            // are not recognised, and the clear stays.
                            opaqueOverAll |=
                                piece.blend == SDL_BLENDMODE_NONE && covers(piece.dst, frameSize);
                        }
                    }
                    // Decided once, by a first draw that is a quad. A clip rules it out, since the
                    // quad might then not reach all pixels, and a quad drawn as geometry never
                    // counts as covering.
                    if (!drawn && way == CHEAPEST) replayed.clear = !(opaqueOverAll && clips.empty());
                    drawn = true;
                    break;
                }
                case DrawOp::TRIANGLES:
                    if (clipEmpty) continue;
                    drawn = true;
                    // Takes whole triangles and leaves out a remainder: with 8 vertices i is 0 and
                    // 3, so 6 are used.
                    for (std::size_t i = 0; i + 2 < op.vertices.size(); i += 3)
                        for (std::size_t k = i; k < i + 3; ++k) {
                            const engine::Color4B& c = op.colors[k];
                            SDL_Vertex v;
                            // The scene's y grows upwards and SDL's downwards: in a frame 960
                            // high, y 100 becomes 860.
                            v.position = {op.vertices[k].x, height - op.vertices[k].y};
                            v.color = {c.r, c.g, c.b, c.a};
                            v.tex_coord = {0.f, 0.f};
                            call.vertices.push_back(v);
                        }
                    break;
                case DrawOp::PUSH_CLIP:
                case DrawOp::POP_CLIP:
                    // Each entry is already cut to the ones below it, so a pop brings back the
                    // outer clip without working it out again. A pop with nothing on the stack is
                    // ignored.
                    if (op.kind == DrawOp::PUSH_CLIP)
                        clips.push_back(clips.empty() ? op.clip : clips.back().intersection(op.clip));
                    else if (!clips.empty())
                        clips.pop_back();
                    call.clipped = !clips.empty();
                    // Worked out anew at every push and pop, so draws resume once the clip without
                    // pixels is popped.
                    clipEmpty = call.clipped && !engine::planClip(clips.back(), height, &call.clip);
                    if (clipEmpty) call.clip = SDL_Rect{0, 0, 0, 0};
                    break;
            }
            replayed.calls.push_back(std::move(call));
        }
        _frames.push_back(std::move(replayed));
    }
    SDL_RenderSetClipRect(_sdl, nullptr);
}

PlainSdlReplay::~PlainSdlReplay() {
    // A source's texture is either one of _made or an upload shared with others, so textures are
    // freed from these two lists and not through _sources, which would free some twice.
    for (SDL_Texture* t : _made) SDL_DestroyTexture(t);
    for (auto& u : _uploads) SDL_DestroyTexture(u.second);
}

SDL_Texture* PlainSdlReplay::uploadFor(const engine::Texture2D* texture) {
    // A reference into the map, where a new entry starts as null; assigning to it below stores the
    // upload for later quads with the same texture.
    SDL_Texture*& upload = _uploads[texture];
    if (!upload) {
        const engine::Image& image = texture->getImage();
        upload = _way == AS_DRAWN ? uploadAsItComes(_sdl, image) : engine::uploadImage(_sdl, image);
        SDL_SetTextureScaleMode(upload, SDL_ScaleModeLinear);
    }
    return upload;
}

// A stretched, tinted or flipped picture is made once at its drawn size; any picture's drawn pixels
// are then cut the fastest way.
const PlainSdlReplay::Source& PlainSdlReplay::sourceFor(const engine::QuadCommand& quad,
                                                        const engine::SdlQuadPlan& plan) {
    const int w = static_cast<int>(plan.dst.w), h = static_cast<int>(plan.dst.h);
    const engine::Color4B& c = quad.color;
    // At its own size, untinted and unflipped, a picture can be copied straight from the upload;
    // anything else needs a texture of its own.
    const bool made = c.r != 255 || c.g != 255 || c.b != 255 || plan.src.w != w || plan.src.h != h ||
                      plan.flip != SDL_FLIP_NONE;
    // Holds what changes the drawn pixels. Alpha is left out, so quads differing only in alpha
    // share a source, cut as was fastest for the first of them. The cut stays exact for the
    // others, because blending is chosen for each quad.
    const SourceKey key(quad.texture, plan.src.x, plan.src.y, plan.src.w, plan.src.h, w, h, c.r, c.g, c.b,
                        plan.flip);
    auto found = _sources.find(key);
    if (found != _sources.end()) return found->second;
    Source source;
    // Starts fully transparent, so texels that the plan's rectangle takes from outside the picture
    // are cut away as clear.
    std::vector<uint8_t> pixels(static_cast<std::size_t>(w) * h * 4, 0);
    SDL_Texture* upload = uploadFor(quad.texture);
    if (made) {
        source.texture = SDL_CreateTexture(_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        _made.push_back(source.texture);
        SDL_SetRenderTarget(_sdl, source.texture);
        // Without blending the copy replaces colour and alpha outright. Blended, it would mix with
        // the new texture's undefined contents and lose the picture's own alpha.
        SDL_SetTextureBlendMode(upload, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(upload, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(upload, 255);
        SDL_RenderCopyEx(_sdl, upload, &plan.src, nullptr, 0.0, nullptr, plan.flip);
        // Has to happen while the new texture is still the render target, as SDL reads from the
        // current one. RGBA32 puts alpha in the fourth byte, where cutPicture looks for it.
        SDL_RenderReadPixels(_sdl, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4);
        SDL_SetRenderTarget(_sdl, nullptr);
        source.rect = SDL_Rect{0, 0, w, h};
    } else {
        source.texture = upload;
        source.rect = plan.src;
        const engine::Image& image = quad.texture->getImage();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int px = plan.src.x + x, py = plan.src.y + y;
                if (px >= 0 && py >= 0 && px < image.width && py < image.height)
                    std::memcpy(&pixels[(static_cast<std::size_t>(y) * w + x) * 4], image.pixel(px, py), 4);
            }
    }
    source.parts = fastestCut(source, pixels, quad.color.a);
    return _sources[key] = std::move(source);
}

// Each exact cut drawn a few times at the frame's corner, the fastest of three tries each.
std::vector<Part> PlainSdlReplay::fastestCut(const Source& source, const std::vector<uint8_t>& pixels,
                                             uint8_t alpha) {
    // Nothing is scaled any more at this point, so the cuts are made unfiltered. With six cuts,
    // three tries and four draws a try, each new source is drawn 72 times.
    const int w = source.rect.w, h = source.rect.h;
    double best = std::numeric_limits<double>::max();
    std::vector<Part> fastest;
    for (Cut cut : kEveryCut) {
        std::vector<Part> parts = cutPicture(pixels.data(), w, h, w * 4, cut, false);
        std::vector<Piece> pieces;
        for (const Part& p : parts)
            pieces.push_back({{source.rect.x + p.x, source.rect.y + p.y, p.w, p.h},
                              {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.w),
                               static_cast<float>(p.h)},
                              p.opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND});
        double quickest = std::numeric_limits<double>::max();
        for (int attempt = 0; attempt < 3; ++attempt) {
            const auto t0 = Clock::now();
            for (int n = 0; n < 4; ++n)
                copyPieces(source.texture, engine::Color4B(255, 255, 255, alpha), pieces);
            // SDL may queue copies; the flush makes it carry them out before the clock is read,
            // otherwise the time could be that of the queueing alone.
            SDL_RenderFlush(_sdl);
            // The shortest try counts, as interruptions can only make one longer.
            quickest = std::min(quickest, std::chrono::duration<double>(Clock::now() - t0).count());
        }
        if (quickest < best) {
            best = quickest;
            fastest = std::move(parts);
        }
    }
    return fastest;
}

// Serves both the trials in fastestCut and the replay in draw, so a cut is chosen by the very
// calls it will later cost. Colour, alpha and blending stay with an SDL texture after a copy, and
// other calls share it, so they are set anew each time.
void PlainSdlReplay::copyPieces(SDL_Texture* texture, const engine::Color4B& color,
                                const std::vector<Piece>& pieces) {
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    for (const Piece& piece : pieces) {
        SDL_SetTextureBlendMode(texture, piece.blend);
        SDL_RenderCopyF(_sdl, texture, &piece.src, &piece.dst);
    }
}

// Replays the calls planned for frame i, which must be below the number of frames given to the
// constructor.
void PlainSdlReplay::draw(std::size_t i) {
    const Replayed& frame = _frames[i];
    if (frame.clear) {
        SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_sdl, 0, 0, 0, 255);
        SDL_RenderClear(_sdl);
    }
    // The clear above switched blending off, and fills with an alpha below 255 need it.
    SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_BLEND);
    for (const Call& call : frame.calls) {
        switch (call.kind) {
            case DrawOp::QUAD: {
                const engine::SdlQuadPlan& p = call.plan;
                const engine::Color4B& c = call.color;
                if (p.kind == engine::SdlQuadPlan::FILL) {
                    SDL_SetRenderDrawColor(_sdl, c.r, c.g, c.b, c.a);
                    SDL_RenderFillRectF(_sdl, &p.dst);
                } else if (p.kind == engine::SdlQuadPlan::COPY && _way == CHEAPEST) {
                    copyPieces(call.texture, c, call.pieces);
                } else if (p.kind == engine::SdlQuadPlan::COPY) {
                    // Quads with other colours use the same upload, so its state is set before
                    // each copy.
                    SDL_SetTextureBlendMode(call.texture, SDL_BLENDMODE_BLEND);
                    SDL_SetTextureColorMod(call.texture, c.r, c.g, c.b);
                    SDL_SetTextureAlphaMod(call.texture, c.a);
                    SDL_RenderCopyExF(_sdl, call.texture, &p.src, &p.dst, 0.0, nullptr, p.flip);
                } else if (p.kind == engine::SdlQuadPlan::GEOMETRY) {
                    // The call's colour is not applied here. The texture is set back to neutral
                    // because an earlier copy, or the making of a source, may have left a tint, an
                    // alpha or blending switched off on it.
                    if (call.texture) {
                        SDL_SetTextureBlendMode(call.texture, SDL_BLENDMODE_BLEND);
                        SDL_SetTextureColorMod(call.texture, 255, 255, 255);
                        SDL_SetTextureAlphaMod(call.texture, 255);
                    }
                    SDL_RenderGeometry(_sdl, call.texture, p.vertices, p.vertexCount, p.indices,
                                       p.indexCount);
                }
                break;
            }
            case DrawOp::TRIANGLES:
                // Without an index list SDL takes the vertices in order, three to a triangle.
                SDL_RenderGeometry(_sdl, nullptr, call.vertices.data(),
                                   static_cast<int>(call.vertices.size()), nullptr, 0);
                break;
            case DrawOp::PUSH_CLIP:
            case DrawOp::POP_CLIP:
                // An empty clip rectangle would mean none to SDL; a clip holding no pixel has no
                // draws under it (they were left out), so any rectangle serves.
                SDL_RenderSetClipRect(_sdl, call.clipped ? &call.clip : nullptr);
                break;
        }
    }
    // The next replay must start unclipped, even if the frame ended inside a clip.
    SDL_RenderSetClipRect(_sdl, nullptr);
    // Carries out what is still queued, so that the time of a draw includes its own work.
    SDL_RenderFlush(_sdl);
}

engine::Image PlainSdlReplay::lastFrame() const {
    return imageOf(_target->captureFrame());
}

// An average over the frames, of which there must be at least one. Fills and geometry are not
// counted, and a cut picture counts once per piece: frames with 30 and 50 pieces give 40.
double PlainSdlReplay::copiesPerFrame() const {
    std::size_t copies = 0;
    for (const Replayed& f : _frames)
        for (const Call& c : f.calls)
            if (c.kind == DrawOp::QUAD && c.plan.kind == engine::SdlQuadPlan::COPY)
                copies += _way == CHEAPEST ? c.pieces.size() : 1;
    return static_cast<double>(copies) / static_cast<double>(_frames.size());
}

}  // namespace bench
