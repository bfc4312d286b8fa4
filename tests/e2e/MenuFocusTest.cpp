// The menus' focus in the whole game: the top popup's buttons in screen order, where each key
// moves it, which button each popup focuses first, and a press that is a touch through the input
// funnel (so a recording sees it); in a run the focus takes no key.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/AppManager.h"
#include "app/BaseLayer.h"
#include "app/LayerController.h"
#include "desktop/InputFunnel.h"
#include "desktop/InputMapper.h"
#include "desktop/MenuFocus.h"
#include "engine/scene/ui/Button.h"
#include "game/PlayerNode.h"
#include "tests/e2e/GameSession.h"
#include "tests/support/Harness.h"

namespace e2e {
namespace {

using desktop::MenuFocus;
using Direction = MenuFocus::Direction;
using engine::Vec2;
using L = LayerController;

// The centre of the focused button (view coordinates), or (-1, -1) when none is shown.
Vec2 focusedCentre(MenuFocus& focus) {
    engine::Rect box;
    return focus.ring(&box) ? Vec2(std::round(box.getMidX()), std::round(box.getMidY())) : Vec2(-1, -1);
}

// Where a node's centre is drawn, in view coordinates of the 640 x 960 frame.
Vec2 viewCentre(const engine::Node* node) {
    const Vec2 world = harness::Harness::screenCentre(node);
    return {std::round(world.x), std::round(960.f - world.y)};
}

std::string text(const Vec2& p) {
    return "(" + std::to_string(static_cast<int>(p.x)) + ", " + std::to_string(static_cast<int>(p.y)) + ")";
}

// The title's buttons where a 640 x 960 frame shows them (view coordinates, y down).
const Vec2 kMusic{460, 430}, kSound{538, 430}, kSlot0{131, 550}, kSlot1{257, 550}, kSlot2{383, 550},
    kSlot3{509, 550}, kUpgrade{175, 650}, kCharacter{442, 650}, kShop{320, 720}, kPlay{320, 850};

TEST(MenuFocus, KeysWalkTheTitleInScreenOrderAndAPressIsATouchOnTheFocusedButton) {
    GameSession s;
    s.reachTitle();
    std::vector<std::string> order;
    for (engine::ui::Widget* w : MenuFocus::buttons())
        order.push_back(
            text(Vec2(std::round(MenuFocus::boxOf(w).getMidX()), std::round(MenuFocus::boxOf(w).getMidY()))));
    std::vector<std::string> expected;
    for (const Vec2& p : {kMusic, kSound, kSlot0, kSlot1, kSlot2, kSlot3, kUpgrade, kCharacter, kShop, kPlay})
        expected.push_back(text(p));
    EXPECT_EQ(order, expected) << "rows from the top, each from the left";

    MenuFocus focus;
    EXPECT_EQ(focusedCentre(focus), Vec2(-1, -1)) << "the focus shows only once a key was used";
    const struct {
        Direction key;
        Vec2 lands;
    } walk[] = {
        {Direction::DOWN, kPlay},     // PLAY has the focus first; nothing is below it
        {Direction::RIGHT, kPlay},    // nor after it
        {Direction::UP, kShop},       //
        {Direction::UP, kCharacter},  // the nearest across in the row above
        {Direction::LEFT, kUpgrade},  //
        {Direction::UP, kSlot0},      //
        {Direction::LEFT, kSound},    // left and right run through every button in order
        {Direction::UP, kSound},      // the top row: up stays
        {Direction::RIGHT, kSlot0},   //
        {Direction::RIGHT, kSlot1},   //
        {Direction::DOWN, kUpgrade},  //
        {Direction::DOWN, kShop},     //
        {Direction::DOWN, kPlay},     //
    };
    for (const auto& step : walk) {
        EXPECT_TRUE(focus.move(step.key));
        EXPECT_EQ(text(focusedCentre(focus)), text(step.lands));
    }

    std::vector<desktop::InputEvent> sent;
    desktop::InputFunnel::setListener([&](const desktop::InputEvent& e) { sent.push_back(e); });
    EXPECT_TRUE(focus.press(desktop::InputMapper::kKeyTouch, true));
    s.runFrames(1);
    EXPECT_TRUE(focus.press(desktop::InputMapper::kKeyTouch, false));
    desktop::InputFunnel::setListener(nullptr);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].kind, desktop::InputEvent::Kind::TOUCH_DOWN);
    EXPECT_EQ(sent[1].kind, desktop::InputEvent::Kind::TOUCH_UP);
    for (const desktop::InputEvent& e : sent) EXPECT_EQ(text(e.at), text(kPlay));
    ASSERT_TRUE(s.runUntil([&] { return s.player() && !AppManager::getInstance()->paused; }, 120))
        << "the press on PLAY did not start a run";

    EXPECT_TRUE(MenuFocus::buttons().empty()) << "the heads-up display is no popup";
    EXPECT_FALSE(focus.move(Direction::UP)) << "in a run the keys keep their own meaning";
    EXPECT_FALSE(focus.press(desktop::InputMapper::kKeyTouch, true));
    EXPECT_FALSE(focus.press(desktop::InputMapper::kKeyTouch, false));
    EXPECT_EQ(focusedCentre(focus), Vec2(-1, -1));
}

TEST(MenuFocus, EachPopupOnTopTakesTheFocusOnItsSafeButtonAndTheTitleGetsPlayBack) {
    GameSession s;
    s.reachTitle();
    MenuFocus focus;
    EXPECT_TRUE(focus.move(Direction::UP));  // off PLAY, to the shop button
    EXPECT_EQ(text(focusedCentre(focus)), text(kShop));

    // The upgrade shop over the title: only its own buttons, its back button first.
    ASSERT_TRUE(s.press(L::LAYER_MENU, "test/ui/title_upgrade.png"));
    const Vec2 back = viewCentre(s.button(L::LAYER_UPGRADE, buttons::kBack));
    EXPECT_EQ(text(focusedCentre(focus)), text(back));
    const engine::Node* shop = s.popup(L::LAYER_UPGRADE);
    for (engine::ui::Widget* w : MenuFocus::buttons()) {
        const engine::Node* n = w;
        while (n && n != shop) n = n->getParent();
        EXPECT_EQ(n, shop) << "a button of the title beneath";
    }
    s.backKey();
    EXPECT_EQ(text(focusedCentre(focus)), text(kPlay)) << "back on the title, PLAY has the focus again";

    // A run's pause screen focuses resume; the continue question focuses no.
    ASSERT_TRUE(s.press(L::LAYER_MENU, buttons::kPlay));
    ASSERT_TRUE(s.runUntil([&] { return s.player() && !AppManager::getInstance()->paused; }, 120));
    s.touchWorld();
    s.backgroundAndReturn();  // the back key does nothing during the first run's tutorial
    ASSERT_TRUE(s.runUntil([&] { return s.popup(L::LAYER_MENU) != nullptr; }, 60));
    s.settle();
    EXPECT_EQ(text(focusedCentre(focus)), text(Vec2(320, 354))) << "resume";
    ASSERT_TRUE(s.press(L::LAYER_MENU, buttons::kPlay));
    ASSERT_TRUE(s.climb(40, 1500));  // above the floor, which would catch a fall
    ASSERT_TRUE(s.fallToDeath(1500));
    const Vec2 no = viewCentre(s.button(L::LAYER_CONTINUE_MESSAGE, buttons::kNo));
    EXPECT_EQ(text(focusedCentre(focus)), text(no));
}

}  // namespace
}  // namespace e2e
