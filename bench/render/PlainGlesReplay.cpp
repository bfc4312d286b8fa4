/*
 * Turns a list of draw calls into one vertex buffer and a list of runs, then plays the runs back.
 * The constructor does the planning: it follows the clip, snaps quads through place, uploads each
 * texture at first use, cuts pictures with cutPicture where the way asks for it, and hands the
 * triangles to add, which extends the last run or opens a new one. _clipped and _scissor carry the
 * current clip from that loop to add. draw replays the runs in order into a framebuffer of its
 * own, and readFrame fetches what the latest draw left there.
 */
#include "bench/render/PlainGlesReplay.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <map>

#include "bench/render/PictureParts.h"
#include "engine/render/ClipStack.h"
#include "engine/render/Texture2D.h"

namespace bench {

namespace {

using engine::Vec2;

// Positions are in frame units with y upwards: for a frame 640 wide u_scale.x is 2/640, so x 0
// lands on -1 and x 640 on 1.
const char* const kVertex = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
attribute vec4 a_bounds;
uniform vec2 u_scale;
varying vec2 v_uv;
varying vec4 v_bounds;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_scale - 1.0, 0.0, 1.0);
    v_uv = a_uv;
    v_bounds = a_bounds;
    v_color = a_color;
})";
const char* const kTextured = R"(
precision highp float;
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_bounds;
varying vec4 v_color;
void main() { gl_FragColor = texture2D(u_texture, clamp(v_uv, v_bounds.xy, v_bounds.zw)) * v_color; })";
const char* const kPlain = R"(
precision mediump float;
varying vec4 v_color;
void main() { gl_FragColor = v_color; })";

constexpr float kEpsilon = 1e-3f;

bool near(float a, float b) {
    return std::fabs(a - b) < kEpsilon;
}

unsigned program(const char* fragment, const engine::Size& size) {
    const GLuint p = glCreateProgram();
    for (auto [kind, source] :
         {std::make_pair(GL_VERTEX_SHADER, kVertex), std::make_pair(GL_FRAGMENT_SHADER, fragment)}) {
        const GLuint s = glCreateShader(kind);
        glShaderSource(s, 1, &source, nullptr);
        glCompileShader(s);
        glAttachShader(p, s);
        glDeleteShader(s);
    }
    const char* names[4] = {"a_position", "a_uv", "a_color", "a_bounds"};
    // A binding takes effect at the next link, so it has to come before glLinkProgram. draw
    // addresses the attributes by these same numbers, 2 being the colour and 3 the bounds.
    for (GLuint a = 0; a < 4; ++a) glBindAttribLocation(p, a, names[a]);
    glLinkProgram(p);
    // glUniform calls write to the program in use. The constructor also counts on the program
    // staying in use when it sets u_texture right after this returns.
    glUseProgram(p);
    glUniform2f(glGetUniformLocation(p, "u_scale"), 2.f / size.width, 2.f / size.height);
    return p;
}

// Narrows the texture range a..b to 0..1 and the positions pa..pb with it; false when nothing is left.
bool clipToPicture(float& a, float& b, float& pa, float& pb) {
    const float ca = std::clamp(a, 0.f, 1.f), cb = std::clamp(b, 0.f, 1.f);
    // Leaving here also keeps the division below from zero, since equal a and b clamp to equal
    // values.
    if (near(ca, cb)) return false;
    if (ca == a && cb == b) return true;
    // Frame units per unit of texture, signed, so flipped ranges work too. A range of -0.5..1.5
    // over positions 0..200 gives 100 a unit, and 0..1 is left at positions 50..150.
    const float perUnit = (pb - pa) / (b - a);
    const float newA = pa + (ca - a) * perUnit, newB = pa + (cb - a) * perUnit;
    pa = newA;
    pb = newB;
    a = ca;
    b = cb;
    return true;
}

// A quad as the renderer places it: an upright one on whole pixels and texels, cut to its picture.
struct Placed {
    Vec2 corners[4], uv[4];
    float bounds[4] = {0.f, 0.f, 1.f, 1.f};
    bool upright = false;
    bool empty = false;
};

