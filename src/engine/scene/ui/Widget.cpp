/*
 * Turns touches from the event dispatcher into highlight changes, a release hook and callback
 * events. The listener exists from onEnter to onExit. onTouchBegan stores the id of the touch it
 * starts to follow, and the later handlers ignore other ids until that one ends or is cancelled.
 * Each handler updates its state before it fires, so callbacks see the new values.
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
    // The hold is kept: if the widget is still disabled when the finger lifts, the touch finishes
    // as CANCELED, even inside the box.
    if (!enabled) _highlighted = false;
    onStateChanged();
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2::ZERO, _contentSize).containsPoint(local);
}

void Widget::onEnter() {
    Node::onEnter();
    // Entering again without an exit must not register a second listener, which would outlive the
    // single removal in onExit.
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
    if (_listener) {
        eventDispatcher()->removeEventListener(_listener);
        _listener->release();
        _listener = nullptr;
    }
    // Leaving during a press fires no CANCELED. A hold left set would make onTouchBegan swallow
    // later touches after the widget enters again.
    _highlighted = false;
    _holding = false;
    Node::onExit();
}

bool Widget::onTouchBegan(Touch* touch) {
    if (!_enabled || !_touchEnabled || !hitTest(touch->getLocation())) return false;
    // A second finger on a held widget is taken and ignored: it must not reach what lies beneath.
    if (_holding) return true;
    _holding = true;
    _heldTouchId = touch->getID();
    _highlighted = true;
    onStateChanged();
    fire(TouchEventType::BEGAN);
    return true;
}

bool Widget::isHeld(const Touch* touch) const {
    return _holding && touch->getID() == _heldTouchId;
}

void Widget::onTouchMoved(Touch* touch) {
    if (!isHeld(touch)) return;
    bool inside = hitTest(touch->getLocation());
    // The look is refreshed only when the finger crosses the edge, whereas MOVED fires for each
    // move.
    if (inside != _highlighted) {
        _highlighted = inside;
        onStateChanged();
    }
    fire(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch) {
    if (!isHeld(touch)) return;
    _holding = false;
    // Tested before onStateChanged, because a Button may resize its box there when the picture
    // changes.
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

void Widget::onTouchCancelled(Touch* touch) {
    if (!isHeld(touch)) return;
    _holding = false;
    _highlighted = false;
    onStateChanged();
    fire(TouchEventType::CANCELED);
}

void Widget::fire(TouchEventType type) {
    if (!_touchCallback) return;
    // The handler may remove this widget (a popup closing itself): keep it alive until it returns.
    retain();
    // A copy, since the handler may replace _touchCallback and so destroy the function while it
    // runs.
    TouchCallback callback = _touchCallback;
    callback(this, type);
    release();
}

}  // namespace ui
}  // namespace engine
