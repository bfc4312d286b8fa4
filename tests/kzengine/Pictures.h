// Writes small PNG files for tests that need real pictures; each size tells the pictures apart.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <string>

inline std::string writePicture(const std::string& dir, const std::string& name, int width, int height) {
    const std::string path = dir + "/" + name;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 100, 50, 255));
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    return path;
}
