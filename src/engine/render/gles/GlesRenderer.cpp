// Every draw of a frame is appended to one vertex array; the frame's end uploads it into one buffer
// and draws it in batches that share a texture, a clip and blending. Axis-aligned quads snap to whole
// pixels the way the SDL renderer's copies do, so both backends draw the same pictures, and draw only
// their picture's opacity runs: opaque ones without blending, transparent parts not at all.
#include "engine/render/gles/GlesRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/OpacityRuns.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

constexpr GLuint kPosition = 0, kUv = 1, kColor = 2, kBounds = 3;

const char* const kVertexShader = R"(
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
}
)";

// Texture coordinates need more than mediump's ten bits on large atlases.
const char* const kTexturedFragment = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_bounds;  // the texel centres at the edges of the part drawn
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, clamp(v_uv, v_bounds.xy, v_bounds.zw)) * v_color;
}
)";

const char* const kPlainFragment = R"(
precision mediump float;
varying vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

constexpr float kEpsilon = 1e-3f;
// Opaque parts smaller than this blend with the rest of their picture: turning blending off and on
// again costs the driver more than blending them (llvmpipe's busiest frame: 303 draw calls against 49).
constexpr long kUnblendedMinTexels = 4096;
constexpr float kNoBounds[4] = {0.f, 0.f, 1.f, 1.f};

bool near(float a, float b) {
    return std::fabs(a - b) < kEpsilon;
}

GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char message[512] = "";
        glGetShaderInfoLog(shader, sizeof message, nullptr, message);
        log("GlesRenderer: shader does not compile: %s", message);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint link(const char* fragmentSource) {
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
    GLuint program = 0;
    if (vs && fs) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glBindAttribLocation(program, kPosition, "a_position");
        glBindAttribLocation(program, kUv, "a_uv");
        glBindAttribLocation(program, kColor, "a_color");
        glBindAttribLocation(program, kBounds, "a_bounds");
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            char message[512] = "";
            glGetProgramInfoLog(program, sizeof message, nullptr, message);
            log("GlesRenderer: program does not link: %s", message);
            glDeleteProgram(program);
            program = 0;
        }
    }
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return program;
}

// Narrows the texture range a..b to 0..1 and the positions pa..pb with it; false when nothing is left.
bool clipToPicture(float& a, float& b, float& pa, float& pb) {
    const float ca = std::min(1.f, std::max(0.f, a)), cb = std::min(1.f, std::max(0.f, b));
    if (near(ca, cb)) return false;
    if (ca == a && cb == b) return true;
    const float perUnit = (pb - pa) / (b - a);
    const float newA = pa + (ca - a) * perUnit, newB = pa + (cb - a) * perUnit;
    pa = newA;
    pb = newB;
    a = ca;
    b = cb;
    return true;
}

GlesRenderer::Vertex vertexAt(const Vec2& p, const Vec2& uv, const Color4B& c,
                              const float* bounds = kNoBounds) {
    return {p.x, p.y, uv.x, uv.y, bounds[0], bounds[1], bounds[2], bounds[3], c.r, c.g, c.b, c.a};
}

}  // namespace

// GL names only: they die with their context, so nothing here deletes them by itself.
struct GlesRenderer::Programs {
    GLuint textured = 0;
    GLint texturedScale = -1;
    GLuint plain = 0;
    GLint plainScale = -1;
};

GlesRenderer::GlesRenderer()
    : _programs(std::make_unique<Programs>()),
      _observer(Texture2D::addDestroyObserver([this](uint64_t id) { dropTexture(id); })) {}

std::unique_ptr<GlesRenderer> GlesRenderer::create() {
    std::unique_ptr<GlesRenderer> renderer(new GlesRenderer());
    if (!renderer->makeObjects()) return nullptr;
    return renderer;
}

GlesRenderer::~GlesRenderer() {
    Texture2D::removeDestroyObserver(_observer);
    for (auto& upload : _uploads) glDeleteTextures(1, &upload.second.name);
    glDeleteProgram(_programs->textured);
    glDeleteProgram(_programs->plain);
    glDeleteBuffers(1, &_buffer);
}

