// The menu popup's title screen: coin total, character slots, options and the shop buttons.
#include "app/GameEvents.h"
#include "app/KZGameEventDispatcher.h"
#include "app/LayerController.h"
#include "app/LayerManager.h"
#include "app/ResolutionUtil.h"
#include "data/UserData.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/ui/Button.h"
#include "game/GameTypes.h"
#include "ui/MenuLayer.h"
#include "ui/PopupParts.h"

#include <cstdint>

using engine::Vec2;
using TouchType = engine::ui::Widget::TouchEventType;

namespace {
using PopupParts::kPanelInsets;
using PopupParts::kRowInsets;
// Frame, selection outline and touch button all take this size, so the three coincide exactly.
// With slots 126 apart in slotX, 116 leaves a gap of 10 between neighbours.
const engine::Size kSlotSize(116.f, 116.f);

// Slots 0 to 3 land at x -189, -63, 63 and 189, a row symmetrical about the body's centre line.
// The step and the offset belong together: changing one alone pushes the row off centre.
float slotX(int slot) {
    return 126.f * static_cast<float>(slot) - 189.f;
}

// The state is set before the box is returned, so the caller attaches its listener to a box that
// already shows the saved setting.
engine::ui::CheckBox* addOption(engine::Node* parent, const char* off, const char* on, const Vec2& position,
                                bool selected) {
    engine::ui::CheckBox* box = engine::ui::CheckBox::create(off, on, on, off, off);
    box->setPosition(position);
    box->setScale(0.7f);
    box->setSelected(selected);
    parent->addChild(box);
    return box;
}
}  // namespace

// The background comes first because the later steps add their elements to popupBody. The slots
// are built in a neutral state, with no selection shown and each portrait drawn as not owned, so
// the closing updateMenu is what brings the saved progress onto the screen.
void MenuLayer::buildTitle() {
    const engine::Point centre = ResolutionUtil::getCenter();
    createPopupBg(engine::Size(550.f, 400.f), true, centre + Vec2(0.f, -90.f));
    createCharacterView();

    engine::Sprite* title = engine::Sprite::create("test/ui/title_iciclehopper.png");
    title->setPosition(-20.f, 350.f);
    title->setScale(0.7f);
    // With zFromTag false the elements added here share z 0, so the order of adding decides what
    // is drawn on top.
    const PopupParts::BodyAdder add{popupBody, false};
    add(title);
    PopupParts::bind(add(PopupParts::button("test/ui/btn_pause_play_1.png", Vec2(0.f, -280.f))), this,
                     &MenuLayer::playButtonTouchEvent);

    KZGameEventDispatcher* events = KZGameEventDispatcher::getInstance();
    // A character change redraws the slots and the total through updateMenu, while a coin change
    // rewrites the total alone.
    events->addEventListener(GameEvents::GAME_CHARACTER_UPDATE, this, &MenuLayer::gameCharacterUpdateHandler);
    events->addEventListener(GameEvents::TOTAL_COIN_UPDATE, this, &MenuLayer::totalCoinUpdateHandler);
    updateMenu();
}