Placed place(const engine::QuadCommand& q, float height) {
    Placed p;
    std::copy(q.corners, q.corners + 4, p.corners);
    std::copy(q.uv, q.uv + 4, p.uv);
    Vec2* c = p.corners;
    Vec2* uv = p.uv;
    // Upright means that corners 0 and 1 share a y, as do 3 and 2, and that 0 and 3 share an x, as
    // do 1 and 2, in the frame and in the texture alike. A quad turned in either keeps its exact
    // corners.
    p.upright = near(c[0].y, c[1].y) && near(c[3].y, c[2].y) && near(c[0].x, c[3].x) &&
                near(c[1].x, c[2].x) &&
                (!q.texture || (near(uv[0].x, uv[3].x) && near(uv[1].x, uv[2].x) && near(uv[0].y, uv[1].y) &&
                                near(uv[3].y, uv[2].y)));
    if (p.upright) {
        // y is floored as a distance from the top, so it rounds upwards here: in a frame 960 high,
        // y 100.4 is 859.6 from the top, floors to 859 and becomes 101. The epsilon keeps 99.9995
        // from dropping to 99.
        for (Vec2& v : p.corners)
            v = Vec2(std::floor(v.x + kEpsilon), height - std::floor(height - v.y + kEpsilon));
        if (q.texture) {
            const float tw = static_cast<float>(q.texture->getPixelsWide());
            const float th = static_cast<float>(q.texture->getPixelsHigh());
            for (Vec2& t : p.uv) t = Vec2(std::round(t.x * tw) / tw, std::round(t.y * th) / th);
            p.empty = near(uv[0].x, uv[1].x) || near(uv[0].y, uv[3].y) ||
                      !clipToPicture(uv[0].x, uv[1].x, c[0].x, c[1].x) ||
                      !clipToPicture(uv[0].y, uv[3].y, c[0].y, c[3].y);
            // The clipping moved only corners 0 and 1 in x and 0 and 3 in y; the others take their
            // values from these so that the quad stays a rectangle.
            uv[3].x = uv[0].x;
            uv[2].x = uv[1].x;
            uv[1].y = uv[0].y;
            uv[2].y = uv[3].y;
            c[3].x = c[0].x;
            c[2].x = c[1].x;
            c[1].y = c[0].y;
            c[2].y = c[3].y;
        }
    }
    if (q.texture) {
        // Half a texel inwards puts the limits on the centres of the outermost texels, so linear
        // filtering cannot mix in texels beyond the quad's own. For texels 16..32 of a texture 64
        // wide, u is held to 16.5/64..31.5/64.
        const float halfU = 0.5f / static_cast<float>(q.texture->getPixelsWide());
        const float halfV = 0.5f / static_cast<float>(q.texture->getPixelsHigh());
        p.bounds[0] = p.bounds[2] = uv[0].x;
        p.bounds[1] = p.bounds[3] = uv[0].y;
        for (const Vec2& t : p.uv) {
            p.bounds[0] = std::min(p.bounds[0], t.x);
            p.bounds[1] = std::min(p.bounds[1], t.y);
            p.bounds[2] = std::max(p.bounds[2], t.x);
            p.bounds[3] = std::max(p.bounds[3], t.y);
        }
        p.bounds[0] += halfU;
        p.bounds[1] += halfV;
        p.bounds[2] -= halfU;
        p.bounds[3] -= halfV;
    }
    return p;
}

bool everyPixelOpaque(const engine::Image& image) {
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        if (image.rgba[i] != 255) return false;
    return true;
}

void quadVertices(const Vec2* corners, const Vec2* uv, const float* bounds, const engine::Color4B& c,
                  PlainGlesReplay::Vertex* out) {
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) {
        const int k = order[i];
        out[i] = {corners[k].x, corners[k].y, uv[k].x, uv[k].y, bounds[0], bounds[1],
                  bounds[2],    bounds[3],    c.r,     c.g,     c.b,       c.a};
    }
}

}  // namespace