bool GlesRenderer::makeObjects() {
    Programs& p = *_programs;
    p.textured = link(kTexturedFragment);
    p.plain = link(kPlainFragment);
    if (!p.textured || !p.plain) return false;
    p.texturedScale = glGetUniformLocation(p.textured, "u_scale");
    p.plainScale = glGetUniformLocation(p.plain, "u_scale");
    glUseProgram(p.textured);
    glUniform1i(glGetUniformLocation(p.textured, "u_texture"), 0);
    glGenBuffers(1, &_buffer);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &_maxTextureSize);
    return _buffer != 0;
}

bool GlesRenderer::contextLost() {
    _uploads.clear();
    *_programs = Programs();
    _buffer = 0;
    return makeObjects();
}

void GlesRenderer::dropTexture(uint64_t id) {
    auto found = _uploads.find(id);
    if (found == _uploads.end()) return;
    glDeleteTextures(1, &found->second.name);
    _uploads.erase(found);
}

const GlesRenderer::Upload& GlesRenderer::uploadFor(const Texture2D* texture) {
    auto found = _uploads.find(texture->getId());
    if (found != _uploads.end()) return found->second;
    const Image& image = texture->getImage();
    Upload upload;
    if (image.empty()) {
        log("GlesRenderer: \"%s\" has no pixels to upload", texture->getPath().c_str());
    } else if (image.width > _maxTextureSize || image.height > _maxTextureSize) {
        log("GlesRenderer: \"%s\" (%dx%d) is larger than the largest texture (%d)",
            texture->getPath().c_str(), image.width, image.height, _maxTextureSize);
    } else {
        // An error left by earlier calls is not this upload's.
        while (glGetError() != GL_NO_ERROR) continue;
        glGenTextures(1, &upload.name);
        glBindTexture(GL_TEXTURE_2D, upload.name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Pictures of any size: ES 2 allows them with edge clamping and no mipmaps.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.rgba.data());
        if (glGetError() != GL_NO_ERROR) {
            log("GlesRenderer: cannot upload \"%s\"", texture->getPath().c_str());
            glDeleteTextures(1, &upload.name);
            upload.name = 0;
        } else {
            upload.filteredRuns = findFilteredOpacityRuns(image);
            if (_releasesImages) texture->releaseImage();
        }
    }
    // A failed upload is remembered as 0 so it is reported once, not every frame.
    return _uploads[texture->getId()] = std::move(upload);
}

void GlesRenderer::beginFrame(const Size& windowSize) {
    _window = windowSize;
    _clips.clear();
    _clipEmpty = false;
    _scissor = -1;
    _scissors.clear();
    _vertices.clear();
    _batches.clear();
    _coveredOpaquely = false;
}

void GlesRenderer::append(unsigned texture, bool blend, const Vertex* vertices, int count) {
    if (_batches.empty() || _batches.back().texture != texture || _batches.back().scissor != _scissor ||
        _batches.back().blend != blend)
        _batches.push_back({texture, _scissor, blend, static_cast<int>(_vertices.size()), 0});
    _batches.back().count += count;
    _vertices.insert(_vertices.end(), vertices, vertices + count);
}

void GlesRenderer::appendQuad(unsigned texture, bool blend, const Vec2* corners, const Vec2* uv,
                              const Color4B& color, const float* bounds) {
    const Vertex v[6] = {
        vertexAt(corners[0], uv[0], color, bounds), vertexAt(corners[1], uv[1], color, bounds),
        vertexAt(corners[2], uv[2], color, bounds), vertexAt(corners[0], uv[0], color, bounds),
        vertexAt(corners[2], uv[2], color, bounds), vertexAt(corners[3], uv[3], color, bounds)};
    append(texture, blend, v, 6);
}

bool GlesRenderer::coversFrame(const Vec2* corners) const {
    if (_scissor >= 0) return false;
    const float left = std::min(corners[0].x, corners[1].x), right = std::max(corners[0].x, corners[1].x);
    const float bottom = std::min(corners[0].y, corners[3].y), top = std::max(corners[0].y, corners[3].y);
    return left <= 0.f && bottom <= 0.f && right >= _window.width && top >= _window.height;
}

