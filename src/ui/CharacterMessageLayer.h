// The question "Buy Character?" for a character the player does not own: yes opens the shop.
#pragma once

#include "app/BaseLayer.h"
#include "engine/scene/ui/Widget.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class CharacterMessageLayer : public BaseLayer {
public:
    CharacterMessageLayer() = default;
    ~CharacterMessageLayer() override = default;

    /// The frame, the question and the two buttons.
    bool init() override;
    /// Modal listener.
    void onEnter() override;
    void onExit() override;
    /// The popup takes no mode.
    void setData(void* data) override;
    /// Back key: back sound, closes.
    void backButtonEvent() override;
    /// Accepts every touch so nothing beneath sees it.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    void yesButtonTouchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void noButtonTouchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
};
