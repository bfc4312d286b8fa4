// The heads-up display.
#include "ui/GameUILayer.h"

#include "app/GameEvents.h"
#include "app/KZGameEventDispatcher.h"
#include "app/LayerController.h"
#include "app/LayerManager.h"
#include "app/ResolutionUtil.h"
#include "data/AppData.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/ui/Button.h"
#include "game/GameTypes.h"
#include "ui/MenuLayer.h"

#include <cstdint>
#include <cstdio>

namespace {
// Builds the HUD once in init and then changes it by two routes. Each frame updateLayer pulls the
// meter and the coins out of the run's game data, while dispatcher events switch that copying on
// or off, reset the display and light the fever letters. Both routes end in the same small
// setters, which reach their targets through label pointers kept from init or through child tags,
// so the tags given there must match the ones looked up later.
const char* const kLetterUnlit[kFeverLetterCount] = {
    "test/item/img_ingame_cath_v_2.png", "test/item/img_ingame_cath_e_2.png",
    "test/item/img_ingame_cath_l_2.png", "test/item/img_ingame_cath_t_2.png"};

// A character-map number created over every glyph, then showing "0".
engine::LabelAtlas* makeNumber(const char* map, int width, int height) {
    engine::LabelAtlas* label = engine::LabelAtlas::create("1234567890", map, width, height, '0');
    label->setString("0");
    return label;
}
}  // namespace

// Asking for the instance only if it exists keeps a late teardown from creating a new dispatcher
// just to unregister from it.
GameUILayer::~GameUILayer() {
    // The dispatcher does not hold its targets; a HUD gone with its scene must not be called.
    if (KZGameEventDispatcher* dispatcher = KZGameEventDispatcher::getInstanceIfExists())
        dispatcher->removeEventListener(this);
}

bool GameUILayer::init() {
    if (!BaseLayer::init()) return false;
    const engine::Point rightTop = ResolutionUtil::getRightTop();
    for (int tag : {UI_DISPLAY, UI_BUTTON}) {
        engine::Node* container = engine::Node::create();
        container->setContentSize(engine::Size(rightTop.x, rightTop.y));
        // The tag is passed twice, as z-order and as tag: the button container (1) is drawn above
        // the pictures and numbers (0), and getNode finds either one by the same value.
        addChild(container, tag, tag);
        container->setPosition(ResolutionUtil::convertPoint(0.f, 0.f));
    }
    engine::Node* display = getNode(UI_DISPLAY);
    const engine::Point centre = ResolutionUtil::getCenter();
    const float top = ResolutionUtil::getTop();
    const engine::Point leftTop = ResolutionUtil::getLeftTop();

    engine::Sprite* unit = engine::Sprite::create("test/num/img_ingame_m.png");
    unit->setPosition(centre.x + 165.f, top - 60.f);
    display->addChild(unit, 0, TAG_METER_UNIT);

    engine::LabelAtlas* meter = makeNumber("test/num/img_num_meta.png", 33, 33);
    // Anchored at its right edge, the number grows to the left as digits are added and its end
    // stays 15 units short of the unit picture's centre.
    meter->setAnchorPoint(engine::Vec2(1.f, 0.5f));
    meter->setPosition(centre.x + 150.f, top - 60.f);
    display->addChild(meter, 1, TAG_METER);
    meterLabel = meter;

    engine::Sprite* coinIcon = engine::Sprite::create("test/ui/img_ingame_coin.png");
    coinIcon->setPosition(leftTop + engine::Vec2(60.f, -60.f));
    display->addChild(coinIcon, 2, TAG_COIN_ICON);

    engine::LabelAtlas* coins = makeNumber("test/num/img_result_coinnum.png", 38, 37);
    // Anchored at its left edge, so a longer count grows to the right, away from the coin icon.
    coins->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    coins->setPosition(leftTop + engine::Vec2(120.f, -60.f));
    display->addChild(coins, 1, TAG_COIN);
    coinLabel = coins;

    for (int i = 0; i < kFeverLetterCount; ++i) {
        engine::Sprite* letter = engine::Sprite::create(getFeverImage(i, false));
        // Letters stand 50 units apart: x offsets 30, 80, 130 and 180 from the left edge for i = 0
        // to 3.
        letter->setPosition(leftTop + engine::Vec2(50.f * static_cast<float>(i) + 30.f, -140.f));
        display->addChild(letter, TAG_FEVER_LETTER + i, TAG_FEVER_LETTER + i);
    }

    engine::ui::Button* pause =
        engine::ui::Button::create("test/ui/btn_ingame_pause_1.png", "test/ui/btn_ingame_pause_2.png");
    pause->setPosition(ResolutionUtil::getRightTop() - engine::Vec2(60.f, 60.f));
    pause->addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        pauseButtonTouchEvent(sender, type);
    });
    getNode(UI_BUTTON)->addChild(pause);

    // Registered in init rather than onEnter, so entering a scene again does not register the
    // handlers twice; the matching removal is therefore in the destructor and not in onExit.
    KZGameEventDispatcher* dispatcher = KZGameEventDispatcher::getInstance();
    dispatcher->addEventListener(GameEvents::GAME_DISPLAY_UPDATE, this,
                                 &GameUILayer::gameDisplayUpdateHandler);
    dispatcher->addEventListener(GameEvents::GAME_DISPLAY_RESET, this, &GameUILayer::gameDisplayResetHandler);
    dispatcher->addEventListener(GameEvents::GAME_PICKUP_FEVER_ITEM, this,
                                 &GameUILayer::gamePickupFeverItemHandler);
    return true;
}

