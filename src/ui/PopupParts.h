// What the coin-spending popups share: pictures and sounds, the coin-total row, the shop list rows,
// buttons bound to member handlers, the modal touch listener, closing, and the middle-banner frame.
#pragma once

#include <initializer_list>

#include <string>

#include "engine/base/Types.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/ui/Button.h"
#include "engine/scene/ui/Scale9Sprite.h"

class BaseLayer;
class GameData;
class UserData;

namespace PopupParts {

constexpr const char* FONT = "fonts/Literat Black DB.ttf";
constexpr const char* SOUND_BUTTON = "sound/btn_01.wav";
constexpr const char* SOUND_BACK = "sound/backbtn_01.wav";
constexpr const char* OUTLINE_WHITE = "test/ui/outlinewhite.png";
constexpr const char* OUTLINE_SKY = "test/ui/outlinesky.png";
constexpr const char* COIN_ICON = "test/ui/img_ingame_coin.png";
constexpr const char* BACK_BUTTON = "test/ui/btn_back.png";
constexpr const char* BUY_BUTTON = "test/ui/btn_shop_buy_1.png";
constexpr const char* BUY_BUTTON_OFF = "test/ui/btn_shop_buy_2.png";
/// What a price label shows when there is nothing left to buy.
constexpr const char* NO_PRICE = "-----";

/// Cap insets of the panels on the white outline.
const engine::Rect kPanelInsets(25.f, 25.f, 66.f, 66.f);
/// Cap insets of the list rows and of the picture frames inside them.
const engine::Rect kRowInsets(20.f, 20.f, 68.f, 68.f);

/// The saved progress and the game tables of the running game.
UserData* userData();
GameData* gameData();

/// Adds elements to a popup body under one z-order rule: z equal to the tag, or z 0 for all.
struct BodyAdder {
    engine::Node* body;
    bool zFromTag;
    template <typename N>
    N* operator()(N* node, int tag = engine::Node::INVALID_TAG) const {
        body->addChild(node, zFromTag ? tag : 0, tag);
        return node;
    }
};

/// A sprite at a position with a scale; tinted black at half opacity for a drop shadow.
engine::Sprite* sprite(const std::string& file, engine::Vec2 position, float scale = 1.f,
                       bool shadow = false);
/// A nine-slice of width x height at a position.
engine::ui::Scale9Sprite* slices(const std::string& file, const engine::Rect& insets, engine::Size size,
                                 engine::Vec2 position);
/// A TTF label of the popups' font centred both ways (the questions and messages).
engine::Label* centredText(const std::string& text, float size, engine::Vec2 position);
/// A TTF label of the popups' font with the given anchor.
engine::Label* text(const std::string& text, float size, engine::Vec2 position, engine::Vec2 anchor);
/// A number label on the coin digits, built from its full glyph text and then showing value.
engine::LabelAtlas* numberLabel(const std::string& value = "0");
/// Writes n formatted "%d" into a number label (null is ignored).
void setNumber(engine::Node* label, int n);
/// Writes a text into a number label (null is ignored).
void setNumberText(engine::Node* label, const std::string& value);

/// Tags of the coin-total row; INVALID_TAG leaves an element untagged.
struct CoinRowTags {
    int panel = engine::Node::INVALID_TAG;
    int icon = engine::Node::INVALID_TAG;
    int total = engine::Node::INVALID_TAG;
};
/// The blue panel (centred on panelX), the coin icon and the right-aligned total at height y;
/// returns the total label.
engine::LabelAtlas* addCoinRow(const BodyAdder& add, float y, float panelWidth, float iconX, float totalX,
                               const CoinRowTags& tags, float panelX = 0.f);
/// Writes the saved coin total into label.
void showTotalCoin(engine::Node* label);

/// Tags of a list row's frame and picture.
struct ListRowTags {
    int shadow = engine::Node::INVALID_TAG;
    int frame = engine::Node::INVALID_TAG;
    int pictureFrame = engine::Node::INVALID_TAG;
    int picture = engine::Node::INVALID_TAG;
};
/// A shop row centred at height y: its shadow, its frame, and the framed picture on the left.
void addListRow(const BodyAdder& add, float y, const std::string& picture, float pictureScale,
                const ListRowTags& tags);

/// Tags of a row's price and buy column.
struct BuyColumnTags {
    int priceCoin = engine::Node::INVALID_TAG;
    int price = engine::Node::INVALID_TAG;
    int backdrop = engine::Node::INVALID_TAG;
    int button = engine::Node::INVALID_TAG;
};
/// The small coin, the price label and the buy button over its backdrop, for row y; the button
/// carries row as its user data. Returns the button.
engine::ui::Button* addBuyColumn(const BodyAdder& add, float y, int row, const BuyColumnTags& tags);

/// The shop header of the upgrade and character shops: title with shadow, back button, list panel.
/// Returns the back button.
engine::ui::Button* addShopHeader(const BodyAdder& add, const std::string& title, int shadowTag, int titleTag,
                                  int backTag, int panelTag);

/// A button of up to three pictures at a position.
engine::ui::Button* button(const std::string& normal, engine::Vec2 position, const std::string& pressed = "",
                           const std::string& disabled = "");
/// Sends the button's touch events to a member handler of target.
template <typename T>
void bind(engine::ui::Button* button, T* target,
          void (T::*handler)(engine::Ref*, engine::ui::Widget::TouchEventType)) {
    button->addTouchEventListener(
        [target, handler](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
            (target->*handler)(sender, type);
        });
}

/// Registers the modal listener: swallows every touch, claimed by the layer's touch-began handler.
template <typename T>
void swallowTouches(T* layer) {
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [layer](engine::Touch* touch, engine::Event* event) {
        return layer->onTouchBegan(touch, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  layer);
}

/// Opens the popup of type on the running scene with data.
BaseLayer* openOnRunningScene(int type, void* data = nullptr);

/// Plays the yes/no/buy sound or the back sound.
void playButtonSound();
void playBackSound();

/// Removes popup from its parent with clean-up; it is destroyed at the end of the frame, so the
/// handler that closes it may finish.
void close(engine::Node* popup);

/// The middle banner's size (device pixels, taken within 0 and the window's size) in design pixels: the
/// width, and the height plus the window's share above the design canvas, both truncated.
struct BannerGap {
    int width;
    int height;
};
BannerGap bannerGap(int width, int height);
/// Gives the popup frame inside body (shadow, pattern window, outline) a new size, centred on the
/// body, with its stencil redrawn and its pattern recentred.
void resizeFrame(engine::Node* body, engine::Size size);
/// Grows the frame (about its own edges, no longer centred on the body) just enough to hold parts:
/// the layout a question keeps until the host reports its middle banner, so that buttons laid out
/// below the banner's gap are inside the frame rather than over the screen beneath.
void holdInFrame(engine::Node* body, std::initializer_list<engine::Node*> parts);

}  // namespace PopupParts
