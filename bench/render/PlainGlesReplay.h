// One game frame replayed with plain OpenGL ES 2 calls worked out beforehand, into a framebuffer of
// its own: every vertex in one static buffer, uploaded once, drawn with one call per run of quads
// sharing a texture, a clip and blending. Two ways: as the renderer drew before it knew its
// pictures (every quad whole and blended, the frame cleared first), and the cheapest with the same
// pixels (only the parts that show, cut exactly, opaque parts without blending, no clear under a
// first draw that covers the frame opaquely). Quads snap to whole pixels and texels as the
// renderer's do, so the pixels can be compared.
#pragma once

#include <vector>

#include "bench/render/GameFrames.h"
#include "bench/render/PictureParts.h"
#include "engine/render/Image.h"

namespace bench {

class PlainGlesReplay {
public:
    enum Way { AS_DRAWN_BEFORE, CHEAPEST };
    /// Needs a current ES 2 context, which must stay current for every later call. The cheapest way
    /// cuts every picture as cut says, and draws opaque parts without blending only in pictures
    /// with at least unblendedMinTexels opaque texels.
    PlainGlesReplay(const Frame& frame, const engine::Size& frameSize, Way way, Cut cut = Cut::ROWS,
                    long unblendedMinTexels = 0);
    ~PlainGlesReplay();
    PlainGlesReplay(const PlainGlesReplay&) = delete;
    PlainGlesReplay& operator=(const PlainGlesReplay&) = delete;

    /// Draws the frame and waits until it is drawn.
    void draw();
    /// The frame's pixels, read back from the framebuffer (rows top to bottom).
    engine::Image readFrame() const;
    /// Draw calls a frame takes.
    int drawCalls() const { return static_cast<int>(_runs.size()); }

    struct Vertex {
        float x, y, u, v;
        float uMin, vMin, uMax, vMax;
        uint8_t r, g, b, a;
    };

private:
    struct Run {
        unsigned texture;  // 0: untextured
        bool blend;
        bool clipped;
        int scissor[4];
        int first, count;
    };
    void add(unsigned texture, bool blend, const Vertex* v, int n);

    engine::Size _size;
    unsigned _framebuffer = 0, _colour = 0;
    unsigned _textured = 0, _plain = 0, _buffer = 0;
    bool _clear = true;
    std::vector<unsigned> _textures;
    std::vector<Vertex> _vertices;
    std::vector<Run> _runs;
    bool _clipped = false;
    int _scissor[4] = {0, 0, 0, 0};
};

}  // namespace bench
