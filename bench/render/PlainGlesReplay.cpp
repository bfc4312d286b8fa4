/*
 * Turns one recorded frame into a single vertex buffer and a list of runs, then draws it with as
 * few state changes as the recorded order allows. The constructor compiles two programs, walks the
 * draw calls in order while tracking the clip stack, uploads each texture once and fills the
 * buffer. draw then sets up the GL state it needs and issues one glDrawArrays per run. Runs index
 * into the buffer by first vertex and count, so both must be built together. Construction, drawing
 * and destruction all need the same GL context to be current.
 */
#include "bench/render/PlainGlesReplay.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <map>

#include "engine/render/ClipStack.h"
#include "engine/render/Texture2D.h"

namespace bench {

namespace {

// Twenty bytes with no padding: position at 0, texture coordinates at 8, colour at 16. draw passes
// these offsets to GL as plain numbers, so a change of layout must be made there too.
struct Vertex {
    float x, y, u, v;
    uint8_t r, g, b, a;
};

// Maps frame coordinates to clip space with y upwards. With a width of 640, u_scale.x is 2/640, so
// x = 0 gives -1, 320 gives 0 and 640 gives 1.
const char* const kVertex = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform vec2 u_scale;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_scale - 1.0, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
})";
const char* const kTextured = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_color;
void main() { gl_FragColor = texture2D(u_texture, v_uv) * v_color; })";
const char* const kPlain = R"(
precision mediump float;
varying vec4 v_color;
void main() { gl_FragColor = v_color; })";

unsigned program(const char* fragment, const engine::Size& size) {
    const GLuint p = glCreateProgram();
    for (auto [kind, source] :
         {std::make_pair(GL_VERTEX_SHADER, kVertex), std::make_pair(GL_FRAGMENT_SHADER, fragment)}) {
        const GLuint s = glCreateShader(kind);
        glShaderSource(s, 1, &source, nullptr);
        glCompileShader(s);
        glAttachShader(p, s);
        // GL only marks an attached shader for deletion, so it lives until its program is deleted
        // and needs no separate cleanup.
        glDeleteShader(s);
    }
    // Attribute locations take effect at link time, so they must be bound before glLinkProgram.
    // Fixing them lets both programs share one vertex setup in draw.
    glBindAttribLocation(p, 0, "a_position");
    glBindAttribLocation(p, 1, "a_uv");
    glBindAttribLocation(p, 2, "a_color");
    glLinkProgram(p);
    // glUniform2f writes to the program in use. The value stays with the program, so draw never
    // sets it again.
    glUseProgram(p);
    glUniform2f(glGetUniformLocation(p, "u_scale"), 2.f / size.width, 2.f / size.height);
    return p;
}

}  // namespace

