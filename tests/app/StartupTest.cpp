// Start-up, the saved state across starts, the lifecycle hooks and teardown, through the real
// application object on the headless engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "KZEngine/SoundManager.h"
#include "app/AppDelegate.h"
#include "app/AppManager.h"
#include "app/KZGameEventDispatcher.h"
#include "app/LayerManager.h"
#include "app/ResolutionUtil.h"
#include "app/SceneManager.h"
#include "data/AppData.h"
#include "data/UserData.h"
#include "data/UserDefaultManager.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/Device.h"
#include "engine/platform/GLView.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "tests/support/GameHarness.h"
#include "ui/LogoLayer.h"
#include "ui/LogoScene.h"

using harness::GameHarness;

namespace {

// Options for a game that is set up but not started, so that a test can fill the store or begin
// capturing the log before calling launch.
GameHarness::Options notLaunched(engine::Size frame = engine::Size(640.f, 960.f)) {
    GameHarness::Options options;
    options.frameSize = frame;
    options.launch = false;
    return options;
}

TEST(Startup, SettingsLogLinesManagersAndTheLogoSceneInOrder) {
    GameHarness game(notLaunched(engine::Size(720.f, 1280.f)));
    // Has to exist before launch, as the lines checked below are written during it.
    engine::LogCapture log;
    game.launch();
    engine::Director* director = engine::Director::getInstance();
    ASSERT_NE(director->getOpenGLView(), nullptr);
    EXPECT_EQ(director->getOpenGLView()->getViewName(), "IcicleHopper");
    EXPECT_EQ(director->getProjection(), engine::Director::Projection::_2D);
    EXPECT_FALSE(director->isDisplayStats());
    // One sixtieth of a second, compared exactly as a double; the accelerometer's interval below
    // is one thirtieth as a float.
    EXPECT_EQ(director->getAnimationInterval(), 0.016666666666666666);
    EXPECT_EQ(engine::Device::getAccelerometerInterval(), 0.033333335f);
    EXPECT_EQ(ResolutionUtil::getDefaultScreenSize().width, 640.f);
    EXPECT_EQ(ResolutionUtil::getDefaultScreenSize().height, 960.f);
    // Half the difference between the frame and the 640 x 960 design size, without scaling: (720 -
    // 640) / 2 = 40 and (1280 - 960) / 2 = 160.
    EXPECT_EQ(ResolutionUtil::getMargin(), engine::Point(40.f, 160.f));

    std::vector<std::string> lines = log.lines();
    // Ends the test here if lines are missing, before the two indexed reads below.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "@@@@@--@@@@ frameSize w : 720.000000, h : 1280.000000");
    EXPECT_EQ(lines[1], "@@@@@--@@@@ viewSize w : 720.000000 ,h : 1280.000000");

    EXPECT_NE(SceneManager::getInstanceIfExists()->getSceneController(), nullptr);
    EXPECT_NE(LayerManager::getInstanceIfExists()->getLayerController(), nullptr);
    ASSERT_NE(game.appData(), nullptr);
    EXPECT_NE(game.userData(), nullptr);
    EXPECT_NE(game.gameData(), nullptr);
    EXPECT_NE(game.appData()->coinAnimation, nullptr);
    EXPECT_EQ(game.appData()->dieCount, 0);
    // Asking only for an existing instance shows that launch made it; getInstance could create it
    // on the spot.
    EXPECT_NE(SoundManager::getInstanceIfExists(), nullptr);
    EXPECT_TRUE(AppManager::getInstance()->sceneStarted);
    EXPECT_EQ(SceneManager::getInstance()->getCurrentSceneId(), 1);

    // The scene id is already set by launch, but the running scene is looked up only after one
    // frame has been stepped.
    game.runFrames(1);
    auto* logo = dynamic_cast<LogoScene*>(game.runningScene());
    ASSERT_NE(logo, nullptr);
    engine::Node* layer = logo->getChildByTag(0);
    ASSERT_NE(dynamic_cast<LogoLayer*>(layer), nullptr);
    EXPECT_EQ(layer->getLocalZOrder(), 0);
    EXPECT_FLOAT_EQ(layer->getScaleX(), 1.125f);  // 720 / 640: the canvas fits by width
    EXPECT_TRUE(log.contains("LogiScene : onEnter"));
    EXPECT_EQ(game.host().count("GA_TrackScene TITLE_SCENE"), 1);
    EXPECT_TRUE(KZGameEventDispatcher::getInstance()->hasEventListener("onResetUI"));
}

// With a view installed beforehand, launch keeps it: the name stays "harness" and doesn't become
// the "IcicleHopper" that a start without a view gives.
TEST(Startup, AnExistingViewIsReused) {
    GameHarness::Options options;
    options.installView = true;
    GameHarness game(options);
    EXPECT_EQ(engine::Director::getInstance()->getOpenGLView()->getViewName(), "harness");
}

// One older save and the coin total it should turn into. A zero or false field means that its key
// isn't written at all.
struct LegacyCase {
    const char* name;
    int coins, shield, net, magnet, spring;
    bool oni, capa, wing;
    int expectedCoins;
};

class FirstStart : public ::testing::TestWithParam<LegacyCase> {};

TEST_P(FirstStart, ConvertsTheOlderSaveOnceAndClearsIt) {
    const LegacyCase& c = GetParam();
    GameHarness game(notLaunched());
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // Zeros are skipped so the key stays absent; the EmptyStore case thereby starts from a store
    // with no older values.
    if (c.coins) store->setIntegerForKey("coin_number", c.coins);
    if (c.shield) store->setIntegerForKey("shied_item", c.shield);
    if (c.net) store->setIntegerForKey("net_item", c.net);
    if (c.magnet) store->setIntegerForKey("magnet_item", c.magnet);
    if (c.spring) store->setIntegerForKey("spring_item", c.spring);
    if (c.oni) store->setBoolForKey("oni_jjang", true);
    if (c.capa) store->setBoolForKey("capa_jjing", true);
    if (c.wing) store->setBoolForKey("wing_jjung", true);
    game.launch();

    UserDefaultManager* keys = UserDefaultManager::getInstance();
    EXPECT_EQ(keys->getIntegerForKey(0), 1);
    // Key 1 holds the coin total as stored, which may be negative. The next check on the user data
    // sees the same value raised to 0, as in RefundSaturatesLow.
    EXPECT_EQ(keys->getIntegerForKey(1), c.expectedCoins);
    UserData* user = game.userData();
    EXPECT_EQ(user->totalCoin, std::max(0, c.expectedCoins)) << "a total below 0 is read as 0";
    EXPECT_EQ(user->highTravelMeter, 0u);
    EXPECT_EQ(user->highScore, 0u);
    // One sum covers five fields; it works because loading raises negative steps to 0, so they
    // can't cancel each other out.
    EXPECT_EQ(user->springStep + user->shieldStep + user->magnetStep + user->feverStep + user->character, 0);
    // The first character is owned from the start and has no older key; the other three follow
    // their old flags.
    EXPECT_TRUE(user->haveCharacter[0]);
    EXPECT_EQ(user->haveCharacter[1], c.oni);
    EXPECT_EQ(user->haveCharacter[2], c.capa);
    EXPECT_EQ(user->haveCharacter[3], c.wing);
    EXPECT_TRUE(user->sound);
    EXPECT_TRUE(user->effect);
    EXPECT_FALSE(user->tutorial);
    // The default of -1 tells a key that was written as 0 from one that is missing, so the
    // conversion must write 0 even to keys the case never set. The flags below use true as their
    // default for the same reason.
    for (const char* key : {"coin_number", "shied_item", "net_item", "magnet_item", "spring_item"})
        EXPECT_EQ(store->getIntegerForKey(key, -1), 0) << key;
    for (const char* key : {"oni_jjang", "capa_jjing", "wing_jjung"})
        EXPECT_FALSE(store->getBoolForKey(key, true)) << key;
}

// The totals fix the refund rates. CoinsAndNets gives 500 + 2 x 200 = 900, so a net is worth 200;
// EveryItemRate gives 1 + 550, so a shield, a magnet and a spring add 350 between them.
// RefundSaturatesHigh would reach 2147483000 + 2000 = 2147485000 and stops at the int maximum,
// while the negative shield count drives RefundSaturatesLow to the minimum.
INSTANTIATE_TEST_SUITE_P(
    Legacy, FirstStart,
    ::testing::Values(
        LegacyCase{"EmptyStore", 0, 0, 0, 0, 0, false, false, false, 0},
        LegacyCase{"CoinsAndNets", 500, 0, 2, 0, 0, false, false, false, 900},
        LegacyCase{"EveryItemRate", 1, 1, 1, 1, 1, false, true, false, 551},
        LegacyCase{"AllCharacters", 0, 0, 0, 0, 0, true, true, true, 0},
        LegacyCase{"RefundSaturatesHigh", 2147483000, 0, 10, 0, 0, false, false, false, 2147483647},
        LegacyCase{"RefundSaturatesLow", -2147483000, -10, 0, 0, 0, false, false, false, -2147483647 - 1}),
    [](const ::testing::TestParamInfo<LegacyCase>& info) { return std::string(info.param.name); });

TEST(Startup, SecondStartLeavesLegacyKeysAlone) {
    // This first start has already done the conversion on an empty store, so the older keys
    // written next arrive too late to be converted.
    GameHarness game;
    engine::UserDefault::getInstance()->setIntegerForKey("coin_number", 777);
    engine::UserDefault::getInstance()->setBoolForKey("oni_jjang", true);
    // The store outlives the restart, and the last check finds 777 still there, neither credited
    // nor cleared.
    game.restart();
    EXPECT_EQ(game.userData()->totalCoin, 0);
    EXPECT_FALSE(game.userData()->haveCharacter[1]);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("coin_number", 0), 777);
}

