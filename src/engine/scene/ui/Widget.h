// Base of touchable UI controls: swallowing touch listener, hit test, enabled flag, touch events.
#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

class EventListenerTouchOneByOne;
class Touch;

namespace ui {

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    /// Receives BEGAN, MOVED, then ENDED when released inside or CANCELED otherwise. A widget
    /// follows one touch at a time: while it holds one, further touches on it are swallowed
    /// unseen, so two fingers never press it twice.
    void addTouchEventListener(const TouchCallback& callback) { _touchCallback = callback; }
    /// A disabled widget shows its disabled look and takes no touches.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    /// Whether touches are taken at all.
    void setTouchEnabled(bool enabled) { _touchEnabled = enabled; }
    bool isTouchEnabled() const { return _touchEnabled; }
    /// Whether the world point lies in the widget's box and the widget and its ancestors are visible.
    bool hitTest(const Vec2& worldPoint) const;
    /// Whether a touch is held on the widget.
    bool isHighlighted() const { return _highlighted; }

    void onEnter() override;
    void onExit() override;

protected:
    Widget();
    /// Refreshes the look after a change of enabled or highlighted state.
    virtual void onStateChanged() {}
    /// Called on release inside, before the ENDED event.
    virtual void onReleasedInside() {}

private:
    bool onTouchBegan(Touch* touch);
    /// Whether touch is the one the widget follows.
    bool isHeld(const Touch* touch) const;
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);
    void fire(TouchEventType type);

    TouchCallback _touchCallback;
    EventListenerTouchOneByOne* _listener = nullptr;
    bool _enabled = true;
    bool _touchEnabled = true;
    bool _highlighted = false;
    bool _holding = false;  // a touch began on the widget and has not ended
    int _heldTouchId = 0;
};

}  // namespace ui
}  // namespace engine