void MenuLayer::createCharacterView() {
    engine::Node* body = popupBody;
    const PopupParts::BodyAdder add{body, false};
    using PopupParts::OUTLINE_WHITE;
    add(PopupParts::slices(OUTLINE_WHITE, kPanelInsets, engine::Size(235.f, 60.f), Vec2(-145.f, -80.f)));
    add(PopupParts::slices(OUTLINE_WHITE, kPanelInsets, engine::Size(285.f, 60.f), Vec2(122.f, -80.f)));
    add(PopupParts::slices(OUTLINE_WHITE, kPanelInsets, engine::Size(285.f, 60.f), Vec2(0.f, -150.f)));
    // The positions repeat those of the three outlines above, which puts each picture in the
    // middle of its panel. Move an outline and its entry here must move with it.
    const struct {
        const char* picture;
        Vec2 position;
        void (MenuLayer::*handler)(engine::Ref*, TouchType);
    } shops[] = {
        {"test/ui/title_upgrade.png", Vec2(-145.f, -80.f), &MenuLayer::upgradeButtonTouchEvent},
        {"test/ui/title_character.png", Vec2(122.f, -80.f), &MenuLayer::characterButtonTouchEvent},
        {"test/ui/text_shop.png", Vec2(0.f, -150.f), &MenuLayer::shopButtonTouchEvent},
    };
    for (const auto& shop : shops) {
        engine::ui::Button* button = add(PopupParts::button(shop.picture, shop.position));
        button->setScale(0.7f);
        PopupParts::bind(button, this, shop.handler);
    }

    // Only the total gets a tag, since it is the one part looked up again, by
    // totalCoinUpdateHandler. The panel is 350 wide around x -75 and so spans -250 to 100, which
    // leaves the right side of the row to the two option boxes.
    PopupParts::addCoinRow(add, 140.f, 350.f, -200.f, 80.f,
                           {engine::Node::INVALID_TAG, engine::Node::INVALID_TAG, TAG_COIN_TOTAL}, -75.f);

    engine::Sprite* upperRule = engine::Sprite::create("test/ui/text_line.png");
    upperRule->setPosition(0.f, 115.f);
    upperRule->setScale(1.2f);
    body->addChild(upperRule);

    // Each slot is a stack at one position: frame, selection outline, portrait and, last, the
    // button that takes the touch. As all have z 0, adding them in another order would change what
    // covers what.
    for (int i = 0; i < kCharacterCount; ++i) {
        const Vec2 at(slotX(i), 20.f);
        // Tags are a base plus the slot index, so the bases must lie at least kCharacterCount
        // apart, or a lookup could return another slot's node.
        add(PopupParts::slices("test/ui/outlinesky2.png", kRowInsets, kSlotSize, at), TAG_SLOT_FRAME + i);
        add(PopupParts::slices(PopupParts::OUTLINE_SKY, kRowInsets, kSlotSize, at), TAG_SLOT_SELECTION + i)
            ->setVisible(false);
        engine::Sprite* picture = engine::Sprite::create(getCharacterImage(i, false));
        picture->setPosition(at);
        body->addChild(picture, 0, TAG_SLOT_PICTURE + i);
        engine::ui::Button* slot = engine::ui::Button::create("test/ui/outlinewhite.png", "", "");
        slot->setScale9Enabled(true);
        slot->setContentSize(kSlotSize);
        slot->setCapInsets(kPanelInsets);
        slot->setPosition(at);
        // Opacity 0 makes the button invisible but still touchable; hiding it with
        // setVisible(false) would stop the touches as well.
        slot->setOpacity(0);
        // The slot index itself is stored in the pointer value, so nothing is allocated and the
        // pointer must not be dereferenced. selectItemButtonTouchEvent casts it back the same way.
        slot->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(i)));
        slot->addTouchEventListener(
            [this](engine::Ref* sender, TouchType type) { selectItemButtonTouchEvent(sender, type); });
        body->addChild(slot);
    }

    engine::Sprite* lowerRule = engine::Sprite::create("test/ui/text_line.png");
    lowerRule->setPosition(0.f, -20.f);
    lowerRule->setScale(1.2f);
    body->addChild(lowerRule);

    // Without user data both boxes start unselected.
    UserData* user = PopupParts::userData();
    addOption(body, "test/ui/btn_option_bgm_2.png", "test/ui/btn_option_bgm_1.png", Vec2(140.f, 140.f),
              user && user->sound)
        ->addEventListener([this](engine::Ref* sender, engine::ui::CheckBox::EventType type) {
            selectedSoundEvent(sender, type);
        });
    addOption(body, "test/ui/btn_option_sound_2.png", "test/ui/btn_option_sound_1.png", Vec2(218.f, 140.f),
              user && user->effect)
        ->addEventListener([this](engine::Ref* sender, engine::ui::CheckBox::EventType type) {
            selectedEffectEvent(sender, type);
        });
}

