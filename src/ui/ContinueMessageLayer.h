// The continue question after a death: pay the rising price to go on, or see the result screen.
// While it is open the game is paused and the host's middle banner sits across its middle.
#pragma once

#include "app/BaseLayer.h"
#include "engine/scene/ui/Widget.h"

class KZEvent;
namespace engine {
class Event;
class Touch;
}  // namespace engine

class ContinueMessageLayer : public BaseLayer {
public:
    /// Tags of the popup's own elements inside the popup body (the frame uses 0 to 2).
    enum Tag { TAG_TITLE = 3, TAG_COIN_PANEL, TAG_COIN_ICON, TAG_COIN_TOTAL, TAG_PRICE, TAG_YES, TAG_NO };
    /// What each continue costs more than the one before, and the most one costs.
    static constexpr int PRICE_STEP = 500;
    static constexpr int MAX_PRICE = 4000;

    ContinueMessageLayer() = default;
    ~ContinueMessageLayer() override = default;

    /// The price of the next continue after continueCount paid ones: 500 more each time, at most 4000.
    static int priceFor(int continueCount);
    /// Calls showAD on the continue popup if one is open (the shops hand the banner back).
    static void showADIfOpen();

    /// The frame, the coin row, the price of this continue (fixed from now on) and the buttons.
    bool init() override;
    /// Modal listener, pauses the run, reports the view and shows the middle banner.
    void onEnter() override;
    void onExit() override;
    /// The popup takes no mode.
    void setData(void* data) override;
    /// The back key leaves the question open.
    void backButtonEvent() override;
    /// Opens a gap across the middle of the popup for a middle banner of this size (device pixels).
    void resizeWindow(int width, int height) override;
    /// Accepts every touch so nothing beneath sees it.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    /// Shows the host's middle banner again.
    void showAD();
    /// Refreshes the shown coin total.
    void totalCoinUpdateHandler(KZEvent* event);
    /// Pays for the continue, or opens the not-enough-coins popup.
    void checkContinue();

    void yesButtonTouchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void noButtonTouchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
};
