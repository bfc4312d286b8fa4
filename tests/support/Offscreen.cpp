#include "tests/support/Offscreen.h"

#include <cstring>

#include "engine/render/gles/egl/GlesOffscreenTarget.h"
#include "engine/render/sdl/SdlOffscreenTarget.h"

namespace screenshots {

namespace {

class SdlOffscreen : public Offscreen {
public:
    explicit SdlOffscreen(std::unique_ptr<engine::SdlOffscreenTarget> target) : _target(std::move(target)) {}
    engine::Renderer& renderer() override { return _target->renderer(); }
    SDL_Surface* capture() override { return _target->captureFrame(); }
    std::size_t uploadedTextures() const override { return _target->renderer().uploadedTextures(); }

private:
    std::unique_ptr<engine::SdlOffscreenTarget> _target;
};

class GlesOffscreen : public Offscreen {
public:
    explicit GlesOffscreen(std::unique_ptr<engine::GlesOffscreenTarget> target)
        : _target(std::move(target)) {}
    engine::Renderer& renderer() override { return _target->renderer(); }
    SDL_Surface* capture() override { return toSurface(_target->captureFrame()); }
    std::size_t uploadedTextures() const override { return _target->renderer().uploadedTextures(); }

private:
    std::unique_ptr<engine::GlesOffscreenTarget> _target;
};

}  // namespace

std::string nameOf(Backend backend) {
    return backend == Backend::SDL ? "sdl" : "gles";
}

SDL_Surface* toSurface(const engine::Image& image) {
    if (image.empty()) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch, image.pixel(0, y),
                    static_cast<std::size_t>(image.width) * 4);
    return s;
}

std::unique_ptr<Offscreen> Offscreen::create(Backend backend, const engine::Size& frameSize) {
    if (backend == Backend::SDL) {
        auto target = engine::SdlOffscreenTarget::create(frameSize);
        return target ? std::make_unique<SdlOffscreen>(std::move(target)) : nullptr;
    }
    auto target = engine::GlesOffscreenTarget::create(frameSize);
    return target ? std::make_unique<GlesOffscreen>(std::move(target)) : nullptr;
}

}  // namespace screenshots
