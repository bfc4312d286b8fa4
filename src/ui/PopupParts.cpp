// The popups' shared building blocks.
#include "ui/PopupParts.h"

#include <algorithm>
#include <cstdio>

#include "KZEngine/SoundManager.h"
#include "app/BaseLayer.h"
#include "app/LayerManager.h"
#include "app/ResolutionUtil.h"
#include "data/AppData.h"
#include "data/UserData.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scene.h"

namespace PopupParts {

namespace {
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kCoinPanelBlue(23, 142, 253);
// Opacity runs from 0 to 255, so 128 is about half and the 200 below a little under four fifths.
constexpr uint8_t kShadowOpacity = 128;
constexpr uint8_t kPanelOpacity = 200;
}  // namespace

// Null when there is no current AppData, so callers test the result before reading from it.
UserData* userData() {
    AppData* data = AppData::current();
    return data ? data->getUserData() : nullptr;
}

GameData* gameData() {
    AppData* data = AppData::current();
    return data ? data->getGameData() : nullptr;
}

// The tint multiplies the picture's colours, so black leaves only its silhouette, which is what
// lets the same file serve as its own shadow.
engine::Sprite* sprite(const std::string& file, engine::Vec2 position, float scale, bool shadow) {
    engine::Sprite* s = engine::Sprite::create(file);
    s->setPosition(position);
    if (scale != 1.f) s->setScale(scale);
    if (shadow) {
        s->setColor(kBlack);
        s->setOpacity(kShadowOpacity);
    }
    return s;
}

// The insets mark the part of the picture that stretches, in the picture's own pixels:
// kPanelInsets starts at 25 and is 66 long, so 25 to 91 stretches and the corners outside it keep
// their shape at any content size.
engine::ui::Scale9Sprite* slices(const std::string& file, const engine::Rect& insets, engine::Size size,
                                 engine::Vec2 position) {
    engine::ui::Scale9Sprite* s = engine::ui::Scale9Sprite::create(file, insets);
    s->setContentSize(size);
    s->setPosition(position);
    return s;
}

engine::Label* centredText(const std::string& value, float size, engine::Vec2 position) {
    engine::Label* label =
        engine::Label::createWithTTF(value, FONT, size, engine::Size::ZERO, engine::TextHAlignment::CENTER,
                                     engine::TextVAlignment::CENTER);
    label->setPosition(position);
    return label;
}

engine::Label* text(const std::string& value, float size, engine::Vec2 position, engine::Vec2 anchor) {
    engine::Label* label = engine::Label::createWithTTF(value, FONT, size);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    return label;
}

// Cells are 38 by 37 and are found by character code counted from '-': '-' is cell 0, '.' 1, '/'
// 2, '0' 3 and '9' 12. The picture must keep that order, and only characters from '-' to '9' have
// a cell.
engine::LabelAtlas* numberLabel(const std::string& value) {
    engine::LabelAtlas* label =
        engine::LabelAtlas::create("-./1234567890", "test/num/img_num_coin.png", 38, 37, '-');
    label->setString(value);
    return label;
}

// The longest int, -2147483648, takes 11 characters and the terminator, so 16 bytes are enough.
void setNumber(engine::Node* label, int n) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", n);
    setNumberText(label, buffer);
}

// The cast turns null and any node that is not a number label into a no-op, so the result of
// getChildByTag can be passed without a check.
void setNumberText(engine::Node* label, const std::string& value) {
    if (auto* atlas = dynamic_cast<engine::LabelAtlas*>(label)) atlas->setString(value);
}

// Panel, icon and total are added from back to front, which matters when the adder gives all of
// them z 0; when z comes from the tags, the tags must rise in that order instead.
engine::LabelAtlas* addCoinRow(const BodyAdder& add, float y, float panelWidth, float iconX, float totalX,
                               const CoinRowTags& tags, float panelX) {
    engine::ui::Scale9Sprite* panel =
        slices(OUTLINE_WHITE, kPanelInsets, engine::Size(panelWidth, 80.f), engine::Vec2(panelX, y));
    panel->setColor(kCoinPanelBlue);
    panel->setOpacity(kPanelOpacity);
    add(panel, tags.panel);
    add(sprite(COIN_ICON, engine::Vec2(iconX, y)), tags.icon);
    engine::LabelAtlas* total = numberLabel();
    // Anchored at its right edge, the total keeps that edge at totalX and grows to the left,
    // towards the icon, as digits are added.
    total->setAnchorPoint(engine::Vec2(1.f, 0.5f));
    total->setPosition(totalX, y);
    return add(total, tags.total);
}