TEST(Startup, EverySetterIsSavedAtOnceAndSurvivesARestart) {
    GameHarness game;
    UserData* user = game.userData();
    user->setTotalCoin(100);
    user->addTotalCoin(30);
    user->subTotalCoin(5);
    user->setHighTravelMeter(4000000000u);  // beyond int: kept through the int key
    user->setHighScore(123456);
    user->setSpringStep(1);
    user->setShieldStep(2);
    user->setMagnetStep(3);
    user->setFeverStep(5);
    user->setCharacter(CHARACTER_CAPA);
    user->setHaveCharacter(CHARACTER_CAPA, true);
    user->setHaveCharacter(CHARACTER_VELT, false);
    user->setHaveCharacter(static_cast<_enCharacterType>(4), true);  // no such character: ignored
    user->setTutorial(true);
    user->setSound(false);
    user->setEffect(false);
    // Switching the options off acts on the audio engine at once, as volume 0, without waiting for
    // a restart.
    EXPECT_EQ(game.engine().audio().getBackgroundMusicVolume(), 0.f);
    EXPECT_EQ(game.engine().audio().getEffectsVolume(), 0.f);

    game.restart();
    // Fetched again because the restart builds new user data and the earlier pointer belongs to
    // the run that ended.
    user = game.userData();
    // 100 + 30 - 5, so the adding and subtracting calls are saved as well as the plain setter.
    EXPECT_EQ(user->totalCoin, 125);
    // As a 32-bit int this value wraps to 4000000000 - 4294967296 = -294967296; turning it back to
    // unsigned restores it.
    EXPECT_EQ(user->highTravelMeter, 4000000000u);
    EXPECT_EQ(user->highScore, 123456u);
    EXPECT_EQ(user->springStep, 1);
    EXPECT_EQ(user->shieldStep, 2);
    EXPECT_EQ(user->magnetStep, 3);
    EXPECT_EQ(user->feverStep, 5);
    EXPECT_EQ(user->character, 2);
    EXPECT_FALSE(user->haveCharacter[0]);
    EXPECT_FALSE(user->haveCharacter[1]);
    EXPECT_TRUE(user->haveCharacter[2]);
    // Only the character set to true is owned. The write for index 4 changed none of the four
    // flags.
    EXPECT_FALSE(user->haveCharacter[3]);
    EXPECT_TRUE(user->tutorial);
    EXPECT_FALSE(user->sound);
    EXPECT_FALSE(user->effect);
    // init re-applies the saved options to the fresh audio engine.
    EXPECT_EQ(game.engine().audio().getBackgroundMusicVolume(), 0.f);
    EXPECT_EQ(game.engine().audio().getEffectsVolume(), 0.f);
    EXPECT_EQ(UserDefaultManager::getInstance()->getIntegerForKey(0), 1);
}

