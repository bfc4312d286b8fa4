// One finger on the screen: id and locations in world space (y up) and view space (y down).
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Touch : public Ref {
public:
    Touch() = default;
    /// Sets the id and the current location in world space (previous location follows).
    void setTouchInfo(int id, const Vec2& location, float viewHeight);
    int getID() const { return _id; }
    /// Current location in world space (y up).
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previous; }
    /// Current location in view space (y down from the top of the window).
    Vec2 getLocationInView() const { return {_location.x, _viewHeight - _location.y}; }

private:
    int _id = 0;
    bool _started = false;
    float _viewHeight = 0.f;
    Vec2 _location, _previous;
};

/// Device tilt in units of standard gravity.
struct Acceleration {
    double x = 0, y = 0, z = 0;
    double timestamp = 0;
};

/// An input event being delivered, with the node of the listener it is delivered to.
class Event {
public:
    enum class Type { TOUCH, KEYBOARD, ACCELERATION };
    explicit Event(Type type) : _type(type) {}
    Type getType() const { return _type; }
    /// The node of the listener being called (scene-graph listeners), or null.
    class Node* getCurrentTarget() const {
        return _currentTarget;
    }
    void setCurrentTarget(class Node* node) { _currentTarget = node; }

private:
    Type _type;
    class Node* _currentTarget = nullptr;
};

}  // namespace engine