// Shows 0 when there is no user data.
void showTotalCoin(engine::Node* label) {
    UserData* user = userData();
    setNumber(label, user ? user->totalCoin : 0);
}

// The shadow is the row's own shape moved 8 right and 8 down. The 90 by 90 picture frame at x -215
// spans -260 to -170, so in a row that starts at -270 and is 110 high it keeps 10 free on the
// left, above and below.
void addListRow(const BodyAdder& add, float y, const std::string& picture, float pictureScale,
                const ListRowTags& tags) {
    const engine::Size row(540.f, 110.f);
    engine::ui::Scale9Sprite* shadow = slices(OUTLINE_SKY, kRowInsets, row, engine::Vec2(8.f, y - 8.f));
    shadow->setColor(kBlack);
    shadow->setOpacity(kShadowOpacity);
    add(shadow, tags.shadow);
    add(slices(OUTLINE_SKY, kRowInsets, row, engine::Vec2(0.f, y)), tags.frame);
    add(slices(OUTLINE_WHITE, kRowInsets, engine::Size(90.f, 90.f), engine::Vec2(-215.f, y)),
        tags.pictureFrame);
    add(sprite(picture, engine::Vec2(-215.f, y), pictureScale), tags.picture);
}

engine::ui::Button* addBuyColumn(const BodyAdder& add, float y, int row, const BuyColumnTags& tags) {
    add(sprite(COIN_ICON, engine::Vec2(-5.f, y - 20.f), 0.4f), tags.priceCoin);
    engine::LabelAtlas* price = numberLabel();
    // Anchored at its left edge, the price starts at 17 beside the small coin and grows to the
    // right.
    price->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    price->setPosition(17.f, y - 20.f);
    price->setScale(0.6f);
    add(price, tags.price);
    // The backdrop shares the button's position, so the unavailable picture remains in view when a
    // caller hides the button.
    add(sprite(BUY_BUTTON_OFF, engine::Vec2(200.f, y)), tags.backdrop);
    engine::ui::Button* buy = button(BUY_BUTTON, engine::Vec2(200.f, y), BUY_BUTTON, BUY_BUTTON_OFF);
    buy->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(row)));
    return add(buy, tags.button);
}

// The shadow title lies 8 right of and 8 below the title. The panel is 650 high around y -25 and
// so spans -350 to 300, which keeps it under the title at 370. The back button has no handler yet;
// the caller binds one to the button returned.
engine::ui::Button* addShopHeader(const BodyAdder& add, const std::string& title, int shadowTag, int titleTag,
                                  int backTag, int panelTag) {
    add(sprite(title, engine::Vec2(8.f, 362.f), 1.2f, true), shadowTag);
    add(sprite(title, engine::Vec2(0.f, 370.f), 1.2f), titleTag);
    engine::ui::Button* back = add(button(BACK_BUTTON, engine::Vec2(-250.f, 370.f)), backTag);
    engine::ui::Scale9Sprite* panel =
        slices(OUTLINE_WHITE, kPanelInsets, engine::Size(600.f, 650.f), engine::Vec2(0.f, -25.f));
    panel->setOpacity(kPanelOpacity);
    add(panel, panelTag);
    return back;
}

engine::ui::Button* button(const std::string& normal, engine::Vec2 position, const std::string& pressed,
                           const std::string& disabled) {
    engine::ui::Button* b = engine::ui::Button::create(normal, pressed, disabled);
    b->setPosition(position);
    return b;
}

BaseLayer* openOnRunningScene(int type, void* data) {
    return LayerManager::getInstance()->loadPopupLayer(engine::Director::getInstance()->getRunningScene(),
                                                       type, data);
}

void playButtonSound() {
    SoundManager::getInstance()->playEffect(SOUND_BUTTON);
}

void playBackSound() {
    SoundManager::getInstance()->playEffect(SOUND_BACK);
}

// The retain must come before the removal, since the parent may hold the last reference. The
// autorelease balances it, so the count comes out even once the pool is drained. The popup must
// not be null.
void close(engine::Node* popup) {
    popup->retain();
    popup->autorelease();
    popup->removeFromParentAndCleanup(true);
}

