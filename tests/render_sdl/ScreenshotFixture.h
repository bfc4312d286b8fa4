// Offscreen screenshot fixture: a headless harness whose frames are drawn by the SDL software
// renderer or the OpenGL ES 2 renderer (the test's parameter), pictures made with SDL in the test,
// and comparison of either with the same committed reference PNGs.
// ICICLE_UPDATE_REFERENCES=1 rewrites the references from what the SDL renderer draws.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "tests/support/Harness.h"
#include "tests/support/Offscreen.h"
#include "tests/support/ReferenceImage.h"

namespace engine {
class Scene;
}

namespace screenshots {

/// Fills rect of an RGBA32 surface with one colour.
void fill(SDL_Surface* s, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b, Uint8 a = 255);

class ScreenshotTest : public ::testing::TestWithParam<Backend> {
protected:
    static constexpr float kFrame = 240.f;
    void SetUp() override;
    void TearDown() override;

    /// Saves surface (taken over) as name.png in the temporary directory; returns its path.
    std::string savePicture(SDL_Surface* surface, const std::string& name);
    /// Runs scene for one frame on the offscreen target and returns the frame (caller frees).
    SDL_Surface* render(engine::Scene* scene);
    /// Renders scene and expects it to match references/<name>.png (or rewrites it when updating).
    void expectMatchesReference(engine::Scene* scene, const std::string& name);

    std::unique_ptr<harness::Harness> _harness;
    std::unique_ptr<Offscreen> _target;
    std::string _dir;
};

}  // namespace screenshots
