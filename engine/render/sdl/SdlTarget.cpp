// Saving frames shared by every target.
#include "engine/render/sdl/SdlTarget.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"

namespace engine {

// The surface from captureFrame is freed here whether or not the save works. When there is no
// frame, it logs the SDL error and returns false before writing anything.
bool SdlTarget::savePNG(const std::string& path) {
    SDL_Surface* frame = captureFrame();
    if (!frame) {
        log("SdlTarget: cannot read the frame: %s", SDL_GetError());
        return false;
    }
    bool saved = IMG_SavePNG(frame, path.c_str()) == 0;
    if (!saved) log("SdlTarget: cannot save \"%s\": %s", path.c_str(), IMG_GetError());
    SDL_FreeSurface(frame);
    return saved;
}

}  // namespace engine
