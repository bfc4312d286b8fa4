// Recording plays the game headless with the autopilot and draws only the frames it keeps, into a
// renderer that copies each call.
#include "bench/render/GameFrames.h"

#include <set>

#include "bench/support/PilotedGame.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"
#include "game/GameTiledLayer.h"
#include "game/PlayerNode.h"

namespace bench {

namespace {

// At sixty steps to a second of play this is 108000 steps. It stops a run that never reaches
// enough fever frames, so either list may end up shorter than asked.
constexpr int kMaxSteps = 60 * 60 * 30;  // half an hour of play at most

// Copies each call into frame, which beginFrame empties, so frame holds one drawn scene at a time.
// The texture set belongs to the caller and outlives the recorder.
class Recorder : public engine::Renderer {
public:
    explicit Recorder(std::set<const engine::Texture2D*>& textures) : _textures(textures) {}
    void beginFrame(const engine::Size&) override { frame.clear(); }
    void drawQuad(const engine::QuadCommand& q) override {
        DrawOp op;
        op.quad = q;
        // insert reports true only the first time a texture is seen, so each one is retained once,
        // matching the single release in ~GameFrames. Without it the recorded quads would point at
        // textures freed with the game.
        if (q.texture && _textures.insert(q.texture).second)
            const_cast<engine::Texture2D*>(q.texture)->retain();
        frame.push_back(op);
    }
    void drawTriangles(const engine::Vec2* vertices, const engine::Color4B* colors, int count) override {
        DrawOp op;
        op.kind = DrawOp::TRIANGLES;
        // The arrays belong to the caller, so their contents are copied rather than the pointers.
        op.vertices.assign(vertices, vertices + count);
        op.colors.assign(colors, colors + count);
        frame.push_back(op);
    }
    void pushClip(const engine::Rect& r) override {
        DrawOp op;
        op.kind = DrawOp::PUSH_CLIP;
        op.clip = r;
        frame.push_back(op);
    }
    void popClip() override {
        DrawOp op;
        op.kind = DrawOp::POP_CLIP;
        frame.push_back(op);
    }
    void endFrame() override {}
    Frame frame;

private:
    std::set<const engine::Texture2D*>& _textures;
};

}  // namespace

GameFrames::GameFrames(uint32_t seed, int ordinaryCount, int feverCount) {
    std::set<const engine::Texture2D*> textures;
    Recorder recorder(textures);
    {
        // The inner scope tears the game down before the constructor ends, while the recorder it
        // draws into still exists.
        PilotedGame game(seed, &recorder);
        bool everySecond = false;
        for (int step = 0; step < kMaxSteps && game.step(); ++step) {
            if (static_cast<int>(_ordinary.size()) >= ordinaryCount &&
                static_cast<int>(_fever.size()) >= feverCount)
                break;
            if (!game.playing()) continue;
            // playing() has just checked that both the world and its player exist, so neither
            // pointer needs a test here.
            std::vector<Frame>* into = game.world()->player->feverTime != 0.f ? &_fever : &_ordinary;
            const int wanted = into == &_fever ? feverCount : ordinaryCount;
            // Flips on each step of play, fever steps included. It starts false, so the first step
            // of play turns it true and can be kept, the second is passed over, and so on.
            everySecond = !everySecond;
            if (static_cast<int>(into->size()) >= wanted || (into == &_ordinary && !everySecond)) continue;
            // Only a frame that will be kept is drawn; skipped steps advance the game without the
            // cost of drawing.
            game.drawScene();
            into->push_back(std::move(recorder.frame));
            // A moved-from vector has no promised contents, so recording goes on from a fresh one.
            recorder.frame = Frame();
        }
    }
    _held.assign(textures.begin(), textures.end());
}

GameFrames::~GameFrames() {
    for (const engine::Texture2D* t : _held) const_cast<engine::Texture2D*>(t)->release();
    engine::AutoreleasePool::getInstance()->clear();
}

const GameFrames& sharedGameFrames() {
    // Built on first use and never deleted, so references to its frames stay valid until the
    // process ends and no texture is released during static destruction.
    static const auto* frames = new GameFrames(7, 300, 150);
    return *frames;
}

void replay(engine::Renderer& r, const Frame& frame, const engine::Size& frameSize) {
    r.beginFrame(frameSize);
    for (const DrawOp& op : frame) {
        switch (op.kind) {
            case DrawOp::QUAD:
                r.drawQuad(op.quad);
                break;
            case DrawOp::TRIANGLES:
                r.drawTriangles(op.vertices.data(), op.colors.data(), static_cast<int>(op.vertices.size()));
                break;
            case DrawOp::PUSH_CLIP:
                r.pushClip(op.clip);
                break;
            case DrawOp::POP_CLIP:
                r.popClip();
                break;
        }
    }
    r.endFrame();
}

}  // namespace bench
