// The focus ring's bars, in whole output pixels.
#include "desktop/FocusRing.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {
constexpr float kGap = 4.f, kWidth = 6.f;  // frame pixels between the button and the ring, and its width
}  // namespace

std::array<RingBar, 4> focusRing(const engine::Rect& buttonBox, const Letterbox& shown) {
    const engine::Rect box = shown.toOutput(buttonBox);
    const int width = std::max(2, static_cast<int>(std::lround(kWidth * shown.scale)));
    const int gap = static_cast<int>(std::lround(kGap * shown.scale));
    const int left = static_cast<int>(std::lround(box.getMinX())) - gap - width;
    const int top = static_cast<int>(std::lround(box.getMinY())) - gap - width;
    const int right = static_cast<int>(std::lround(box.getMaxX())) + gap + width;
    const int bottom = static_cast<int>(std::lround(box.getMaxY())) + gap + width;
    return {{{left, top, right - left, width},
             {left, bottom - width, right - left, width},
             {left, top + width, width, bottom - top - 2 * width},
             {right - width, top + width, width, bottom - top - 2 * width}}};
}

}  // namespace desktop
