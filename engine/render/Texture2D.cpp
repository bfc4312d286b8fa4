/*
 * Wraps SDL surfaces as RGBA32 textures, each with an id of its own that is never reused. The
 * texture owns its surface, and its destructor passes the id to the one registered observer so
 * that copies keyed by it can be dropped.
 */
#include "engine/render/Texture2D.h"

#include <SDL.h>

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> g_nextId{1};
std::function<void(uint64_t)>& destroyObserver() {
    // Built on first use, so it is ready whenever the first caller arrives.
    static std::function<void(uint64_t)> observer;
    return observer;
}
}  // namespace

Texture2D::Texture2D(SDL_Surface* surface, std::string path)
    : _surface(surface), _path(std::move(path)), _width(surface->w), _height(surface->h), _id(g_nextId++) {}

Texture2D::~Texture2D() {
    if (destroyObserver()) destroyObserver()(_id);
    SDL_FreeSurface(_surface);
}

Texture2D* Texture2D::createWithSurface(SDL_Surface* surface, const std::string& name) {
    if (!surface) return nullptr;
    SDL_Surface* rgba = surface;
    // The source surface is freed even if conversion fails, so callers must not touch it after
    // this call.
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!rgba) return nullptr;
    }
    auto* texture = new Texture2D(rgba, name);
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::getWhiteTexture() {
    // Made once and never autoreleased, so its initial reference is kept.
    static Texture2D* white = [] {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        auto* t = new Texture2D(s, "<white>");
        return t;  // lives for the whole process
    }();
    return white;
}

void Texture2D::setDestroyObserver(std::function<void(uint64_t)> observer) {
    destroyObserver() = std::move(observer);
}

}  // namespace engine
