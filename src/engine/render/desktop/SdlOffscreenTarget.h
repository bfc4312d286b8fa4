// A frame drawn by SDL's software renderer into a memory surface: needs no display and no GPU.
#pragma once

#include <memory>

#include "engine/render/desktop/DesktopTarget.h"
#include "engine/render/sdl/SdlRenderer.h"

struct SDL_Renderer;

namespace engine {

class SdlOffscreenTarget : public DesktopTarget {
public:
    /// A target of frameSize pixels; null (and a log line) when SDL cannot make it.
    static std::unique_ptr<SdlOffscreenTarget> create(const Size& frameSize);
    ~SdlOffscreenTarget() override;
    SdlOffscreenTarget(const SdlOffscreenTarget&) = delete;
    SdlOffscreenTarget& operator=(const SdlOffscreenTarget&) = delete;

    SdlRenderer& renderer() override { return *_renderer; }
    Size frameSize() const override;
    SDL_Surface* captureFrame() override;
    /// The surface drawn into (pixels are current after the frame ends).
    SDL_Surface* surface() const { return _surface; }

private:
    SdlOffscreenTarget(SDL_Surface* surface, SDL_Renderer* sdl);
    SDL_Surface* _surface;
    SDL_Renderer* _sdl;
    std::unique_ptr<SdlRenderer> _renderer;
};

}  // namespace engine