void GlesRenderer::drawQuad(const QuadCommand& q) {
    if (_clipEmpty || q.color.a == 0) return;
    const Upload* upload = nullptr;
    if (q.texture) {
        upload = &uploadFor(q.texture);
        if (!upload->name) return;
    }
    Vec2 corners[4] = {q.corners[0], q.corners[1], q.corners[2], q.corners[3]};
    Vec2 uv[4] = {q.uv[0], q.uv[1], q.uv[2], q.uv[3]};
    const Vec2 &bl = corners[0], &br = corners[1], &tr = corners[2], &tl = corners[3];
    const bool upright = near(bl.y, br.y) && near(tl.y, tr.y) && near(bl.x, tl.x) && near(br.x, tr.x);
    const bool uprightUv = !q.texture || (near(uv[0].x, uv[3].x) && near(uv[1].x, uv[2].x) &&
                                          near(uv[0].y, uv[1].y) && near(uv[3].y, uv[2].y));
    if (upright && uprightUv) {
        // Edges on whole pixels (rows counted from the top, as the SDL renderer counts them, an edge
        // a hair below a pixel on it), and texture edges on whole texels, so abutting quads leave no
        // seam and pictures stay sharp.
        for (Vec2& c : corners) {
            c.x = std::floor(c.x + kEpsilon);
            c.y = _window.height - std::floor(_window.height - c.y + kEpsilon);
        }
        if (q.texture) {
            const float tw = static_cast<float>(q.texture->getPixelsWide());
            const float th = static_cast<float>(q.texture->getPixelsHigh());
            for (Vec2& t : uv) t = Vec2(std::round(t.x * tw) / tw, std::round(t.y * th) / th);
            if (near(uv[0].x, uv[1].x) || near(uv[0].y, uv[3].y)) return;  // less than a texel
            // Beyond the picture there is nothing to draw (a scrolled strip): the quad shrinks with
            // its texture range, as SDL clips a copy's source and destination together.
            if (!clipToPicture(uv[0].x, uv[1].x, corners[0].x, corners[1].x)) return;
            if (!clipToPicture(uv[0].y, uv[3].y, corners[0].y, corners[3].y)) return;
            uv[3].x = uv[0].x;
            uv[2].x = uv[1].x;
            uv[1].y = uv[0].y;
            uv[2].y = uv[3].y;
            corners[3].x = corners[0].x;
            corners[2].x = corners[1].x;
            corners[1].y = corners[0].y;
            corners[2].y = corners[3].y;
        }
    }
    const bool first = _vertices.empty();
    if (!q.texture) {
        const bool blend = q.color.a != 255;
        if (first) _coveredOpaquely = upright && !blend && coversFrame(corners);
        appendQuad(0, blend, corners, uv, q.color, kNoBounds);
        return;
    }
    // A part of a picture samples only its own texels, as SDL's stretch does: filtering up to the
    // part's edge would take in the neighbouring part (a nine-slice edge, its corner).
    const float tw = static_cast<float>(q.texture->getPixelsWide());
    const float th = static_cast<float>(q.texture->getPixelsHigh());
    float bounds[4] = {uv[0].x, uv[0].y, uv[0].x, uv[0].y};
    for (const Vec2& t : uv) {
        bounds[0] = std::min(bounds[0], t.x);
        bounds[1] = std::min(bounds[1], t.y);
        bounds[2] = std::max(bounds[2], t.x);
        bounds[3] = std::max(bounds[3], t.y);
    }
    bounds[0] += 0.5f / tw;
    bounds[1] += 0.5f / th;
    bounds[2] -= 0.5f / tw;
    bounds[3] -= 0.5f / th;
    const OpacityRuns& runs = q.texture->getOpacityRuns();
    const bool opaque =
        q.color.a == 255 && opaqueThroughout(runs, q.texture->getPixelsWide(), q.texture->getPixelsHigh());
    if (!(upright && uprightUv)) {
        appendQuad(upload->name, !opaque, corners, uv, q.color, bounds);
        return;
    }
    if (first) _coveredOpaquely = opaque && coversFrame(corners);
    appendRuns(q, *upload, corners, uv, bounds);
}

