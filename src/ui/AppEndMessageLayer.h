// The exit question on the title screen: yes ends the app, no returns to the title. While it is
// open the host's middle banner sits below the question.
#pragma once

#include "app/BaseLayer.h"
#include "engine/scene/ui/Widget.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class AppEndMessageLayer : public BaseLayer {
public:
    /// Tags of the popup's own elements inside the popup body (the frame uses 0 to 2).
    enum Tag { TAG_QUESTION = 3, TAG_YES, TAG_NO };

    AppEndMessageLayer() = default;
    ~AppEndMessageLayer() override = default;

    /// The frame, the question and the two buttons.
    bool init() override;
    /// Modal listener, pauses the run, reports the view and shows the middle banner.
    void onEnter() override;
    void onExit() override;
    /// The popup takes no mode.
    void setData(void* data) override;
    /// The back key leaves the question open.
    void backButtonEvent() override;
    /// Recentres the popup and opens room below the question for a middle banner of this size.
    void resizeWindow(int width, int height) override;
    /// Accepts every touch so nothing beneath sees it.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    /// Shows the host's middle banner.
    void showAD();

    void yesButtonTouchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void noButtonTouchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
};