// With a 640 by 960 design and a 1280 by 2560 window, sx is 0.5, sy is 0.375 and offset is (1280 -
// 960) / 2 = 160. A banner of 640 by 200 then gives a width of 320 and a height of 75 + 160 = 235.
// When window and design have the same proportions, offset is 0.
BannerGap bannerGap(int width, int height) {
    const engine::Size design = ResolutionUtil::getDefaultScreenSize();
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // Both sizes are divisors below, so a window without an area yields an empty gap.
    if (window.width <= 0.f || window.height <= 0.f) return {0, 0};
    const float sx = design.width / window.width;
    const float sy = design.height / window.height;
    const float offset = (sx * window.height - design.height) * 0.5f;
    // The host's numbers may be anything: a banner is neither smaller than none nor larger than the window.
    const float bannerWidth = std::clamp(static_cast<float>(width), 0.f, window.width);
    const float bannerHeight = std::clamp(static_cast<float>(height), 0.f, window.height);
    return {static_cast<int>(bannerWidth * sx), static_cast<int>(bannerHeight * sy + offset)};
}

namespace {
// Places the frame's parts centred on centre (the shadow offset as createPopupBg does).
void centreFrameOn(engine::Node* body, engine::Vec2 centre) {
    // Parts that the body lacks are skipped, so a partly built frame can be centred too.
    for (int tag : {BaseLayer::TAG_POPUP_OUTLINE, BaseLayer::TAG_POPUP_WINDOW}) {
        if (engine::Node* part = body->getChildByTag(tag)) part->setPosition(centre);
    }
    if (engine::Node* shadow = body->getChildByTag(BaseLayer::TAG_POPUP_SHADOW))
        shadow->setPosition(centre + engine::Vec2(8.f, -8.f));
}
}  // namespace

// The size goes to all three parts before they are centred, then the window's inside is rebuilt to
// match. If the tagged window is not a clipping node, the work ends after the outer parts.
void resizeFrame(engine::Node* body, engine::Size size) {
    if (!body) return;
    for (int tag : {BaseLayer::TAG_POPUP_OUTLINE, BaseLayer::TAG_POPUP_SHADOW, BaseLayer::TAG_POPUP_WINDOW}) {
        if (engine::Node* part = body->getChildByTag(tag)) part->setContentSize(size);
    }
    centreFrameOn(body, engine::Vec2::ZERO);
    auto* window = dynamic_cast<engine::ClippingNode*>(body->getChildByTag(BaseLayer::TAG_POPUP_WINDOW));
    if (!window) return;
    // The window must match the new outline, so the old, larger shape goes first.
    if (engine::DrawNode* stencil = window->getStencil()) {
        // The stencil stays 7.5 inside each edge, so the clipped pattern does not reach the
        // outline's rim: for 550 by 400 it runs from (7.5, 7.5) to (542.5, 392.5).
        const float inset = 7.5f;
        stencil->clear();
        stencil->drawSolidRect(engine::Vec2(inset, inset),
                               engine::Vec2(size.width - inset, size.height - inset),
                               engine::Color4F(1.f, 1.f, 1.f, 1.f));
    }
    // The pattern is a child of the window, whose coordinates start at its lower left corner, so
    // the middle is half the size and not zero.
    if (engine::Node* pattern = window->getChildByTag(BaseLayer::TAG_POPUP_PATTERN))
        pattern->setPosition(size.width / 2.f, size.height / 2.f);
}

// Starts from the outline's present box and only ever widens it. With an outline of 550 by 400
// centred on 0 and a part reaching down to y -300, bottom becomes -324 and top stays 200, so the
// frame ends up 524 high and centred on y -62. Null parts are skipped.
void holdInFrame(engine::Node* body, std::initializer_list<engine::Node*> parts) {
    engine::Node* outline = body ? body->getChildByTag(BaseLayer::TAG_POPUP_OUTLINE) : nullptr;
    if (!outline) return;
    const float margin = 24.f;  // clear of the outline's rounded caps
    const engine::Rect outlineBox = outline->getBoundingBox();
    float left = outlineBox.getMinX(), right = outlineBox.getMaxX();
    float bottom = outlineBox.getMinY(), top = outlineBox.getMaxY();
    for (engine::Node* part : parts) {
        if (!part) continue;
        // Bounding boxes are in the parent's coordinates, so parts must be direct children of
        // body, as the outline is, for the comparison to hold.
        const engine::Rect box = part->getBoundingBox();
        left = std::min(left, box.getMinX() - margin);
        right = std::max(right, box.getMaxX() + margin);
        bottom = std::min(bottom, box.getMinY() - margin);
        top = std::max(top, box.getMaxY() + margin);
    }
    resizeFrame(body, engine::Size(right - left, top - bottom));
    // Must follow resizeFrame, which centres the frame on the body's origin; without this step the
    // edges that did not need to grow would move as well.
    centreFrameOn(body, engine::Vec2((left + right) * 0.5f, (bottom + top) * 0.5f));
}

}  // namespace PopupParts
