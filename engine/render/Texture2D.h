// A picture in memory (RGBA pixels); renderers upload it on first use.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

struct SDL_Surface;

namespace engine {

class Texture2D : public Ref {
public:
    /// Takes ownership of a surface (converted to RGBA32); returns an autoreleased texture or null.
    static Texture2D* createWithSurface(SDL_Surface* surface, const std::string& name);
    /// The shared plain white texture used by sprites without a picture.
    static Texture2D* getWhiteTexture();

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    /// Size in pixels.
    Size getContentSize() const { return Size(static_cast<float>(_width), static_cast<float>(_height)); }
    /// The file path or name the texture was made from.
    const std::string& getPath() const { return _path; }
    /// RGBA32 pixels (never null for a live texture).
    SDL_Surface* getSurface() const { return _surface; }
    /// Unique id, stable for the texture's life (renderers key their uploads by it).
    uint64_t getId() const { return _id; }

    /// Called with the id of every texture destroyed (renderers drop their uploads).
    static void setDestroyObserver(std::function<void(uint64_t)> observer);

    ~Texture2D() override;

private:
    Texture2D(SDL_Surface* surface, std::string path);
    SDL_Surface* _surface;
    std::string _path;
    int _width;
    int _height;
    uint64_t _id;
};

}  // namespace engine
