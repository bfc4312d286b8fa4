// What only the OpenGL ES 2 renderer has: one buffer per frame drawn in as few calls as texture and
// clip changes allow, and textures surviving the loss of their context.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#ifdef __SANITIZE_ADDRESS__
#include <dlfcn.h>
#include <link.h>
#endif

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/render/egl/EglContext.h"
#include "engine/render/gles/GlesFrameTarget.h"

namespace {

using engine::Rect;

constexpr float kW = 64.f, kH = 48.f;

engine::Texture2D* solid(uint8_t r, uint8_t g, uint8_t b, const char* name) {
    engine::Image image(4, 4);
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = r;
        image.rgba[i + 1] = g;
        image.rgba[i + 2] = b;
        image.rgba[i + 3] = 255;
    }
    engine::Texture2D* t = engine::Texture2D::createWithImage(std::move(image), name);
    t->retain();
    return t;
}

engine::QuadCommand quad(const Rect& r, engine::Texture2D* texture) {
    engine::QuadCommand q;
    q.corners[0] = {r.getMinX(), r.getMinY()};
    q.corners[1] = {r.getMaxX(), r.getMinY()};
    q.corners[2] = {r.getMaxX(), r.getMaxY()};
    q.corners[3] = {r.getMinX(), r.getMaxY()};
    q.uv[0] = {0, 1};
    q.uv[1] = {1, 1};
    q.uv[2] = {1, 0};
    q.uv[3] = {0, 0};
    q.texture = texture;
    q.color = engine::Color4B(255, 255, 255, 255);
    return q;
}

#ifdef __SANITIZE_ADDRESS__
// Terminating the display unloads Mesa's driver while memory of its own is still held by it, which
// the leak checker then reports as lost. Keeping every loaded library loaded keeps that memory in
// view; ours is checked as before.
void keepLoadedLibrariesLoaded() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
            return 0;
        },
        &names);
    for (const std::string& name : names) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}
#endif

class GlesRenderer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine::EglContext::makeCurrent());
        target = engine::GlesFrameTarget::create(engine::Size(kW, kH));
        ASSERT_NE(target, nullptr);
        red = solid(255, 0, 0, "red");
        blue = solid(0, 0, 255, "blue");
    }
    void TearDown() override {
        if (red) red->release();
        if (blue) blue->release();
        engine::AutoreleasePool::getInstance()->clear();
        target.reset();
    }
    // The red, green and blue of world point (x, y) in the last frame.
    std::vector<int> rgbAt(int x, int y) const {
        engine::Image frame = target->captureFrame();
        const uint8_t* p = frame.pixel(x, static_cast<int>(kH) - 1 - y);
        return {p[0], p[1], p[2]};
    }
    std::unique_ptr<engine::GlesFrameTarget> target;
    engine::Texture2D* red = nullptr;
    engine::Texture2D* blue = nullptr;
};

TEST_F(GlesRenderer, DrawsAFrameInAsFewCallsAsTexturesAndClipsAllow) {
    const engine::Vec2 tri[3] = {{0, 0}, {10, 0}, {0, 10}};
    const engine::Color4B white[3] = {{255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}};
    struct Case {
        const char* name;
        std::string draws;  // r, b: a quad of that texture; t: untextured triangles; [ ]: clip; e: empty clip
        int calls;
    };
    const Case cases[] = {
        {"one texture, many quads", "rrrrrrrr", 1},
        {"grouped textures", "rrrrbbbb", 2},
        {"alternating textures", "rbrb", 4},
        {"triangles between quads", "rrtrr", 3},
        {"a clip splits the run", "rr[rr]rr", 3},
        {"nothing under an empty clip", "e[rrt]", 0},
        {"an empty frame", "", 0},
    };
    engine::GlesRenderer& r = target->renderer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r.beginFrame(engine::Size(kW, kH));
        float x = 0.f;
        for (char d : c.draws) {
            if (d == 'r' || d == 'b') r.drawQuad(quad(Rect(x, 0, 4, 4), d == 'r' ? red : blue));
            if (d == 't') r.drawTriangles(tri, white, 3);
            if (d == '[') r.pushClip(Rect(0, 0, 32, 32));
            if (d == 'e') r.pushClip(Rect(10, 10, 0, 5));
            if (d == ']') r.popClip();
            x += 4.f;
        }
        r.endFrame();
        EXPECT_EQ(r.drawCalls(), c.calls);
    }
}

TEST_F(GlesRenderer, TexturesComeBackAfterTheContextIsLost) {
    engine::GlesRenderer& r = target->renderer();
    auto drawBoth = [&] {
        r.beginFrame(engine::Size(kW, kH));
        r.drawQuad(quad(Rect(0, 0, 32, 48), red));
        r.drawQuad(quad(Rect(32, 0, 32, 48), blue));
        r.endFrame();
    };
    drawBoth();
    ASSERT_EQ(rgbAt(10, 10), (std::vector<int>{255, 0, 0}));
#ifdef __SANITIZE_ADDRESS__
    keepLoadedLibrariesLoaded();
#endif
    ASSERT_TRUE(engine::EglContext::replace());
    ASSERT_TRUE(target->contextLost());
    EXPECT_EQ(r.uploadedTextures(), 0u);
    drawBoth();
    EXPECT_EQ(rgbAt(10, 10), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(rgbAt(50, 10), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(r.uploadedTextures(), 2u);
}

// A texture whose sides are not powers of two is complete on a strict ES 2 (WebGL 1, many phone
// GPUs) only when clamped at its edges and filtered without mipmaps; otherwise it samples black.
TEST_F(GlesRenderer, EveryTextureItUsesIsCompleteAtAnySizeOnAStrictEs2) {
    engine::Image odd(3, 5);
    std::fill(odd.rgba.begin(), odd.rgba.end(), uint8_t{255});
    engine::Texture2D* picture = engine::Texture2D::createWithImage(std::move(odd), "odd");
    engine::GlesRenderer& r = target->renderer();
    r.beginFrame(engine::Size(kW, kH));
    r.drawQuad(quad(Rect(0, 0, 3, 5), picture));
    r.drawQuad(quad(Rect(8, 0, 4, 4), red));
    r.endFrame();

    GLint frameTexture = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer());
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &frameTexture);
    std::vector<GLuint> textures;
    for (GLuint name = 1; name < 256; ++name)
        if (glIsTexture(name)) textures.push_back(name);
    ASSERT_NE(std::find(textures.begin(), textures.end(), static_cast<GLuint>(frameTexture)), textures.end());
    ASSERT_GE(textures.size(), 3u);  // the frame's, the odd picture's, red's
    for (GLuint name : textures) {
        SCOPED_TRACE(static_cast<GLint>(name) == frameTexture ? "the frame's texture"
                                                              : "a picture's texture");
        glBindTexture(GL_TEXTURE_2D, name);
        GLint wrapS = 0, wrapT = 0, minFilter = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
        EXPECT_EQ(wrapS, GL_CLAMP_TO_EDGE);
        EXPECT_EQ(wrapT, GL_CLAMP_TO_EDGE);
        EXPECT_TRUE(minFilter == GL_NEAREST || minFilter == GL_LINEAR) << minFilter;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
