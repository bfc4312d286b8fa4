// How the window shows the menus' focus: a ring just outside the focused button, drawn over the
// game's picture by the window (the game's screens themselves are left as they are).
#pragma once

#include <SDL_rect.h>

#include <vector>

#include "desktop/Letterbox.h"
#include "engine/base/Types.h"

namespace desktop {

/// The ring's colour: a warm yellow that stands out on the game's blues and whites.
constexpr engine::Color3B kFocusRingColour{255, 196, 0};

/// The four bars of the ring around a button's box (view coordinates) as the window shows it,
/// in output pixels; they keep their width in frame pixels, so they grow with the picture.
std::vector<SDL_Rect> focusRing(const engine::Rect& buttonBox, const Letterbox& window);

}  // namespace desktop
