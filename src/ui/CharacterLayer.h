// The character shop: the four characters with their prices; coins buy ownership (the title
// screen chooses among owned characters).
#pragma once

#include <string>

#include "app/BaseLayer.h"
#include "engine/scene/ui/Widget.h"
#include "game/GameTypes.h"

class KZEvent;
namespace engine {
class Event;
class Touch;
}  // namespace engine

class CharacterLayer : public BaseLayer {
public:
    static constexpr int CHARACTER_COUNT = kCharacterCount;
    /// Tags inside the popup body: the coin total, and bases for the price labels and buy buttons
    /// (add the character).
    enum Tag { TAG_COIN_TOTAL = 3, TAG_PRICE = 4, TAG_BUY = 8 };

    CharacterLayer() = default;
    ~CharacterLayer() override = default;

    /// The character's shown name, portrait and price (empty and 0 for another value).
    static std::string getCharacterText(int character);
    static std::string getCharacterImage(int character);
    static int getCharacterPrice(int character);

    /// The frame, the coin row and the four character rows; listens for coin updates.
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

    /// Owned characters lose their buy button and price; then the coin total.
    void updateData();
    void totalCoinUpdateHandler(KZEvent* event);
    /// Whether the coin total (signed) is at least price.
    bool checkBuy(int price);
    /// Buys the character, or opens the not-enough-coins popup.
    void buyCharacter(int character);

    void buyButtonTouchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void backButtonTouchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
};