PlainGlesReplay::PlainGlesReplay(const Frame& frame, const engine::Size& frameSize, Way way, Cut cut,
                                 long unblendedMinTexels)
    : _size(frameSize) {
    const int w = static_cast<int>(frameSize.width), h = static_cast<int>(frameSize.height);
    glGenTextures(1, &_colour);
    glBindTexture(GL_TEXTURE_2D, _colour);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _colour, 0);
    _textured = program(kTextured, frameSize);
    glUniform1i(glGetUniformLocation(_textured, "u_texture"), 0);
    _plain = program(kPlain, frameSize);
    // Gives each texture one upload however many quads show it. A new entry starts as 0, which GL
    // never hands out as a texture name, so 0 means not uploaded yet.
    std::map<const engine::Texture2D*, unsigned> uploads;
    engine::ClipStack clips;
    for (const DrawOp& op : frame) {
        if (op.kind == DrawOp::PUSH_CLIP) clips.push(op.clip);
        if (op.kind == DrawOp::POP_CLIP) clips.pop();
        _clipped = clips.active();
        if (_clipped) {
            const engine::PixelRect p = engine::pixelsOf(clips.innermost(), frameSize.height);
            // Draws under such a clip are dropped here, but pushes and pops were handled above, so
            // the stack stays balanced.
            if (p.holdsNoPixel()) continue;
            // GL measures the scissor from the bottom: in a frame 960 high, a clip 50 high that
            // starts 100 from the top gets y 960 - 100 - 50 = 810.
            const int at[4] = {p.x, h - p.top - p.h, p.w, p.h};
            std::copy(at, at + 4, _scissor);
        }
        // True until something has left vertices. A picture with nothing to show adds none, so the
        // next draw is then treated as the first in its turn.
        const bool first = _vertices.empty();
        if (op.kind == DrawOp::TRIANGLES) {
            std::vector<Vertex> v;
            // Leaves out an unfinished last triangle: of 8 vertices 6 are used. There must be a
            // colour for each vertex used.
            for (std::size_t i = 0; i < op.vertices.size() - op.vertices.size() % 3; ++i) {
                const engine::Color4B& c = op.colors[i];
                v.push_back(
                    {op.vertices[i].x, op.vertices[i].y, 0.f, 0.f, 0.f, 0.f, 1.f, 1.f, c.r, c.g, c.b, c.a});
            }
            add(0, true, v.data(), static_cast<int>(v.size()));
        }
        if (op.kind != DrawOp::QUAD || op.quad.color.a == 0) continue;
        const engine::QuadCommand& q = op.quad;
        const Placed p = place(q, frameSize.height);
        if (p.empty) continue;
        // Reads the corners as eight floats in a row: 0 and 2 are the x of corners 0 and 1, while
        // 1 and 7 are the y of corners 0 and 3. The min and max below allow for flipped quads.
        const float* c = &p.corners[0].x;
        const bool coversFrame = !_clipped && p.upright && std::min(c[0], c[2]) <= 0.f &&
                                 std::min(c[1], c[7]) <= 0.f && std::max(c[0], c[2]) >= _size.width &&
                                 std::max(c[1], c[7]) >= _size.height;
        Vertex v[6];
        if (!q.texture) {
            quadVertices(p.corners, p.uv, p.bounds, q.color, v);
            // In both ways a fill with alpha 255 goes unblended; blending it would give the same
            // pixels.
            add(0, q.color.a != 255, v, 6);
            if (first && way == CHEAPEST) _clear = !(coversFrame && q.color.a == 255);
            continue;
        }
        unsigned& name = uploads[q.texture];
        const engine::Image& image = q.texture->getImage();
        if (!name) {
            glGenTextures(1, &name);
            glBindTexture(GL_TEXTURE_2D, name);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         image.rgba.data());
            _textures.push_back(name);
        }
        // A turned quad has no whole-pixel grid to cut along, so even the cheapest way draws it
        // whole, without blending if picture and colour are both opaque.
        if (way == AS_DRAWN_BEFORE || !p.upright) {
            const bool opaque = q.color.a == 255 && everyPixelOpaque(image);
            quadVertices(p.corners, p.uv, p.bounds, q.color, v);
            add(name, way == AS_DRAWN_BEFORE || !opaque, v, 6);
            continue;
        }
        // The texels the quad shows, cut to the pixel; scaled, a pixel's neighbours count as its own.
        const float tw = static_cast<float>(image.width), th = static_cast<float>(image.height);
        // Back from 0..1 to texels. These are whole numbers up to float error, as place rounded
        // them, and u0 is greater than u1 when the quad is flipped, hence the min and max below.
        const float u0 = p.uv[0].x * tw, u1 = p.uv[1].x * tw, v0 = p.uv[0].y * th, v3 = p.uv[3].y * th;
        const float x0 = p.corners[0].x, x1 = p.corners[1].x, y0 = p.corners[0].y, y3 = p.corners[3].y;
        const int ua = static_cast<int>(std::lround(std::min(u0, u1))),
                  ub = static_cast<int>(std::lround(std::max(u0, u1)));
        const int va = static_cast<int>(std::lround(std::min(v0, v3))),
                  vb = static_cast<int>(std::lround(std::max(v0, v3)));
        // At one texel per pixel the sample points fall on texel centres, so filtering returns
        // single texels and their neighbours need not count.
        const bool unscaled = near(std::fabs(x1 - x0), static_cast<float>(ub - ua)) &&
                              near(std::fabs(y3 - y0), static_cast<float>(vb - va));
        // Parts are measured from texel (ua, va), not from the picture's corner. cutPicture looks
        // at no neighbour outside this rectangle, which agrees with the bounds that stop the
        // shader at the same texels.
        const std::vector<Part> parts =
            cutPicture(image.pixel(ua, va), ub - ua, vb - va, image.width * 4, cut, !unscaled);
        long opaqueTexels = 0;
        for (const Part& part : parts)
            if (part.opaque) opaqueTexels += static_cast<long>(part.w) * part.h;
        // Below the threshold opaque parts are blended as well, which costs blending but saves a
        // change of state. With a minimum of 4096, an opaque part of 64 x 64 is just enough and
        // one of 32 x 32, 1024 texels, is not.
        const bool unblended = q.color.a == 255 && opaqueTexels >= unblendedMinTexels;
        // The clear can go only if one opaque part fills the whole quad and the quad fills the
        // unclipped frame. Whether that part is blended does not matter: at alpha 1 nothing of the
        // old pixel is left.
        if (first && way == CHEAPEST)
            _clear = !(coversFrame && q.color.a == 255 && parts.size() == 1 && parts[0].opaque &&
                       parts[0].w == ub - ua && parts[0].h == vb - va);
        // Unblended parts first, then the blended ones, so a quad adds at most two runs. Changing
        // the order is harmless because the parts of one picture do not overlap.
        for (const bool blended : {false, true})
            for (const Part& part : parts) {
                if ((unblended && part.opaque) == blended) continue;
                const float ra = static_cast<float>(ua + part.x), rb = ra + static_cast<float>(part.w);
                const float rc = static_cast<float>(va + part.y), rd = rc + static_cast<float>(part.h);
                // Maps texel edges to the frame in a straight line, flips included: with u 16..0
                // over x 100..116, texels 0..4 land on 116..112.
                const float xa = x0 + (ra - u0) / (u1 - u0) * (x1 - x0),
                            xb = x0 + (rb - u0) / (u1 - u0) * (x1 - x0);
                const float ya = y0 + (rc - v0) / (v3 - v0) * (y3 - y0),
                            yb = y0 + (rd - v0) / (v3 - v0) * (y3 - y0);
                const Vec2 corners[4] = {{xa, ya}, {xb, ya}, {xb, yb}, {xa, yb}};
                const Vec2 uv[4] = {
                    {ra / tw, rc / th}, {rb / tw, rc / th}, {rb / tw, rd / th}, {ra / tw, rd / th}};
                // The bounds are those of the whole quad, not of the part, so that filtering reads
                // across a cut just as it would in an uncut quad.
                quadVertices(corners, uv, p.bounds, q.color, v);
                add(name, blended, v, 6);
            }
    }
    glGenBuffers(1, &_buffer);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)),
                 _vertices.data(), GL_STATIC_DRAW);
}

