// Design canvas to window mapping.
#include "app/ResolutionUtil.h"

#include "app/GameEvents.h"
#include "app/KZGameEventDispatcher.h"
#include "engine/core/Director.h"
#include "engine/scene/Node.h"

namespace {
// Keeps one process-wide layout, made of the design canvas, its margin and corners, and the host's
// banner, and answers position and scale questions from it. setDefinition has to run first, since
// scales divide by the design size. Margins come from the director's visible size, scales from its
// window size less the banner height. A window or banner change updates the layout first and then
// sends the event that tells listeners.
struct Layout {
    engine::Size design;
    engine::Point margin;
    engine::Point leftTop, leftBottom, rightTop, rightBottom, center;
    engine::Point adPosition;
    engine::Size adSize;
};
Layout g_layout;

engine::Size windowSize() {
    return engine::Director::getInstance()->getWinSize();
}
}  // namespace

void ResolutionUtil::setDefinition(const float& width, const float& height) {
    g_layout.design = engine::Size(width, height);
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Half the spare space goes on each side: a visible size of 720 x 960 with a 640 x 960 canvas
    // gives the margin (40, 0). A visible size below the canvas gives a negative margin.
    g_layout.margin = engine::Point((visible.width - width) / 2.f, (visible.height - height) / 2.f);
    g_layout.leftTop = engine::Point(0.f, height);
    g_layout.leftBottom = engine::Point(0.f, 0.f);
    g_layout.rightTop = engine::Point(width, height);
    g_layout.rightBottom = engine::Point(width, 0.f);
    g_layout.center = engine::Point(width / 2.f, height / 2.f);
}

engine::Point ResolutionUtil::convertPoint(const engine::Point& point) {
    return convertPoint(point.x, point.y);
}

engine::Point ResolutionUtil::convertPoint(const float& x, const float& y) {
    return engine::Point(x + g_layout.margin.x, y + g_layout.margin.y);
}

engine::Point ResolutionUtil::convertReversePoint(const engine::Point& point) {
    return convertReversePoint(point.x, point.y);
}

engine::Point ResolutionUtil::convertReversePoint(const float& x, const float& y) {
    return engine::Point(x - g_layout.margin.x, y - g_layout.margin.y);
}

engine::Size ResolutionUtil::getDefaultScreenSize() {
    return g_layout.design;
}
float ResolutionUtil::getLeft() {
    return 0.f;
}
float ResolutionUtil::getRight() {
    return g_layout.design.width;
}
float ResolutionUtil::getTop() {
    return g_layout.design.height;
}
float ResolutionUtil::getBottom() {
    return 0.f;
}
engine::Point ResolutionUtil::getCenter() {
    return g_layout.center;
}
engine::Point ResolutionUtil::getLeftTop() {
    return g_layout.leftTop;
}
engine::Point ResolutionUtil::getLeftBottom() {
    return g_layout.leftBottom;
}
engine::Point ResolutionUtil::getRightTop() {
    return g_layout.rightTop;
}
engine::Point ResolutionUtil::getRightBottom() {
    return g_layout.rightBottom;
}
engine::Point ResolutionUtil::getMargin() {
    return g_layout.margin;
}

float ResolutionUtil::getDeviceScreenRatio() {
    engine::Size window = windowSize();
    return (window.height - g_layout.adSize.height) / window.width;
}

engine::Point ResolutionUtil::getScreenScale(bool uniform) {
    engine::Size window = windowSize();
    // With a 720 x 1280 window and a banner 80 high, 1200 is usable; 1200 / 720 is about 1.67,
    // above 1.5, so the uniform scale is 720 / 640 = 1.125 and the canvas takes 1080 of the 1200.
    float usable = window.height - g_layout.adSize.height;
    if (!uniform) return engine::Point(window.width / g_layout.design.width, usable / g_layout.design.height);
    // 1.5 is the canvas's own height-to-width ratio: taller windows fit by width, others by height.
    float scale = (usable / window.width > 1.5f) ? window.width / g_layout.design.width
                                                 : usable / g_layout.design.height;
    return engine::Point(scale, scale);
}

void ResolutionUtil::setScaleLayer(engine::Node* node, bool uniform) {
    if (!node) return;
    engine::Point scale = getScreenScale(uniform);
    node->setScaleX(scale.x);
    node->setScaleY(scale.y);
}

void ResolutionUtil::setAdBannerRect(const engine::Point& position, const engine::Size& size) {
    if (size.height == g_layout.adSize.height) return;
    g_layout.adPosition = position;
    g_layout.adSize = size;
    // Handlers run inside this call, so the new banner values must be stored before it.
    KZGameEventDispatcher::getInstance()->dispatchEvent(new KZEvent(GameEvents::RESET_UI, nullptr));
}

void ResolutionUtil::resetFrame() {
    // The arguments refer to the stored design size itself; setDefinition writes the same values
    // back, so only the margin can change.
    setDefinition(g_layout.design.width, g_layout.design.height);
    KZGameEventDispatcher::getInstance()->dispatchEvent(new KZEvent(GameEvents::RESET_UI, nullptr));
}

float ResolutionUtil::getAdHeight() {
    return g_layout.adSize.height;
}

engine::Point ResolutionUtil::getAdBannerPosition() {
    return g_layout.adPosition;
}

void ResolutionUtil::reset() {
    // No event goes out here, and the canvas must be defined again before scales are asked for.
    g_layout = Layout();
}