void GameUILayer::onEnter() {
    BaseLayer::onEnter();
}

void GameUILayer::onExit() {
    BaseLayer::onExit();
}

void GameUILayer::draw(engine::Renderer* renderer, const engine::AffineTransform& transform,
                       uint8_t opacity) {
    BaseLayer::draw(renderer, transform, opacity);
}

engine::Node* GameUILayer::getNode(_enGameUiNodeTag tag) const {
    return getChildByTag(tag);
}

void GameUILayer::setTravelMeter(unsigned int meter) {
    // The cached value starts at 0 and the label starts as "0", so skipping an equal first value
    // still leaves the right text on screen.
    if (!meterLabel || meter == shownMeter) return;
    shownMeter = meter;
    char text[32];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(meter));
    meterLabel->setString(text);
}

void GameUILayer::setGainCoin(int coins) {
    if (!coinLabel || coins == shownCoins) return;
    shownCoins = coins;
    char text[32];
    std::snprintf(text, sizeof text, "%d", coins);
    coinLabel->setString(text);
}

const char* GameUILayer::getFeverImage(int letter, bool lit) {
    if (letter < 0 || letter >= kFeverLetterCount) return "";
    // A lit letter shows the picture of the letter item itself.
    return lit ? itemWaitingPicture(ITEM_LETTER_V + letter) : kLetterUnlit[letter];
}

void GameUILayer::setLetter(int letter, bool lit) {
    engine::Node* display = getNode(UI_DISPLAY);
    auto* sprite =
        display ? dynamic_cast<engine::Sprite*>(display->getChildByTag(TAG_FEVER_LETTER + letter)) : nullptr;
    if (sprite) sprite->setTexture(getFeverImage(letter, lit));
}

void GameUILayer::updateLayer(float) {
    // Off until an update event with a payload arrives; while it is off the numbers keep the last
    // values they were given.
    if (!displayUpdate) return;
    AppData* data = AppData::current();
    if (!data) return;
    setTravelMeter(data->getGameData()->travelMeter);
    setGainCoin(data->getGameData()->runCoins);
}

void GameUILayer::gameDisplayUpdateHandler(KZEvent* event) {
    // The payload pointer serves only as a flag and is not dereferenced; MenuLayer sends null here
    // when it goes back to the title.
    displayUpdate = event->getData() != nullptr;
}

// Goes through the setters so that shownMeter and shownCoins follow the labels. It leaves
// displayUpdate alone: if counting is still on, the next updateLayer writes the run's own numbers
// back.
void GameUILayer::gameDisplayResetHandler(KZEvent*) {
    setTravelMeter(0);
    setGainCoin(0);
    for (int i = 0; i < kFeverLetterCount; ++i) setLetter(i, false);
}

void GameUILayer::gamePickupFeverItemHandler(KZEvent* event) {
    const int letter = event->getIntData();
    // 0 to 3 light one letter without reading the game data, 4 (the letter count) takes all four
    // states from it, and any other number is ignored.
    if (letter >= 0 && letter < kFeverLetterCount) {
        setLetter(letter, true);
    } else if (letter == kFeverLetterCount) {
        AppData* data = AppData::current();
        if (!data) return;
        for (int i = 0; i < kFeverLetterCount; ++i) setLetter(i, data->getGameData()->feverLetters[i]);
    }
}

void GameUILayer::pauseButtonTouchEvent(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    // Only a completed press counts; the other phases of the touch end here.
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    AppData* data = AppData::current();
    if (!data || !data->getUserData()->tutorial) return;
    // The menu mode travels inside the pointer value itself, here 1 for MENU_PAUSE; nothing is
    // allocated, and MenuLayer::setData casts it back to a number.
    LayerManager::getInstance()->loadPopupLayer(
        getParentScene(), LayerController::LAYER_MENU,
        reinterpret_cast<void*>(static_cast<intptr_t>(MenuLayer::MENU_PAUSE)));
}