void PlainGlesReplay::add(unsigned texture, bool blend, const Vertex* v, int n) {
    if (n <= 0) return;
    Run run{texture, blend, _clipped, {0, 0, 0, 0}, static_cast<int>(_vertices.size()), n};
    if (_clipped) std::copy(_scissor, _scissor + 4, run.scissor);
    // Merging looks at the last run alone, since joining an earlier one would change the drawing
    // order. Unclipped runs carry a scissor of zeros, so the comparison holds for them too.
    const Run* last = _runs.empty() ? nullptr : &_runs.back();
    if (last && last->texture == texture && last->blend == blend && last->clipped == run.clipped &&
        std::equal(last->scissor, last->scissor + 4, run.scissor))
        _runs.back().count += n;
    else
        _runs.push_back(run);
    _vertices.insert(_vertices.end(), v, v + n);
}

PlainGlesReplay::~PlainGlesReplay() {
    glDeleteBuffers(1, &_buffer);
    glDeleteTextures(static_cast<GLsizei>(_textures.size()), _textures.data());
    glDeleteProgram(_textured);
    glDeleteProgram(_plain);
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteTextures(1, &_colour);
}

void PlainGlesReplay::draw() {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, static_cast<GLsizei>(_size.width), static_cast<GLsizei>(_size.height));
    // glClear obeys the scissor, so a rectangle left on by other drawing in this context would
    // leave part of the frame uncleared.
    glDisable(GL_SCISSOR_TEST);
    if (_clear) {
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    for (GLuint a = 0; a < 4; ++a) glEnableVertexAttribArray(a);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, uMin)));
    // Normalised, so that a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    // Alpha has factors of its own so that an opaque frame stays opaque: a source alpha of 0.5
    // over 1 gives 0.5 + 1 * 0.5 = 1. With the colour factors it would fall to 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    for (const Run& run : _runs) {
        glUseProgram(run.texture ? _textured : _plain);
        if (run.texture) glBindTexture(GL_TEXTURE_2D, run.texture);
        if (run.blend)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
        if (run.clipped) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(run.scissor[0], run.scissor[1], run.scissor[2], run.scissor[3]);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
    }
    glDisable(GL_SCISSOR_TEST);
    // GL may return before the drawing is done; without this wait a timer around draw would miss
    // part of the work.
    glFinish();
}

engine::Image PlainGlesReplay::readFrame() const {
    const int w = static_cast<int>(_size.width), h = static_cast<int>(_size.height);
    engine::Image frame(w, h), flipped(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, frame.rgba.data());
    // glReadPixels delivers the bottom row first, so the rows are copied in reverse order.
    for (int y = 0; y < h; ++y)
        std::memcpy(flipped.pixel(0, y), frame.pixel(0, h - 1 - y), static_cast<std::size_t>(w) * 4);
    return flipped;
}

}  // namespace bench
