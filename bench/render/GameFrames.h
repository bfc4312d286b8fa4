// The game's own draw lists: a seeded autopilot run of the real game, headless, with every draw
// call of chosen frames kept so they can be replayed through any drawing path.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

namespace bench {

/// One draw call as the scene graph issued it.
struct DrawOp {
    enum Kind { QUAD, TRIANGLES, PUSH_CLIP, POP_CLIP };
    Kind kind = QUAD;
    engine::QuadCommand quad;             // QUAD
    std::vector<engine::Vec2> vertices;   // TRIANGLES
    std::vector<engine::Color4B> colors;  // TRIANGLES
    engine::Rect clip;                    // PUSH_CLIP
};

using Frame = std::vector<DrawOp>;

/// The frames every render benchmark replays (one seeded run, played once per process).
const class GameFrames& sharedGameFrames();

/// Draws frame through renderer, as the scene graph drew it.
void replay(engine::Renderer& renderer, const Frame& frame, const engine::Size& frameSize);

/// Frames of one run; the textures they name stay alive as long as this does.
class GameFrames {
public:
    /// Plays the game with the autopilot on seed from start-up, keeping every second frame of
    /// play outside fever mode (up to ordinaryCount) and every fever frame (up to feverCount).
    GameFrames(uint32_t seed, int ordinaryCount, int feverCount);
    ~GameFrames();
    GameFrames(const GameFrames&) = delete;
    GameFrames& operator=(const GameFrames&) = delete;

    const std::vector<Frame>& ordinary() const { return _ordinary; }
    const std::vector<Frame>& fever() const { return _fever; }
    static engine::Size frameSize() { return engine::Size(640.f, 960.f); }

private:
    std::vector<Frame> _ordinary, _fever;
    std::vector<const engine::Texture2D*> _held;  // retained
};

}  // namespace bench