TEST(Startup, SavedValuesOutsideTheirRangeAreReadAsTheNearestOneTheGameKnows) {
    using U = UserData;
    struct Case {
        int key;
        int U::*field;
        // The raw number put in the store, followed by the value the field should hold after
        // loading it.
        int stored;
        int read;
    };
    // Steps are held to 0 to 5, and coins are limited only from below. An unknown character falls
    // back to CHARACTER_VELT instead of the closest index: 4 doesn't become CHARACTER_WING.
    const Case cases[] = {
        {U::KEY_TOTAL_COIN, &U::totalCoin, -1, 0},
        {U::KEY_TOTAL_COIN, &U::totalCoin, INT_MIN, 0},
        {U::KEY_TOTAL_COIN, &U::totalCoin, INT_MAX, INT_MAX},
        {U::KEY_SPRING_STEP, &U::springStep, -3, 0},
        {U::KEY_SHIELD_STEP, &U::shieldStep, 6, 5},
        {U::KEY_MAGNET_STEP, &U::magnetStep, INT_MIN, 0},
        {U::KEY_FEVER_STEP, &U::feverStep, 5, 5},
        {U::KEY_CHARACTER, &U::character, 4, CHARACTER_VELT},
        {U::KEY_CHARACTER, &U::character, -1, CHARACTER_VELT},
        {U::KEY_CHARACTER, &U::character, 3, CHARACTER_WING},
    };
    GameHarness game;
    for (const Case& c : cases) {
        // Writes through the key manager, past the UserData setters, so the out-of-range number
        // really reaches the store. Values from earlier cases remain there, which is why each pass
        // checks only its own field and key.
        UserDefaultManager::getInstance()->setIntegerForKey(c.key, c.stored);
        game.restart();
        EXPECT_EQ(game.userData()->*c.field, c.read) << "key " << c.key << " = " << c.stored;
        // Loading corrects only the field in memory and doesn't write the corrected value back.
        EXPECT_EQ(UserDefaultManager::getInstance()->getIntegerForKey(c.key), c.stored) << "kept as stored";
    }
}

