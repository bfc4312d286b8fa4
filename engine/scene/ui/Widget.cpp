/*
 * Turns touches into a pressed state and into began, moved, ended and cancelled callbacks. Between
 * onEnter and onExit the widget holds one touch listener. Once onTouchBegan accepts a touch, moves
 * keep _highlighted equal to whether the finger is inside, and the release decides between ENDED
 * and CANCELED.
 */
#include "engine/scene/ui/Widget.h"

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"

namespace engine {
namespace ui {

Widget::Widget() {
    _anchorPoint = Vec2::ANCHOR_MIDDLE;
}

void Widget::setEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!enabled) _highlighted = false;
    onStateChanged();
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    // Each node has its own visible flag, so a hidden ancestor must be looked for all the way up.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2::ZERO, _contentSize).containsPoint(local);
}

void Widget::onEnter() {
    Node::onEnter();
    if (_listener) return;
    _listener = EventListenerTouchOneByOne::create();
    _listener->retain();
    _listener->setSwallowTouches(true);
    _listener->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    _listener->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    _listener->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
    _listener->onTouchCancelled = [this](Touch* t, Event*) { onTouchCancelled(t); };
    eventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
}

void Widget::onExit() {
    // The listener's lambdas capture a bare this, so it must leave the dispatcher before the
    // widget is destroyed.
    if (_listener) {
        eventDispatcher()->removeEventListener(_listener);
        _listener->release();
        _listener = nullptr;
    }
    _highlighted = false;
    Node::onExit();
}

bool Widget::onTouchBegan(Touch* touch) {
    if (!_enabled || !_touchEnabled || !hitTest(touch->getLocation())) return false;
    _highlighted = true;
    onStateChanged();
    fire(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch) {
    bool inside = hitTest(touch->getLocation());
    if (inside != _highlighted) {
        _highlighted = inside;
        onStateChanged();
    }
    fire(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch) {
    bool inside = hitTest(touch->getLocation());
    _highlighted = false;
    onStateChanged();
    if (inside && _enabled) {
        onReleasedInside();
        fire(TouchEventType::ENDED);
    } else {
        fire(TouchEventType::CANCELED);
    }
}

void Widget::onTouchCancelled(Touch*) {
    _highlighted = false;
    onStateChanged();
    fire(TouchEventType::CANCELED);
}

void Widget::fire(TouchEventType type) {
    if (!_touchCallback) return;
    // The handler may remove this widget (a popup closing itself): keep it alive until it returns.
    retain();
    // Called through a copy: a handler that replaces _touchCallback would otherwise destroy the
    // function while it runs.
    TouchCallback callback = _touchCallback;
    callback(this, type);
    // This may destroy the widget, so the touch handlers use no member after fire returns.
    release();
}

}  // namespace ui
}  // namespace engine
