// The menu popup's pause and result screens, and the records a finished run updates.
#include "app/ResolutionUtil.h"
#include "data/AppData.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/MenuLayer.h"
#include "ui/PopupParts.h"

#include <cstdio>

using engine::Vec2;

namespace {
// Lays out the pause and result screens and settles the finished run. buildResult creates six rows
// whose number labels carry consecutive tags, then calls updateResult, which finds those labels by
// tag. updateResult raises the records first, then fills the rows, then banks the coins, so a new
// best already shows on the screen of the run that set it.
const char* const kRowCaptions[MenuLayer::kResultRows] = {
    "test/ui/highscore_text.png", "test/ui/score_text.png", "test/ui/highheight_text.png",
    "test/ui/height_text.png",    "test/ui/coin_text.png",  "test/ui/killmonster_text.png"};

// Rows run downwards from 166 in steps of 66.5: row 1 is at 99.5 and row 5 at -166.5, which
// centres the block on the body.
float rowY(int row) {
    return 166.f - 66.5f * static_cast<float>(row);
}
}  // namespace

void MenuLayer::buildPause() {
    // Comes first because the lines below add their children to popupBody.
    createPopupBg(engine::Size(550.f, 400.f), false, ResolutionUtil::getCenter());
    const PopupParts::BodyAdder add{popupBody, false};
    engine::Sprite* heading = engine::Sprite::create("test/ui/img_pause_text.png");
    heading->setPosition(0.f, 250.f);
    popupBody->addChild(heading);
    PopupParts::bind(add(PopupParts::button("test/ui/btn_pause_play_1.png", Vec2(0.f, 126.f))), this,
                     &MenuLayer::playButtonTouchEvent);
    PopupParts::bind(add(PopupParts::button("test/ui/btn_pause_restart_1.png", Vec2(0.f, 0.f))), this,
                     &MenuLayer::restartButtonTouchEvent);
    PopupParts::bind(add(PopupParts::button("test/ui/btn_pause_menu_1.png", Vec2(0.f, -126.f))), this,
                     &MenuLayer::menuButtonTouchEvent);
}

void MenuLayer::buildResult() {
    createPopupBg(engine::Size(510.f, 420.f), true, ResolutionUtil::getCenter());
    // The same picture in black, 8 units right of and below the heading; it is added first so that
    // the heading is drawn over it.
    engine::Sprite* shadow = engine::Sprite::create("test/ui/img_result_text.png");
    shadow->setColor(engine::Color3B(0, 0, 0));
    shadow->setPosition(8.f, 252.f);
    popupBody->addChild(shadow);
    engine::Sprite* heading = engine::Sprite::create("test/ui/img_result_text.png");
    heading->setPosition(0.f, 260.f);
    popupBody->addChild(heading);

    for (int i = 0; i < kResultRows; ++i) {
        const float y = rowY(i);
        engine::Sprite* rule = engine::Sprite::create("test/ui/text_line.png");
        rule->setPosition(0.f, y);
        popupBody->addChild(rule);
        engine::Sprite* caption = engine::Sprite::create(getTitleImage(i));
        // The caption is pinned by its left edge at -200 and the value by its right edge at 200,
        // so a longer number grows towards the caption and the columns stay aligned.
        caption->setAnchorPoint(Vec2(0.f, 0.5f));
        caption->setPosition(-200.f, y);
        popupBody->addChild(caption);
        engine::LabelAtlas* value =
            engine::LabelAtlas::create("1234567890", "test/num/img_result_num.png", 24, 23, '0');
        value->setString("0");
        value->setAnchorPoint(Vec2(1.f, 0.5f));
        value->setPosition(200.f, y);
        // Tags 3 to 8 in row order; updateResult depends on this mapping to put each number beside
        // its caption.
        popupBody->addChild(value, 0, TAG_RESULT_VALUE + i);
    }
    const PopupParts::BodyAdder add{popupBody, false};
    PopupParts::bind(add(PopupParts::button("test/ui/btn_pause_menu_1.png", Vec2(-140.f, -270.f))), this,
                     &MenuLayer::menuButtonTouchEvent);
    PopupParts::bind(add(PopupParts::button("test/ui/btn_pause_restart_1.png", Vec2(140.f, -270.f))), this,
                     &MenuLayer::restartButtonTouchEvent);
    // Has to follow the loop: labels that did not exist yet would be skipped and the rows would
    // stay at "0".
    updateResult();
}

void MenuLayer::updateResult() {
    AppData* data = AppData::current();
    // Without app data the rows keep their zeros, and no record or coin total changes.
    if (!data || !popupBody) return;
    UserData* user = data->getUserData();
    const GameData* run = data->getGameData();
    // Lives to the end of the function, so it also spans addTotalCoin on the last line; a narrower
    // scope would leave the coins out of the shared save.
    UserData::Batch oneSave;  // records and coins of the run are saved together

    if (run->travelMeter > user->highTravelMeter) user->setHighTravelMeter(run->travelMeter);
    // Unsigned 32-bit arithmetic: a huge run wraps rather than overflowing a signed value.
    const unsigned score = 5u * run->travelMeter + static_cast<unsigned>(run->monsterKills) + 5u +
                           3u * static_cast<unsigned>(run->runCoins);
    // For 100 m, 4 kills and 20 coins the score is 500 + 4 + 5 + 60 = 569; an empty run still gets
    // 5. Equalling the record does not rewrite it.
    if (score > user->highScore) user->setHighScore(score);

    char text[256];
    // Listed in the order of the first four captions and read after the records were raised: on a
    // new best score, rows 0 and 1 show the same number.
    const unsigned long longValues[4] = {user->highScore, score, user->highTravelMeter, run->travelMeter};
    for (int i = 0; i < 4; ++i) {
        if (auto* label = dynamic_cast<engine::LabelAtlas*>(popupBody->getChildByTag(TAG_RESULT_VALUE + i))) {
            std::snprintf(text, sizeof text, "%ld", static_cast<long>(longValues[i]));
            label->setString(text);
        }
    }
    // Coins and kills fill rows 4 and 5, tags 7 and 8.
    const int intValues[2] = {run->runCoins, run->monsterKills};
    for (int i = 0; i < 2; ++i) {
        if (auto* label =
                dynamic_cast<engine::LabelAtlas*>(popupBody->getChildByTag(TAG_RESULT_VALUE + 4 + i))) {
            std::snprintf(text, sizeof text, "%d", intValues[i]);
            label->setString(text);
        }
    }
    // This adds rather than sets, so each call of updateResult with app data and a body banks the
    // run's coins again; call it once per finished run.
    user->addTotalCoin(run->runCoins);
}

const char* MenuLayer::getTitleImage(int row) {
    if (row < 0 || row >= kResultRows) return "";
    return kRowCaptions[row];
}
