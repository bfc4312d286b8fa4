// The not-enough-coins question: yes leads on to the coin shop, no returns to what asked.
#pragma once

#include "app/BaseLayer.h"
#include "engine/scene/ui/Widget.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class PurchaseMessageLayer : public BaseLayer {
public:
    PurchaseMessageLayer() = default;
    ~PurchaseMessageLayer() override = default;

    /// The frame, the gold picture, the message and the two buttons.
    bool init() override;
    /// Modal listener.
    void onEnter() override;
    void onExit() override;
    /// The popup takes no mode.
    void setData(void* data) override;
    /// Back key: hands the banner back to a continue popup beneath, back sound, closes.
    void backButtonEvent() override;
    /// Accepts every touch so nothing beneath sees it.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    void yesButtonTouchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void noButtonTouchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
};