// The runs of an upright quad's picture that lie in its texel range, each as a quad of its own.
void GlesRenderer::appendRuns(const QuadCommand& q, const Upload& upload, const Vec2* corners, const Vec2* uv,
                              const float* bounds) {
    const float tw = static_cast<float>(q.texture->getPixelsWide());
    const float th = static_cast<float>(q.texture->getPixelsHigh());
    // The quad's texel range and where it lies: u across from corner 0 to 1, v up from corner 0 to 3.
    const float u0 = uv[0].x * tw, u1 = uv[1].x * tw, v0 = uv[0].y * th, v3 = uv[3].y * th;
    const float x0 = corners[0].x, x1 = corners[1].x, y0 = corners[0].y, y3 = corners[3].y;
    // Texel for pixel, a picture's own runs hold; scaled, each pixel mixes neighbouring texels.
    const bool unscaled =
        near(std::fabs(x1 - x0), std::fabs(u1 - u0)) && near(std::fabs(y3 - y0), std::fabs(v3 - v0));
    const float uLow = std::min(u0, u1), uHigh = std::max(u0, u1), vLow = std::min(v0, v3),
                vHigh = std::max(v0, v3);
    // The unblended parts first, then the blended ones: the parts do not overlap, so the order is
    // free and a picture switches blending once.
    const OpacityRuns& parts = unscaled ? q.texture->getOpacityRuns() : upload.filteredRuns;
    long opaqueTexels = 0;
    for (const OpacityRun& run : parts)
        if (run.opaque) opaqueTexels += static_cast<long>(run.w) * run.h;
    const bool unblended = q.color.a == 255 && opaqueTexels >= kUnblendedMinTexels;
    for (const bool blended : {false, true}) {
        for (const OpacityRun& run : parts) {
            if ((unblended && run.opaque) == blended) continue;
            const float ra = std::max(uLow, static_cast<float>(run.x)),
                        rb = std::min(uHigh, static_cast<float>(run.x + run.w));
            const float rc = std::max(vLow, static_cast<float>(run.y)),
                        rd = std::min(vHigh, static_cast<float>(run.y + run.h));
            if (ra >= rb || rc >= rd) continue;
            const float xa = x0 + (ra - u0) / (u1 - u0) * (x1 - x0),
                        xb = x0 + (rb - u0) / (u1 - u0) * (x1 - x0);
            const float ya = y0 + (rc - v0) / (v3 - v0) * (y3 - y0),
                        yb = y0 + (rd - v0) / (v3 - v0) * (y3 - y0);
            const Vec2 part[4] = {{xa, ya}, {xb, ya}, {xb, yb}, {xa, yb}};
            const Vec2 partUv[4] = {
                {ra / tw, rc / th}, {rb / tw, rc / th}, {rb / tw, rd / th}, {ra / tw, rd / th}};
            appendQuad(upload.name, blended, part, partUv, q.color, bounds);
        }
    }
}

void GlesRenderer::drawTriangles(const Vec2* vertices, const Color4B* colors, int count) {
    count -= count % 3;
    if (_clipEmpty || count <= 0) return;
    const std::size_t start = _vertices.size();
    append(0, true, nullptr, 0);
    _vertices.resize(start + static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) _vertices[start + i] = vertexAt(vertices[i], Vec2::ZERO, colors[i]);
    _batches.back().count += count;
}

void GlesRenderer::pushClip(const Rect& worldRect) {
    _clips.push(worldRect);
    applyClip();
}

void GlesRenderer::popClip() {
    _clips.pop();
    applyClip();
}

void GlesRenderer::applyClip() {
    _clipEmpty = false;
    _scissor = -1;
    if (!_clips.active()) return;
    const PixelRect p = pixelsOf(_clips.innermost(), _window.height);
    if (p.holdsNoPixel()) {
        _clipEmpty = true;
        return;
    }
    // GL's scissor rows run up from the bottom.
    _scissors.push_back({p.x, static_cast<int>(_window.height) - p.top - p.h, p.w, p.h});
    _scissor = static_cast<int>(_scissors.size()) - 1;
}

