// The game's frames replayed with plain SDL calls prepared beforehand, two ways: every copy
// blended, tinted and stretched as it is drawn (what the renderer issued before opaque pictures
// and prepared copies), and the cheapest calls that give the same pixels.
#pragma once

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "bench/render/GameFrames.h"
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
    /// The offscreen target drawn on.
    engine::SdlOffscreenTarget& target() { return *_target; }

private:
    struct Call {
        DrawOp::Kind kind = DrawOp::QUAD;
        engine::SdlQuadPlan plan;
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        engine::Color4B color;
        std::vector<SDL_Vertex> vertices;  // TRIANGLES
        SDL_Rect clip{0, 0, 0, 0};         // PUSH_CLIP, POP_CLIP: the clip from then on
        bool clipped = false;              // PUSH_CLIP, POP_CLIP: whether there is one
        bool clipEmpty = false;            // the clip holds no pixel: calls are skipped
    };
    struct Upload {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
    };
    Upload uploadFor(const engine::Texture2D* texture);
    SDL_Texture* preparedFor(const engine::Texture2D* texture, const Call& call);

    Way _way;
    std::unique_ptr<engine::SdlOffscreenTarget> _target;
    std::vector<std::vector<Call>> _frames;
    std::map<const engine::Texture2D*, Upload> _uploads;
    // picture, source rectangle, drawn size, tint
    using PreparedKey = std::tuple<const engine::Texture2D*, int, int, int, int, int, int, int, int, int>;
    std::map<PreparedKey, SDL_Texture*> _prepared;
};

}  // namespace bench
