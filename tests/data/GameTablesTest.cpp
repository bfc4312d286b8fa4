// Game tables: prices and values, the fever coin patterns, the pattern draw, the coin animation
// and the interstitial pacing of deaths.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <stdexcept>

#include "KZEngine/RandomSeed.h"
#include "KZEngine/SpriteAnimationInfo.h"
#include "app/LayerController.h"
#include "app/LayerManager.h"
#include "data/AppData.h"
#include "data/GameData.h"
#include "tests/support/GameHarness.h"

namespace {

// Holds fixed game data against values written out here, so a change of balance or artwork has to
// be made in both places. The price and value lookups are static and need no set-up, while the
// pattern tests call init() on a GameData of their own before reading it. The AppData tests start
// the whole game through GameHarness, because counting deaths reaches both the layer manager and
// the host. They clear the host's recorded calls first, so that calls made at launch do not count.
TEST(GameTables, UpgradePricesAndValues) {
    const struct {
        int step;
        int coins;
        float seconds;
    } rows[] = {{-1, 0, 0.f},     {0, 2000, 0.f},  {1, 4000, 0.5f}, {2, 7000, 1.f},
                {3, 10000, 1.5f}, {4, 14000, 2.f}, {5, 0, 2.5f},    {6, 0, 0.f}};
    // A row's price buys the next step, so step 5, the last, costs 0 but still has a value. Values
    // grow by half a second a step, as in 5 x 0.5 = 2.5; steps -1 and 6 lie outside the table and
    // give 0 for both.
    for (const auto& row : rows) {
        EXPECT_EQ(GameData::stepToUpgradeCoin(row.step), row.coins) << row.step;
        EXPECT_EQ(GameData::springStepToUpgradeCoin(row.step), row.coins);
        EXPECT_EQ(GameData::feverStepToUpgradeCoin(row.step), row.coins);
        EXPECT_FLOAT_EQ(GameData::stepToValue(row.step), row.seconds) << row.step;
        EXPECT_FLOAT_EQ(GameData::shieldStepToValue(row.step), row.seconds);
        EXPECT_FLOAT_EQ(GameData::magnetStepToValue(row.step), row.seconds);
    }
}

// Draws a line as text, 'o' for a coin and '.' for a gap, so that expected shapes can be read in
// the test and in its failure messages.
std::string columnsOf(const _stFeverLinePattern* line) {
    std::string s;
    for (bool c : line->columns) s += c ? 'o' : '.';
    return s;
}

TEST(FeverPatterns, ShapesOfTheFourPatterns) {
    GameData data;
    data.init();
    ASSERT_EQ(data.getFeverPatternCount(), 4);
    const size_t lineCounts[] = {41, 49, 43, 48};
    for (int p = 0; p < 4; ++p) EXPECT_EQ(data.getFeverPattern2(p).size(), lineCounts[p]) << p;

    FeverPattern p0 = data.getFeverPattern2(0);
    EXPECT_EQ(columnsOf(p0[0]), "...ooo...ooo...");
    EXPECT_EQ(columnsOf(p0[10]), "ooo.........ooo");
    EXPECT_EQ(columnsOf(p0[20]), "ooooooooooooooo");
    EXPECT_EQ(columnsOf(p0[40]), "...ooo...ooo...");
    FeverPattern p1 = data.getFeverPattern2(1);
    EXPECT_EQ(columnsOf(p1[0]), "......ooo......");
    EXPECT_EQ(columnsOf(p1[2]), ".....ooooo.....");
    EXPECT_EQ(columnsOf(p1[12]), "ooo.........ooo");
    EXPECT_EQ(columnsOf(p1[48]), "......ooo......");
    FeverPattern p2 = data.getFeverPattern2(2);
    EXPECT_EQ(columnsOf(p2[0]), ".......o.......");
    EXPECT_EQ(columnsOf(p2[10]), "..ooooooooooo..");
    EXPECT_EQ(columnsOf(p2[12]), "......ooo......");
    EXPECT_EQ(columnsOf(p2[22]), ".......o.......");
    for (int p = 0; p < 3; ++p) {
        FeverPattern lines = data.getFeverPattern2(p);
        // In the first three patterns the odd lines are empty, so coins can stand only on every
        // second line. The letter picture differs: the next test wants a coin in each of its
        // lines.
        for (size_t i = 1; i < lines.size(); i += 2)
            EXPECT_EQ(columnsOf(lines[i]), "...............") << p << ":" << i;
    }
    // Copies share the lines.
    EXPECT_EQ(data.getFeverPattern2(3)[0], data.feverPatterns[3][0]);
    // Valid indexes are 0 to 3; one past either end throws.
    EXPECT_THROW(data.getFeverPattern2(4), std::out_of_range);
    EXPECT_THROW(data.getFeverPattern2(-1), std::out_of_range);
}

TEST(FeverPatterns, LetterPictureReadsTLEVFromTheTop) {
    GameData data;
    data.init();
    FeverPattern letters = data.getFeverPattern2(3);
    std::string art;
    for (size_t i = 0; i < letters.size(); ++i) {
        std::string row = columnsOf(letters[i]);
        EXPECT_NE(row.find('o'), std::string::npos) << "line " << i << " holds no coin";
        // Columns 0 and 1 are checked here, and 13 and 14 on the next line.
        EXPECT_EQ(row.substr(0, 2), "..") << i;  // strokes stay inside columns 2 to 12
        EXPECT_EQ(row.substr(13), "..") << i;
        char label[24];
        std::snprintf(label, sizeof label, "%2zu ", i);
        art += label + row + "\n";
    }
    std::printf("Fever pattern 3, line 0 at the top:\n%s", art.c_str());
    EXPECT_EQ(columnsOf(letters[0]), "..ooooooooooo..");   // T's bar
    EXPECT_EQ(columnsOf(letters[5]), "......ooo......");   // T's stem
    EXPECT_EQ(columnsOf(letters[15]), "..ooo..........");  // L's stem
    EXPECT_EQ(columnsOf(letters[28]), "....ooooooo....");  // E's middle bar
    EXPECT_EQ(columnsOf(letters[34]), "..ooo.....ooo..");  // V's open top
    EXPECT_EQ(columnsOf(letters[47]), "......ooo......");  // V's point
}

TEST(FeverPatterns, RejectionDrawAndEveryIndexComesOut) {
    // The rule on a known stream: values at or above range * scale are redrawn.
    unsigned values[] = {0xFFFFFFFFu, 0xFFFFFFFEu, 0x40000000u};
    int at = 0;
    // Captures by reference, so that the position also counts how many values were drawn.
    auto next = [&] { return values[at++]; };
    // The numbers fit a scale of 0xFFFFFFFF / 4 = 0x3FFFFFFF, which puts the limit at 0xFFFFFFFC.
    // The first two values lie above it and are redrawn; 0x40000000 divided by the scale gives 1.
    EXPECT_EQ(GameData::uniformIndex(next, 4), 1);
    EXPECT_EQ(at, 3);

    GameData data;
    data.init();
    std::set<int> seen;
    kzSeedRandomSources(1234);
    // The fixed seed makes the draws repeatable, and the cap of 200 ends the loop if some index
    // never comes; the comparison of the sets then fails.
    for (int i = 0; i < 200 && seen.size() < 4; ++i) seen.insert(data.getFeverPatternIndex());
    // The random sources are shared, so the seed must not stay in force for later tests.
    kzResetRandomSources();
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
}

TEST(AppData, CoinAnimationFrames) {
    harness::GameHarness game;
    stSpriteAnimationInfo* coin = game.appData()->coinAnimation;
    ASSERT_NE(coin, nullptr);
    ASSERT_EQ(coin->motions.size(), 2u);
    stAnimationMotionEntry* idle = coin->find("idle");
    ASSERT_NE(idle, nullptr);
    ASSERT_EQ(idle->frames.size(), 8u);
    EXPECT_EQ(idle->frames[0]->pictureName, "test/item/img_item_coin_1.png");
    EXPECT_FLOAT_EQ(idle->frames[0]->endTime, 0.3f);
    EXPECT_EQ(idle->frames[7]->pictureName, "test/item/img_item_coin_8.png");
    EXPECT_FLOAT_EQ(idle->frames[7]->startTime, 1.2f);
    // The first frame is held for 0.3 s and the other seven fit 0.15 s each: the last starts at
    // 0.3 + 6 x 0.15 = 1.2 and ends at 1.35.
    EXPECT_FLOAT_EQ(idle->duration, 1.35f);
    stAnimationMotionEntry* gone = coin->find("destory");
    ASSERT_NE(gone, nullptr);
    ASSERT_EQ(gone->frames.size(), 3u);
    EXPECT_EQ(gone->frames[2]->pictureName, "test/item/img_ingame_coin_3.png");
    EXPECT_FLOAT_EQ(gone->duration, 0.45f);
    for (auto* f : idle->frames) EXPECT_EQ(f->frameKind, 1);
}

TEST(AppData, EveryThirdDeathShowsTheWaitingPopupAndAsksForAnInterstitial) {
    harness::GameHarness game;
    game.runFrames(1);
    AppData* data = game.appData();
    // Looked up anew on each call, because the popup comes and goes during the test.
    auto waiting = [] { return LayerManager::getInstance()->getPopupLayer(LayerController::LAYER_WAITING); };
    // The whole list is compared, so the order matters too: the tracking event comes before the
    // request for the ad.
    const std::vector<std::string> ad = {"GA_TrackEvent AdMob show (null) 100", "AD_ShowIntersitial"};
    game.host().clear();

    data->addDieCount(1);
    data->addDieCount(1);
    EXPECT_EQ(waiting(), nullptr);
    EXPECT_TRUE(game.host().calls().empty());
    data->addDieCount(1);
    EXPECT_NE(waiting(), nullptr);
    EXPECT_EQ(game.host().calls(), ad);

    LayerManager::getInstance()->removeWaitngPopupLayer();  // as the host's callback does
    game.host().clear();
    data->addDieCount(1);
    data->addDieCount(1);
    EXPECT_TRUE(game.host().calls().empty());
    data->addDieCount(1);  // death 6
    EXPECT_EQ(game.host().calls(), ad);
    // The counter runs on after an ad instead of starting again at 0, so the triggers fall on
    // totals 3 and 6.
    EXPECT_EQ(data->dieCount, 6);
}

TEST(AppData, ThreeDeathsAtOnceTriggerAtOnce) {
    harness::GameHarness game;
    game.runFrames(1);
    game.host().clear();
    game.appData()->addDieCount(3);
    // A jump from 0 to 3 asks for one ad, not one for each death.
    EXPECT_EQ(game.host().count("AD_ShowIntersitial"), 1);
    EXPECT_NE(LayerManager::getInstance()->getPopupLayer(LayerController::LAYER_WAITING), nullptr);
}

}  // namespace
