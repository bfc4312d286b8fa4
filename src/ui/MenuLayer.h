// The menu popup in its three faces: the title screen (coin total, characters, options, the
// shops), the pause menu and the result screen. Its mode arrives as the popup's data pointer.
#pragma once

#include "app/BaseLayer.h"
#include "engine/scene/ui/CheckBox.h"
#include "engine/scene/ui/Widget.h"

class KZEvent;
namespace engine {
class Event;
class Touch;
}  // namespace engine

class MenuLayer : public BaseLayer {
public:
    /// Modes given as data: 0 title at start, 1 pause, 3 result, 4 title reopened.
    enum { MENU_TITLE = 0, MENU_PAUSE = 1, MENU_RESULT = 3, MENU_TITLE_REOPENED = 4 };
    /// What the end of the close animation does.
    enum { CLOSE_NONE = 0, CLOSE_START = 1, CLOSE_RESUME = 2, CLOSE_RESTART = 3, CLOSE_TITLE = 6 };
    /// Tags inside the popup body.
    enum {
        TAG_RESULT_VALUE = 3,  // 3 to 8, one per result row
        TAG_COIN_TOTAL = 100,
        TAG_SLOT_FRAME = 101,      // 101 to 104
        TAG_SLOT_SELECTION = 105,  // 105 to 108
        TAG_SLOT_PICTURE = 109,    // 109 to 112
    };
    static constexpr int kResultRows = 6;
    /// Seconds the open and close animations take.
    static constexpr float kAnimationTime = 0.3f;

    MenuLayer() = default;
    ~MenuLayer() override = default;

    /// Stores the mode.
    void setData(void* data) override;
    /// Builds the screen of the mode.
    bool init() override;
    /// Pauses the run, plays the open animation, swallows touches, reports the screen.
    void onEnter() override;
    /// Drops the title handlers, resumes the run for a start, resume or restart close.
    void onExit() override;
    /// On a title screen opens the exit question unless it is open; elsewhere nothing.
    void backButtonEvent() override;
    /// End of the close animation: acts on closeType, then removes the popup.
    virtual void closeActionEnd(engine::Node* node);
    /// Accepts every touch so nothing beneath sees it.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    /// The title screen's lower part: shop buttons, coin total, character slots, options.
    void createCharacterView();
    /// Refreshes the selection frame, the slot pictures and the coin total.
    void updateMenu();
    /// "onTotalCoinUpdate": the coin total label.
    void totalCoinUpdateHandler(KZEvent* event);
    /// "onGameCharacterUpdate": as updateMenu.
    void gameCharacterUpdateHandler(KZEvent* event);
    /// A character slot was touched: choose it if owned, else ask to buy.
    void updateItem(int character);
    /// Fills the result rows, updates the records and banks the run's coins.
    void updateResult();

    void playButtonTouchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void restartButtonTouchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void menuButtonTouchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void upgradeButtonTouchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void characterButtonTouchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void shopButtonTouchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void selectItemButtonTouchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void selectedSoundEvent(engine::Ref* sender, engine::ui::CheckBox::EventType type);
    void selectedEffectEvent(engine::Ref* sender, engine::ui::CheckBox::EventType type);

    /// "VELT", "ONI", "CAPA", "WING"; empty for any other value.
    static const char* getCharacterText(int character);
    /// The slot picture of the character, owned or not; empty for any other value.
    static const char* getCharacterImage(int character, bool owned);
    /// The caption picture of a result row; empty for any other row.
    static const char* getTitleImage(int row);

    /// Whether the mode is one of the two title modes.
    bool isTitleScreen() const { return (menuType & ~4) == 0; }
    int getMenuType() const { return menuType; }
    int getCloseType() const { return closeType; }

protected:
    int menuType = 0;
    int closeType = 0;

private:
    void buildTitle();
    void buildPause();
    void buildResult();
    /// Plays the back-button sound on touch began.
    static void playBackSound(engine::ui::Widget::TouchEventType type);
    /// Starts the close animation for the given close type on touch end.
    void startClose(engine::ui::Widget::TouchEventType type, int close);
    /// Opens a shop above this menu on touch end.
    void openAbove(engine::ui::Widget::TouchEventType type, int layerType);
};
