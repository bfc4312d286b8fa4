// The stretched picture is drawn once at its full drawn size; its own pixels then say which parts
// show (stretching moves the parts' edges), and each part is copied out into a texture of its size.
#include "engine/render/sdl/PreparedCopy.h"

#include "engine/render/OpacityRuns.h"

namespace engine {

namespace {

SDL_Texture* targetTexture(SDL_Renderer* sdl, int w, int h) {
    return SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
}

// Copies from source into the current target with nothing but the tint and flip applied.
void copyPlainly(SDL_Renderer* sdl, SDL_Texture* source, const SDL_Rect& from, const Color4B& tint,
                 SDL_RendererFlip flip) {
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_RenderCopyEx(sdl, source, &from, nullptr, 0.0, nullptr, flip);
}

}  // namespace

PreparedCopy prepareCopy(SDL_Renderer* sdl, SDL_Texture* source, const SDL_Rect& src, int w, int h,
                         const Color4B& tint, SDL_RendererFlip flip) {
    PreparedCopy copy;
    SDL_Texture* whole = targetTexture(sdl, w, h);
    if (!whole) return copy;
    SDL_Texture* frame = SDL_GetRenderTarget(sdl);
    SDL_SetRenderTarget(sdl, whole);
    copyPlainly(sdl, source, src, tint, flip);
    std::vector<uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    const OpacityRuns runs =
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) == 0
            ? findOpacityRuns(pixels.data(), w, h, w * 4)
            : OpacityRuns{OpacityRun{0, 0, w, h, false}};
    copy.ready = true;
    if (runs.size() == 1 && runs[0].w == w && runs[0].h == h) {
        copy.parts.push_back({whole, 0, 0, w, h, runs[0].opaque});
        copy.pixels = static_cast<long>(w) * h;
    } else {
        for (const OpacityRun& run : runs) {
            SDL_Texture* part = targetTexture(sdl, run.w, run.h);
            if (!part) {
                copy.ready = false;
                break;
            }
            SDL_SetRenderTarget(sdl, part);
            copyPlainly(sdl, whole, SDL_Rect{run.x, run.y, run.w, run.h}, Color4B(255, 255, 255, 255),
                        SDL_FLIP_NONE);
            copy.parts.push_back({part, run.x, run.y, run.w, run.h, run.opaque});
            copy.pixels += static_cast<long>(run.w) * run.h;
        }
        SDL_DestroyTexture(whole);
    }
    SDL_SetRenderTarget(sdl, frame);
    if (!copy.ready) releaseCopy(copy);
    return copy;
}

void releaseCopy(PreparedCopy& copy) {
    for (const PreparedPart& part : copy.parts) SDL_DestroyTexture(part.texture);
    copy = PreparedCopy();
}

}  // namespace engine
