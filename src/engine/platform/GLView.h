// The window the game draws into: its frame size and the entry points for raw input.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class GLView : public Ref {
public:
    /// A view of the default frame size (see setDefaultFrameSize).
    static GLView* create(const std::string& viewName);
    /// A view of the given frame size.
    static GLView* createWithFrameSize(const std::string& viewName, const Size& frameSize);
    /// Frame size used by create (the platform layer sets the device size here first).
    static void setDefaultFrameSize(const Size& size);
    static Size getDefaultFrameSize();

    const std::string& getViewName() const { return _name; }
    /// The device frame in pixels; the window size of the game.
    const Size& getFrameSize() const { return _frameSize; }
    void setFrameSize(float width, float height) { _frameSize = Size(width, height); }
    Size getVisibleSize() const { return _frameSize; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }

    /// Raw touches in view coordinates (pixels, y down from the top of the frame).
    void handleTouchesBegin(int count, const intptr_t ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int count, const intptr_t ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int count, const intptr_t ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int count, const intptr_t ids[], const float xs[], const float ys[]);
    /// A key press or release.
    void handleKey(KeyCode code, bool pressed);
    /// An accelerometer reading (delivered only while the accelerometer is enabled).
    void handleAcceleration(const Acceleration& acceleration);
    /// Number of touches currently down.
    std::size_t activeTouches() const { return _touches.size(); }

    ~GLView() override;

private:
    GLView(std::string name, const Size& frameSize);
    enum class Phase { BEGIN, MOVE, END, CANCEL };
    void handleTouches(Phase phase, int count, const intptr_t ids[], const float xs[], const float ys[]);

    std::string _name;
    Size _frameSize;
    std::map<intptr_t, Touch*> _touches;
};

}  // namespace engine
