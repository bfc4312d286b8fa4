// The coin shop: five coin packs bought through the host's store; a reported success credits the
// pack's coins and bonus.
#pragma once

#include <string>

#include "app/BaseLayer.h"
#include "engine/scene/ui/Widget.h"

class KZEvent;
namespace engine {
class Event;
class Touch;
}  // namespace engine

class PurchaseLayer : public BaseLayer {
public:
    /// Tags of the elements inside the popup body; each is also the element's z-order. The pack
    /// rows share the row tags.
    enum Tag {
        TAG_TITLE = 100,
        TAG_LIST_PANEL = 101,
        TAG_COIN_PANEL = 102,
        TAG_COIN_ICON = 103,
        TAG_COIN_TOTAL = 104,
        TAG_ROW_SHADOW = 105,
        TAG_ROW_FRAME = 106,
        TAG_PICTURE_FRAME = 107,
        TAG_PICTURE = 108,
        TAG_AMOUNT = 109,
        TAG_PRICE = 110,
        TAG_BUY = 111,
        TAG_CLOSE = 145,
    };
    static constexpr int PACK_COUNT = 5;

    PurchaseLayer() = default;
    ~PurchaseLayer() override = default;

    /// The pack's coins, its bonus coins, its price text and its picture (0 and "" outside 0 to 4).
    static int getCoin(int index);
    static int getCoinBonus(int index);
    static std::string getCoinPrice(int index);
    static std::string getCoinImage(int index);

    /// The frame, the coin row, the pack list; listens for coin and purchase events.
    bool init() override;
    /// Modal listener and the open report.
    void onEnter() override;
    /// Stops listening and reports the close.
    void onExit() override;
    /// The popup takes no mode.
    void setData(void* data) override;
    /// Back key: hands the banner back to a continue popup beneath, back sound, closes.
    void backButtonEvent() override;
    /// Accepts every touch so nothing beneath sees it.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    /// Refreshes the shown coin total.
    void updateData();
    void totalCoinUpdateHandler(KZEvent* event);
    /// Asks the host to buy the pack; nothing else happens until it reports back.
    void buyCoin(int index);
    /// The host bought the pack in the event's payload: credit it.
    void SuccessPurchaseHandler(KZEvent* event);
    /// The purchase failed or was cancelled: only the waiting popup goes.
    void FailedPurchaseHandler(KZEvent* event);

    void buyButtonTouchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void closeXButtonTouchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
};
