// Maps the fixed 640 x 960 design canvas onto the window: a centring margin, a fitting scale for
// layers, and the usable height above the host's advertising banner.
#pragma once

#include "engine/base/Types.h"

namespace engine {
class Node;
}

class ResolutionUtil {
public:
    /// Stores the design size and derives the margin (from the visible size now), corners and centre.
    static void setDefinition(const float& width, const float& height);
    /// Design point to layer point (adds the margin).
    static engine::Point convertPoint(const engine::Point& point);
    static engine::Point convertPoint(const float& x, const float& y);
    /// Layer point to design point (subtracts the margin).
    static engine::Point convertReversePoint(const engine::Point& point);
    static engine::Point convertReversePoint(const float& x, const float& y);

    /// The design size.
    static engine::Size getDefaultScreenSize();
    static float getLeft();
    static float getRight();
    static float getTop();
    static float getBottom();
    static engine::Point getCenter();
    static engine::Point getLeftTop();
    static engine::Point getLeftBottom();
    static engine::Point getRightTop();
    static engine::Point getRightBottom();
    /// Window pixels between the window and the centred canvas.
    static engine::Point getMargin();

    /// (window height - banner height) / window width.
    static float getDeviceScreenRatio();
    /// Layer scale: stretched to the window, or (uniform) fitted inside it above the banner.
    static engine::Point getScreenScale(bool uniform);
    /// Applies getScreenScale(uniform) to node's x and y scale; null is ignored.
    static void setScaleLayer(engine::Node* node, bool uniform);

    /// The window changed size: derives the margin again from the new visible size and re-lays every
    /// entered scene through "onResetUI".
    static void resetFrame();
    /// Records the host's banner; a new height re-lays every entered scene through "onResetUI".
    static void setAdBannerRect(const engine::Point& position, const engine::Size& size);
    /// The recorded banner height (0 until the host reports one).
    static float getAdHeight();
    static engine::Point getAdBannerPosition();

    /// Every value back to zero, as when the library loads (a test restarting the game in one process).
    static void reset();
};
