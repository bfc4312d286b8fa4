// One game frame replayed with plain OpenGL ES 2 calls prepared beforehand: every vertex in one
// static buffer, uploaded once, drawn with one call per run of quads sharing a texture and clip.
#pragma once

#include <memory>
#include <vector>

#include "bench/render/GameFrames.h"
#include "engine/render/gles/GlesFrameTarget.h"

namespace bench {

class PlainGlesReplay {
public:
    PlainGlesReplay(const Frame& frame, const engine::Size& frameSize);
    ~PlainGlesReplay();
    PlainGlesReplay(const PlainGlesReplay&) = delete;
    PlainGlesReplay& operator=(const PlainGlesReplay&) = delete;

    /// Draws the frame and waits until it is drawn.
    void draw();
    /// Draw calls a frame takes.
    int drawCalls() const { return static_cast<int>(_runs.size()); }
    engine::GlesFrameTarget& target() { return *_target; }

private:
    struct Run {
        unsigned texture;  // 0: untextured
        bool clipped;
        int scissor[4];
        int first, count;
    };
    std::unique_ptr<engine::GlesFrameTarget> _target;  // only its framebuffer is used
    engine::Size _size;
    unsigned _textured = 0, _plain = 0, _buffer = 0;
    std::vector<unsigned> _textures;
    std::vector<Run> _runs;
};

}  // namespace bench
