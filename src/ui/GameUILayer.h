// The heads-up display over the world: travel meter, the run's coins, the four fever letters and
// the pause button. It holds no game state; the numbers come from the run's game data.
#pragma once

#include "app/BaseLayer.h"
#include "engine/scene/ui/Widget.h"

class KZEvent;
namespace engine {
class LabelAtlas;
}  // namespace engine

/// The HUD's two containers; each one's tag is also its z-order.
enum _enGameUiNodeTag : int {
    UI_DISPLAY = 0,  // pictures and numbers
    UI_BUTTON = 1,   // the pause button
};

class GameUILayer : public BaseLayer {
public:
    /// Tags inside UI_DISPLAY.
    enum {
        TAG_METER_UNIT = 0,
        TAG_METER = 1,
        TAG_COIN_ICON = 2,
        TAG_COIN = 3,
        TAG_FEVER_LETTER = 4,  // 4 to 7, one per letter
    };

    GameUILayer() = default;
    /// Drops the event registrations made in init.
    ~GameUILayer() override;

    /// Builds the containers and elements and registers the three HUD event handlers.
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void draw(engine::Renderer* renderer, const engine::AffineTransform& transform, uint8_t opacity) override;
    /// While counting, copies the run's meter and coins into the numbers.
    void updateLayer(float dt) override;

    /// The container with that tag.
    engine::Node* getNode(_enGameUiNodeTag tag) const;
    /// Shows the meter in decimal (rewritten only when it changes).
    void setTravelMeter(unsigned int meter);
    /// Shows the coin count in decimal (rewritten only when it changes).
    void setGainCoin(int coins);
    /// The picture of fever letter 0 (V) to 3 (T), lit or not; empty for any other letter.
    static const char* getFeverImage(int letter, bool lit);

    /// "onGameDisplayUpdate": counting on while the payload is non-zero.
    void gameDisplayUpdateHandler(KZEvent* event);
    /// "onGameDisplayReset": 0 m, 0 coins, every letter unlit.
    void gameDisplayResetHandler(KZEvent* event);
    /// "onGamePickupFeverItem": 0-3 lights that letter, 4 redraws all four from the game data.
    void gamePickupFeverItemHandler(KZEvent* event);
    /// Opens the pause menu on release, once the tutorial has been seen.
    void pauseButtonTouchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    bool isDisplayUpdate() const { return displayUpdate; }

private:
    void setLetter(int letter, bool lit);

    bool displayUpdate = false;
    // The two numbers, children of UI_DISPLAY, and the values they show: the frame loop only
    // formats a number that changed.
    engine::LabelAtlas* meterLabel = nullptr;
    engine::LabelAtlas* coinLabel = nullptr;
    unsigned int shownMeter = 0;
    int shownCoins = 0;
};
