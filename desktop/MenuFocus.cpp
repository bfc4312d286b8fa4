// The menu focus over the running scene's graph: the top modal layer is the top popup, its showing
// enabled widgets are its buttons, and screen order is rows of buttons level with each other.
#include "desktop/MenuFocus.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "desktop/InputFunnel.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ui/Button.h"

namespace desktop {

namespace {

using engine::ui::Widget;

// Buttons that take the focus first where a popup shows them: play (the title and the pause screen),
// so that Return starts or resumes a run, and no (the continue and exit questions), so that a stray
// key neither spends coins nor quits.
const char* const kFirstFocus[] = {"test/ui/btn_pause_play_1.png", "test/ui/no_btn.png"};

struct Placed {
    Widget* widget;
    engine::Rect box;
};
using Rows = std::vector<std::vector<Placed>>;

// The topmost child of the running scene that swallows touches: the popup a player is looking at.
engine::Node* topPopup() {
    engine::Director* director = engine::Director::getInstanceIfExists();
    engine::Scene* scene = director ? director->getRunningScene() : nullptr;
    if (!scene) return nullptr;
    const auto& children = scene->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->isVisible() && director->getEventDispatcher()->swallowsTouches(*it)) return *it;
    return nullptr;
}

void collect(engine::Node* node, std::vector<Placed>* out) {
    for (engine::Node* child : node->getChildren()) {
        if (!child->isVisible()) continue;  // nor anything under it shows
        auto* widget = dynamic_cast<Widget*>(child);
        if (widget && widget->isEnabled() && widget->isTouchEnabled()) {
            engine::Rect box = MenuFocus::boxOf(widget);
            if (box.size.width > 0.f && box.size.height > 0.f) out->push_back({widget, box});
        }
        collect(child, out);
    }
}

// Buttons whose centres are level within half the lower one's height share a row.
Rows rowsOfTopPopup() {
    std::vector<Placed> placed;
    if (engine::Node* popup = topPopup()) collect(popup, &placed);
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.box.getMidY() < b.box.getMidY(); });
    Rows rows;
    for (const Placed& p : placed) {
        bool level = false;
        if (!rows.empty()) {
            const Placed& first = rows.back().front();
            const float reach = 0.5f * std::min(first.box.size.height, p.box.size.height);
            level = p.box.getMidY() - first.box.getMidY() < reach;
        }
        if (!level) rows.emplace_back();
        rows.back().push_back(p);
    }
    for (auto& row : rows)
        std::stable_sort(row.begin(), row.end(),
                         [](const Placed& a, const Placed& b) { return a.box.getMidX() < b.box.getMidX(); });
    return rows;
}

std::vector<Widget*> flatten(const Rows& rows) {
    std::vector<Widget*> order;
    for (const auto& row : rows)
        for (const Placed& p : row) order.push_back(p.widget);
    return order;
}

bool takesFocusFirst(const Widget* widget) {
    const auto* button = dynamic_cast<const engine::ui::Button*>(widget);
    if (!button) return false;
    for (const char* picture : kFirstFocus)
        if (button->getCurrentPicture() == picture) return true;
    return false;
}

}  // namespace

engine::Rect MenuFocus::boxOf(const engine::Node* widget) {
    const engine::Size& size = widget->getContentSize();
    const engine::Vec2 corners[4] = {widget->convertToWorldSpace({0.f, 0.f}),
                                     widget->convertToWorldSpace({size.width, 0.f}),
                                     widget->convertToWorldSpace({size.width, size.height}),
                                     widget->convertToWorldSpace({0.f, size.height})};
    float left = corners[0].x, right = left, bottom = corners[0].y, top = bottom;
    for (const engine::Vec2& c : corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        bottom = std::min(bottom, c.y);
        top = std::max(top, c.y);
    }
    // World space has y up from the bottom of the frame; view coordinates have it down from the top.
    const engine::Director* director = engine::Director::getInstanceIfExists();
    const engine::GLView* view = director ? director->getOpenGLView() : nullptr;
    const float height = view ? view->getFrameSize().height : 0.f;
    return {left, height - top, right - left, top - bottom};
}

std::vector<Widget*> MenuFocus::buttons() {
    return flatten(rowsOfTopPopup());
}

Widget* MenuFocus::current(const std::vector<Widget*>& buttons) {
    if (std::find(buttons.begin(), buttons.end(), _focused) == buttons.end()) {
        auto first = std::find_if(buttons.begin(), buttons.end(), takesFocusFirst);
        focus(first != buttons.end() ? *first : buttons.empty() ? nullptr : buttons.front());
    }
    return _focused;
}

void MenuFocus::focus(Widget* widget) {
    if (widget == _focused) return;
    if (widget) widget->retain();
    if (_focused) _focused->release();
    _focused = widget;
}

bool MenuFocus::move(Direction direction) {
    _shown = true;
    const Rows rows = rowsOfTopPopup();
    const std::vector<Widget*> order = flatten(rows);
    Widget* from = current(order);
    if (!from) return false;
    if (direction == Direction::LEFT || direction == Direction::RIGHT) {
        auto at = std::find(order.begin(), order.end(), from);
        if (direction == Direction::LEFT && at != order.begin()) focus(*(at - 1));
        if (direction == Direction::RIGHT && at + 1 != order.end()) focus(*(at + 1));
        return true;
    }
    // Up and down go to the row above or below, to its button nearest across.
    std::size_t row = 0;
    float across = 0.f;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (const Placed& p : rows[r])
            if (p.widget == from) {
                row = r;
                across = p.box.getMidX();
            }
    if (direction == Direction::UP ? row == 0 : row + 1 == rows.size()) return true;
    const auto& next = rows[direction == Direction::UP ? row - 1 : row + 1];
    const Placed* nearest = &next.front();
    for (const Placed& p : next)
        if (std::abs(p.box.getMidX() - across) < std::abs(nearest->box.getMidX() - across)) nearest = &p;
    focus(nearest->widget);
    return true;
}

bool MenuFocus::press(int finger, bool down) {
    _shown = true;
    auto held =
        std::find_if(_held.begin(), _held.end(), [finger](const Held& h) { return h.finger == finger; });
    if (!down) {
        if (held == _held.end()) return false;
        // A button that moved while the key was down (a popup's opening animation) is let go of where
        // it is now, so that the press is not lost; the pointer is only compared with the retained one.
        engine::Vec2 at = held->at;
        if (held->button == _focused && _focused->isRunning()) {
            const engine::Rect box = boxOf(_focused);
            at = engine::Vec2(box.getMidX(), box.getMidY());
        }
        InputFunnel::touchUp(finger, at);
        _held.erase(held);
        return true;
    }
    if (held != _held.end()) return true;  // one press at a time for each finger
    Widget* button = current(buttons());
    if (!button) return false;
    const engine::Rect box = boxOf(button);
    const engine::Vec2 at(box.getMidX(), box.getMidY());
    _held.push_back({finger, at, button});
    InputFunnel::touchDown(finger, at);
    return true;
}

bool MenuFocus::ring(engine::Rect* box) {
    if (!_shown) return false;
    Widget* button = current(buttons());
    if (!button) return false;
    *box = boxOf(button);
    return true;
}

}  // namespace desktop