PlainGlesReplay::PlainGlesReplay(const Frame& frame, const engine::Size& frameSize)
    : _target(engine::GlesFrameTarget::create(frameSize)), _size(frameSize) {
    _textured = program(kTextured, frameSize);
    _plain = program(kPlain, frameSize);
    std::map<const engine::Texture2D*, unsigned> uploads;
    std::vector<Vertex> vertices;
    engine::ClipStack clips;
    // Appends n vertices under the current clip, either extending the last run or starting a new
    // one.
    auto add = [&](unsigned texture, const Vertex* v, int n) {
        Run run{texture, clips.active(), {0, 0, 0, 0}, static_cast<int>(vertices.size()), n};
        if (run.clipped) {
            const engine::PixelRect p = engine::pixelsOf(clips.innermost(), frameSize.height);
            // Returns before anything is appended, so a fully clipped call leaves neither a run
            // nor stray vertices.
            if (p.holdsNoPixel()) return;
            // glScissor measures from the bottom edge while p.top is measured from the top. In a
            // frame 960 high, a clip with top 100 and height 200 starts at 960 - 100 - 200 = 660.
            run = Run{texture,
                      true,
                      {p.x, static_cast<int>(frameSize.height) - p.top - p.h, p.w, p.h},
                      run.first,
                      n};
        }
        // Only the last run may grow, because joining an earlier one would change the order in
        // which blended quads land. Its vertices end where the new ones begin, so two quads of one
        // texture and clip become one run of 12 vertices.
        const Run* last = _runs.empty() ? nullptr : &_runs.back();
        if (last && last->texture == texture && last->clipped == run.clipped &&
            std::equal(last->scissor, last->scissor + 4, run.scissor))
            _runs.back().count += n;
        else
            _runs.push_back(run);
        vertices.insert(vertices.end(), v, v + n);
    };
    for (const DrawOp& op : frame) {
        if (op.kind == DrawOp::PUSH_CLIP) clips.push(op.clip);
        if (op.kind == DrawOp::POP_CLIP) clips.pop();
        if (op.kind == DrawOp::TRIANGLES) {
            std::vector<Vertex> v;
            for (std::size_t i = 0; i < op.vertices.size(); ++i) {
                const engine::Color4B& c = op.colors[i];
                v.push_back({op.vertices[i].x, op.vertices[i].y, 0.f, 0.f, c.r, c.g, c.b, c.a});
            }
            add(0, v.data(), static_cast<int>(v.size()));
        }
        if (op.kind != DrawOp::QUAD) continue;
        const engine::QuadCommand& q = op.quad;
        unsigned texture = 0;
        if (q.texture) {
            // A texture not seen before gets 0 here, a name glGenTextures never hands out, so zero
            // means not uploaded yet. The reference writes the new name straight into the map.
            unsigned& name = uploads[q.texture];
            if (!name) {
                const engine::Image& image = q.texture->getImage();
                glGenTextures(1, &name);
                glBindTexture(GL_TEXTURE_2D, name);
                // The default minifying filter expects mipmaps, and none are uploaded. ES 2 also
                // requires edge clamping for textures whose sides are not powers of two.
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA,
                             GL_UNSIGNED_BYTE, image.rgba.data());
                _textures.push_back(name);
            }
            texture = name;
        }
        Vertex v[6];
        // Two triangles sharing the diagonal from corner 0 to corner 2.
        const int corner[6] = {0, 1, 2, 0, 2, 3};
        for (int i = 0; i < 6; ++i) {
            const int k = corner[i];
            v[i] = {q.corners[k].x, q.corners[k].y, q.uv[k].x, q.uv[k].y,
                    q.color.r,      q.color.g,      q.color.b, q.color.a};
        }
        add(texture, v, 6);
    }
    glGenBuffers(1, &_buffer);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
}

PlainGlesReplay::~PlainGlesReplay() {
    glDeleteBuffers(1, &_buffer);
    glDeleteTextures(static_cast<GLsizei>(_textures.size()), _textures.data());
    glDeleteProgram(_textured);
    glDeleteProgram(_plain);
}

// Sets its state afresh on each call, since the engine's renderer may draw in the same context
// between two calls.
void PlainGlesReplay::draw() {
    glBindFramebuffer(GL_FRAMEBUFFER, _target->framebuffer());
    glViewport(0, 0, static_cast<GLsizei>(_size.width), static_cast<GLsizei>(_size.height));
    // glClear obeys the scissor, so a clip left over from the last run would leave part of the old
    // frame in place.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(0));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(8));
    // GL_TRUE scales the colour bytes to the range 0 to 1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<const void*>(16));
    glDisableVertexAttribArray(3);  // the engine renderer's clamp bounds: not used here
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target stays opaque: half-transparent over 1 gives 0.5
    // + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const Run& run : _runs) {
        glUseProgram(run.texture ? _textured : _plain);
        if (run.texture) glBindTexture(GL_TEXTURE_2D, run.texture);
        if (run.clipped) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(run.scissor[0], run.scissor[1], run.scissor[2], run.scissor[3]);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
    }
    glFinish();
}

}  // namespace bench
