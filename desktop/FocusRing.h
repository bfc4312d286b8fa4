// Where the menus' focus shows: a ring just outside the focused button, drawn over the game's
// picture by the host (the game's screens themselves are left as they are). Each host draws the
// bars its own way: the window with SDL, the page on its canvas.
#pragma once

#include <array>

#include "desktop/Letterbox.h"
#include "engine/base/Types.h"

namespace desktop {

/// The ring's colour: a warm yellow that stands out on the game's blues and whites.
constexpr engine::Color3B kFocusRingColour{255, 196, 0};

/// One bar of the ring, in whole output pixels (y down).
struct RingBar {
    int x, y, width, height;
};

/// The four bars of the ring around a button's box (view coordinates) as shown, in output pixels;
/// they keep their width in frame pixels, so they grow with the picture.
std::array<RingBar, 4> focusRing(const engine::Rect& buttonBox, const Letterbox& shown);

}  // namespace desktop
