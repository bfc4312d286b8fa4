// The game's frames replayed with plain SDL calls worked out beforehand, two ways. As drawn: every
// copy blended, tinted and stretched as the scene graph asks, knowing nothing of the pictures. The
// cheapest: what a skilled hand would write for the same pixels: every stretched, tinted or flipped
// picture made once at its drawn size, each picture cut into the parts that show in whichever exact
// way draws fastest on this target (measured), opaque parts copied without blending, transparent
// ones not at all, textures in the layout SDL blits fastest, and no clear under a first draw that
// covers the frame opaquely.
#pragma once

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "bench/render/GameFrames.h"
#include "bench/render/PictureParts.h"
#include "engine/render/Image.h"
#include "engine/render/desktop/SdlOffscreenTarget.h"
#include "engine/render/sdl/SdlQuadPlan.h"

namespace bench {

class PlainSdlReplay {
public:
    enum Way { AS_DRAWN, CHEAPEST };
    PlainSdlReplay(const std::vector<Frame>& frames, const engine::Size& frameSize, Way way);
    ~PlainSdlReplay();
    PlainSdlReplay(const PlainSdlReplay&) = delete;
    PlainSdlReplay& operator=(const PlainSdlReplay&) = delete;

    /// Draws frame i as prepared.
    void draw(std::size_t i);
    /// The last frame drawn.
    engine::Image lastFrame() const;
    /// Copies the frames take on average (each part of a cut picture is one).
    double copiesPerFrame() const;

private:
    // One copy of a texture rectangle, blended or not.
    struct Piece {
        SDL_Rect src;
        SDL_FRect dst;
        SDL_BlendMode blend;
    };
    struct Call {
        DrawOp::Kind kind = DrawOp::QUAD;
        engine::SdlQuadPlan plan;  // FILL, GEOMETRY; COPY as drawn
        SDL_Texture* texture = nullptr;
        engine::Color4B color;
        std::vector<Piece> pieces;         // COPY, the cheapest way
        std::vector<SDL_Vertex> vertices;  // TRIANGLES
        SDL_Rect clip{0, 0, 0, 0};         // PUSH_CLIP, POP_CLIP: the clip from then on
        bool clipped = false;              // PUSH_CLIP, POP_CLIP: whether there is one
    };
    struct Replayed {
        std::vector<Call> calls;
        bool clear = true;
    };
    // A picture as the cheapest way copies it: a texture rectangle at the drawn size, its colour
    // already applied, and the parts of it that show.
    struct Source {
        SDL_Texture* texture = nullptr;
        SDL_Rect rect{0, 0, 0, 0};
        std::vector<Part> parts;
    };
    using SourceKey = std::tuple<const engine::Texture2D*, int, int, int, int, int, int, int, int, int, int>;

    SDL_Texture* uploadFor(const engine::Texture2D* texture);
    const Source& sourceFor(const engine::QuadCommand& quad, const engine::SdlQuadPlan& plan);
    std::vector<Part> fastestCut(const Source& source, const std::vector<uint8_t>& pixels, uint8_t alpha);
    void copyPieces(SDL_Texture* texture, const engine::Color4B& color, const std::vector<Piece>& pieces);

    Way _way;
    engine::Size _size;
    std::unique_ptr<engine::SdlOffscreenTarget> _target;
    SDL_Renderer* _sdl;
    std::vector<Replayed> _frames;
    std::map<const engine::Texture2D*, SDL_Texture*> _uploads;
    std::map<SourceKey, Source> _sources;
    std::vector<SDL_Texture*> _made;  // stretched, tinted or flipped pictures
};

}  // namespace bench