// Rebuilds the visible state from the saved data and keeps no state of its own, so it can be
// called after any change. Without user data or a body it leaves everything as it was, the coin
// total included.
void MenuLayer::updateMenu() {
    UserData* user = PopupParts::userData();
    if (!user || !popupBody) return;
    for (int i = 0; i < kCharacterCount; ++i) {
        // Every slot is set, not just the new one: with character 2 saved, outline 2 is shown and
        // the others are hidden, which clears the former selection without having to remember it.
        if (engine::Node* frame = popupBody->getChildByTag(TAG_SLOT_SELECTION + i))
            frame->setVisible(i == user->character);
        if (auto* picture = dynamic_cast<engine::Sprite*>(popupBody->getChildByTag(TAG_SLOT_PICTURE + i)))
            picture->setTexture(getCharacterImage(i, user->haveCharacter[i]));
    }
    totalCoinUpdateHandler(nullptr);
}

// The event is not read, which is why updateMenu can pass null.
void MenuLayer::totalCoinUpdateHandler(KZEvent*) {
    if (popupBody) PopupParts::showTotalCoin(popupBody->getChildByTag(TAG_COIN_TOTAL));
}

void MenuLayer::gameCharacterUpdateHandler(KZEvent*) {
    updateMenu();
}

// Ends in one of three ways: the current character does nothing, an owned one is saved and
// redrawn, and anything else opens the character message. An index that isValidCharacter rejects
// also ends at the message.
void MenuLayer::updateItem(int character) {
    UserData* user = PopupParts::userData();
    if (!user || character == user->character) return;
    // The validity test must stay first, as it keeps a bad index from reaching the haveCharacter
    // array.
    if (isValidCharacter(character) && user->haveCharacter[character]) {
        user->setCharacter(static_cast<_enCharacterType>(character));
        updateMenu();
        return;
    }
    LayerManager::getInstance()->loadPopupLayer(engine::Director::getInstance()->getRunningScene(),
                                                LayerController::LAYER_CHARACTER_MESSAGE, nullptr);
}

// Acts on ENDED alone, so a touch that is cancelled by sliding off the slot selects nothing.
void MenuLayer::selectItemButtonTouchEvent(engine::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED) return;
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    updateItem(static_cast<int>(reinterpret_cast<intptr_t>(button->getUserData())));
}

void MenuLayer::selectedSoundEvent(engine::Ref*, engine::ui::CheckBox::EventType type) {
    if (UserData* user = PopupParts::userData())
        user->setSound(type == engine::ui::CheckBox::EventType::SELECTED);
}

void MenuLayer::selectedEffectEvent(engine::Ref*, engine::ui::CheckBox::EventType type) {
    if (UserData* user = PopupParts::userData())
        user->setEffect(type == engine::ui::CheckBox::EventType::SELECTED);
}

// Shared by the three shop buttons, which differ only in the layer type. The sound call stands
// before the filter and so receives every touch phase, while the popup is loaded on ENDED only.
void MenuLayer::openAbove(TouchType type, int layerType) {
    playBackSound(type);
    if (type != TouchType::ENDED) return;
    LayerManager::getInstance()->loadPopupLayer(getParentScene(), layerType, nullptr);
}

void MenuLayer::upgradeButtonTouchEvent(engine::Ref*, TouchType type) {
    openAbove(type, LayerController::LAYER_UPGRADE);
}

void MenuLayer::characterButtonTouchEvent(engine::Ref*, TouchType type) {
    openAbove(type, LayerController::LAYER_CHARACTER);
}

void MenuLayer::shopButtonTouchEvent(engine::Ref*, TouchType type) {
    openAbove(type, LayerController::LAYER_PURCHASE);
}

const char* MenuLayer::getCharacterImage(int character, bool owned) {
    return characterPortrait(character, owned);
}