TEST(Startup, CoinArithmeticSaturatesAtTheIntRange) {
    GameHarness game;
    UserData* user = game.userData();
    user->setTotalCoin(2147483600);
    // The true sum, 2147484600, is 953 above the int maximum, so the total stops there, and the
    // stored key below must show the same limit.
    user->addTotalCoin(1000);
    EXPECT_EQ(user->totalCoin, 2147483647);
    EXPECT_EQ(UserDefaultManager::getInstance()->getIntegerForKey(1), 2147483647);
    // A negative total is accepted while the game runs; it is raised to 0 only when loaded at a
    // start.
    user->setTotalCoin(-2147483600);
    user->subTotalCoin(1000);
    EXPECT_EQ(user->totalCoin, -2147483647 - 1);
    user->setTotalCoin(10);
    // Adding the int minimum must not be done by negating it and subtracting, since its positive
    // counterpart doesn't fit an int. The result, 10 - 2147483648 = -2147483638, is in range and
    // so isn't limited.
    user->addTotalCoin(-2147483647 - 1);
    EXPECT_EQ(user->totalCoin, -2147483638);
}

TEST(Lifecycle, BackgroundSetsResumePendingOnlyDuringTheGameScene) {
    GameHarness game;
    game.runFrames(1);
    auto& audio = game.engine().audio();
    audio.playBackgroundMusic("sound/bg_theme1.mp3", true);
    // Drops the call that started the music, so the list compared below holds only what the
    // lifecycle hooks did.
    audio.clearCalls();
    engine::Director* director = engine::Director::getInstance();

    game.app()->applicationDidEnterBackground();  // logo screen
    EXPECT_FALSE(director->isAnimating());
    EXPECT_TRUE(director->isPaused());
    EXPECT_FALSE(AppManager::getInstance()->resumePending);
    game.app()->applicationDidEnterBackground();  // already paused: no second engine pause
    game.app()->applicationWillEnterForeground();
    EXPECT_TRUE(director->isAnimating());
    EXPECT_FALSE(director->isPaused());
    game.app()->applicationWillEnterForeground();  // already playing: no second resume
    std::vector<std::string> ops;
    for (const auto& call : audio.calls()) ops.push_back(call.op);
    // Two calls of each hook leave one pause and one resume, in that order.
    EXPECT_EQ(ops, (std::vector<std::string>{"pauseMusic", "resumeMusic"}));

    // The scene id changes as soon as the load is requested, so no frame is needed before the next
    // hook sees the game scene.
    SceneManager::getInstance()->loadScene(2, static_cast<void*>(nullptr));  // the game scene is current
    game.app()->applicationDidEnterBackground();
    EXPECT_TRUE(AppManager::getInstance()->resumePending);
    game.app()->applicationWillEnterForeground();
    EXPECT_TRUE(AppManager::getInstance()->resumePending);  // left for the game scene to consume
}

TEST(Teardown, SkipsManagersNeverCreatedAndRunsTwiceSafely) {
    GameHarness game(notLaunched());
    AppDelegate::teardown();  // nothing was ever created
    // Teardown must not create a manager just to shut it down, so this one still doesn't exist.
    EXPECT_EQ(AppManager::getInstanceIfExists(), nullptr);
    game.launch();
    // One frame puts the logo scene in place, so the next teardown meets a running game and not
    // just freshly made managers.
    game.runFrames(1);
    AppDelegate::teardown();
    // These checks ask only for existing instances, as getInstance could make a new one and hide a
    // proper teardown.
    EXPECT_EQ(SceneManager::getInstanceIfExists(), nullptr);
    EXPECT_EQ(AppManager::getInstanceIfExists(), nullptr);
    EXPECT_EQ(LayerManager::getInstanceIfExists(), nullptr);
    EXPECT_EQ(KZGameEventDispatcher::getInstanceIfExists(), nullptr);
    EXPECT_EQ(SoundManager::getInstanceIfExists(), nullptr);
    EXPECT_EQ(UserDefaultManager::getInstanceIfExists(), nullptr);
    // Called again once the managers are gone, as opposed to the first call, which came before
    // they existed.
    AppDelegate::teardown();
    // The fixture's own teardown runs the destructor's teardown a third time, then the engine.
}

}  // namespace
