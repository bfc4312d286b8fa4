// The upgrade shop: coins buy the next of five steps of each item (spring, shield, magnet, fever).
#pragma once

#include <string>

#include "app/BaseLayer.h"
#include "engine/scene/ui/Widget.h"

class KZEvent;
namespace engine {
class Event;
class Touch;
}  // namespace engine

class UpgradeLayer : public BaseLayer {
public:
    /// Rows by index (also the buy buttons' user data).
    enum Row { ROW_SPRING = 0, ROW_SHIELD, ROW_MAGNET, ROW_FEVER, ROW_COUNT };
    static constexpr int STEP_COUNT = 5;
    /// Tags of the elements inside the popup body; each is also the element's z-order. The per-row
    /// tags are bases: add the row (and, for the pips, 5 x row + pip).
    enum Tag {
        TAG_TITLE_SHADOW = 100,
        TAG_TITLE = 101,
        TAG_BACK = 102,
        TAG_LIST_PANEL = 103,
        TAG_COIN_PANEL = 104,
        TAG_COIN_ICON = 105,
        TAG_COIN_TOTAL = 106,
        TAG_ROW_SHADOW = 107,
        TAG_ROW_FRAME = 108,
        TAG_ICON_FRAME = 109,
        TAG_ICON = 110,
        TAG_TEXT = 111,
        TAG_EMPTY_PIP = 112,
        TAG_FILLED_PIP = 132,
        TAG_PRICE_COIN = 152,
        TAG_PRICE = 153,
        TAG_BUY_BACKDROP = 157,
        TAG_BUY = 161,
    };

    UpgradeLayer() = default;
    ~UpgradeLayer() override = default;

    /// The row's analytics action ("click.Spring" ...), empty for another index.
    static std::string getUpgradeText(int row);

    /// The frame, the coin row and the four item rows; listens for coin updates.
    bool init() override;
    /// Modal listener and the open report.
    void onEnter() override;
    /// Stops listening and reports the close.
    void onExit() override;
    /// The popup takes no mode.
    void setData(void* data) override;
    /// Back key: back sound, closes at once.
    void backButtonEvent() override;
    /// Accepts every touch so nothing beneath sees it.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    /// The coin total, then every row.
    void updateData();
    void totalCoinUpdateHandler(KZEvent* event);
    /// Pips, price and buy button of one row from its saved step.
    void updateSpringStep();
    void updateShieldStep();
    void updateMagnetStep();
    void updateFeverStep();
    /// Whether the coin total (signed) is at least price.
    bool checkBuy(int price);
    /// Buys the next step of one item, or opens the not-enough-coins popup.
    void addSpringStep();
    void addShieldStep();
    void addMagnetStep();
    void addFeverStep();

    void buyButtonTouchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void backButtonTouchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

private:
    void updateRow(int row);
    void addStep(int row);
};
