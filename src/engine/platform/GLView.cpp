/*
 * Turns raw touches, keys and accelerometer samples from the host into events on the Director's
 * EventDispatcher. The four touch entry points differ only in the phase they pass to
 * handleTouches, which keeps one Touch per finger id in _touches from its begin until its end or
 * cancel, so listeners see the same object throughout. The map owns one reference to each Touch.
 */
#include "engine/platform/GLView.h"

#include <vector>

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Device.h"

namespace engine {

namespace {
// Used by create until the host sets a size; changing it later leaves existing views as they are.
Size g_defaultFrameSize(640.f, 960.f);
}

GLView::GLView(std::string name, const Size& frameSize) : _name(std::move(name)), _frameSize(frameSize) {}

GLView::~GLView() {
    // Fingers still down when the view goes away give up the map's reference here.
    for (auto& t : _touches) t.second->release();
}

GLView* GLView::create(const std::string& viewName) {
    return createWithFrameSize(viewName, g_defaultFrameSize);
}

GLView* GLView::createWithFrameSize(const std::string& viewName, const Size& frameSize) {
    auto* view = new GLView(viewName, frameSize);
    // The caller gets no reference of its own and must retain the view to keep it.
    view->autorelease();
    return view;
}

void GLView::setDefaultFrameSize(const Size& size) {
    g_defaultFrameSize = size;
}

Size GLView::getDefaultFrameSize() {
    return g_defaultFrameSize;
}

void GLView::handleTouches(Phase phase, int count, const intptr_t ids[], const float xs[], const float ys[]) {
    std::vector<Touch*> touches;
    for (int i = 0; i < count; ++i) {
        Touch* touch = nullptr;
        auto found = _touches.find(ids[i]);
        if (phase == Phase::BEGIN) {
            if (found != _touches.end()) continue;  // a finger already down cannot begin again
            // No retain here: the map takes over the reference that comes with new.
            touch = new Touch();
            _touches[ids[i]] = touch;
        } else {
            // A move, end or cancel for a finger that never began, or has already ended, is
            // dropped.
            if (found == _touches.end()) continue;
            touch = found->second;
        }
        // View coordinates run down from the top; the game's run up from the bottom.
        touch->setTouchInfo(static_cast<int>(ids[i]), Vec2(xs[i], _frameSize.height - ys[i]),
                            _frameSize.height);
        touches.push_back(touch);
    }
    if (touches.empty()) return;
    // Held through the dispatch and the clean-up, so a Touch stays valid even if the map lets go
    // of it meanwhile.
    for (Touch* t : touches) t->retain();
    using P = EventDispatcher::TouchPhase;
    P p = phase == Phase::BEGIN  ? P::BEGAN
          : phase == Phase::MOVE ? P::MOVED
          : phase == Phase::END  ? P::ENDED
                                 : P::CANCELLED;
    Director::getInstance()->getEventDispatcher()->dispatchTouches(p, touches);
    // The map forgets a finger only after the dispatch, so its id can begin anew afterwards.
    if (phase == Phase::END || phase == Phase::CANCEL) {
        for (Touch* t : touches) {
            auto found = _touches.find(t->getID());
            // Looked up again because the map may have changed during the dispatch. An id listed
            // twice in one batch finds its entry gone the second time, so the map's reference is
            // released just once.
            if (found != _touches.end() && found->second == t) {
                _touches.erase(found);
                t->release();
            }
        }
    }
    // Balances the retain made before the dispatch, one for each entry in the batch.
    for (Touch* t : touches) t->release();
}

void GLView::handleTouchesBegin(int count, const intptr_t ids[], const float xs[], const float ys[]) {
    handleTouches(Phase::BEGIN, count, ids, xs, ys);
}
void GLView::handleTouchesMove(int count, const intptr_t ids[], const float xs[], const float ys[]) {
    handleTouches(Phase::MOVE, count, ids, xs, ys);
}
void GLView::handleTouchesEnd(int count, const intptr_t ids[], const float xs[], const float ys[]) {
    handleTouches(Phase::END, count, ids, xs, ys);
}
void GLView::handleTouchesCancel(int count, const intptr_t ids[], const float xs[], const float ys[]) {
    handleTouches(Phase::CANCEL, count, ids, xs, ys);
}

void GLView::handleKey(KeyCode code, bool pressed) {
    Director::getInstance()->getEventDispatcher()->dispatchKey(code, pressed);
}

void GLView::handleAcceleration(const Acceleration& acceleration) {
    // Samples arriving while the switch is off are discarded, not queued.
    if (!Device::isAccelerometerEnabled()) return;
    Director::getInstance()->getEventDispatcher()->dispatchAcceleration(acceleration);
}

}  // namespace engine