void GlesRenderer::endFrame() {
    _drawCalls = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, static_cast<GLsizei>(_window.width), static_cast<GLsizei>(_window.height));
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    if (!_coveredOpaquely) {
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (!_vertices.empty() && _window.width > 0 && _window.height > 0) {
        const Programs& p = *_programs;
        glBindBuffer(GL_ARRAY_BUFFER, _buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)),
                     _vertices.data(), GL_STREAM_DRAW);
        glEnableVertexAttribArray(kPosition);
        glEnableVertexAttribArray(kUv);
        glEnableVertexAttribArray(kColor);
        glEnableVertexAttribArray(kBounds);
        glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, x)));
        glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, u)));
        glVertexAttribPointer(kBounds, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, uMin)));
        glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, r)));
        const float sx = 2.f / _window.width, sy = 2.f / _window.height;
        glUseProgram(p.plain);
        glUniform2f(p.plainScale, sx, sy);
        glUseProgram(p.textured);
        glUniform2f(p.texturedScale, sx, sy);
        // Straight alpha, as the SDL renderer blends: colour by source alpha, alpha accumulates.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        bool blending = false;
        glDisable(GL_BLEND);
        glActiveTexture(GL_TEXTURE0);
        GLuint program = p.textured;
        GLuint bound = 0;
        int scissor = -1;
        for (const Batch& b : _batches) {
            if (b.count == 0) continue;
            const GLuint wanted = b.texture ? p.textured : p.plain;
            if (wanted != program) glUseProgram(program = wanted);
            if (b.texture && b.texture != bound) glBindTexture(GL_TEXTURE_2D, bound = b.texture);
            if (b.blend != blending) {
                blending = b.blend;
                if (blending)
                    glEnable(GL_BLEND);
                else
                    glDisable(GL_BLEND);
            }
            if (b.scissor != scissor) {
                scissor = b.scissor;
                if (scissor < 0) {
                    glDisable(GL_SCISSOR_TEST);
                } else {
                    const Scissor& s = _scissors[scissor];
                    glEnable(GL_SCISSOR_TEST);
                    glScissor(s.x, s.y, s.w, s.h);
                }
            }
            glDrawArrays(GL_TRIANGLES, b.first, b.count);
            ++_drawCalls;
        }
        glDisable(GL_SCISSOR_TEST);
    }
    _clips.clear();
    _clipEmpty = false;
    _scissor = -1;
    if (_finishEachFrame) glFinish();
}

void GlesRenderer::present(unsigned frameTexture, const Rect& source, const Rect& destination,
                           const Size& outputSize) {
    // Drawn as a frame of its own on the default framebuffer; the last frame stays the one read back.
    const Size frame = _window;
    const unsigned framebuffer = _framebuffer;
    _framebuffer = 0;
    beginFrame(outputSize);
    // A framebuffer's texture has its first row at the bottom, as the window has. Sampling stays
    // half a texel inside the source, so nothing beside it bleeds in when it is scaled.
    const float u0 = source.getMinX() / frame.width, u1 = source.getMaxX() / frame.width;
    const float v0 = source.getMinY() / frame.height, v1 = source.getMaxY() / frame.height;
    const float halfU = 0.5f / frame.width, halfV = 0.5f / frame.height;
    const float bounds[4] = {u0 + halfU, v0 + halfV, u1 - halfU, v1 - halfV};
    const Color4B white(255, 255, 255, 255);
    const Vec2 corners[4] = {{destination.getMinX(), destination.getMinY()},
                             {destination.getMaxX(), destination.getMinY()},
                             {destination.getMaxX(), destination.getMaxY()},
                             {destination.getMinX(), destination.getMaxY()}};
    const Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    const int order[6] = {0, 1, 2, 0, 2, 3};
    Vertex v[6];
    for (int i = 0; i < 6; ++i) v[i] = vertexAt(corners[order[i]], uv[order[i]], white, bounds);
    append(frameTexture, false, v, 6);
    endFrame();
    _framebuffer = framebuffer;
    _window = frame;
}

Image GlesRenderer::readFrame() const {
    const int w = static_cast<int>(_window.width), h = static_cast<int>(_window.height);
    if (w <= 0 || h <= 0) return Image();
    Image frame(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, frame.rgba.data());
    // GL's rows run up from the bottom.
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    std::vector<uint8_t> swap(row);
    for (int y = 0; y < h / 2; ++y) {
        uint8_t* a = frame.pixel(0, y);
        uint8_t* b = frame.pixel(0, h - 1 - y);
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return frame;
}

}  // namespace engine
