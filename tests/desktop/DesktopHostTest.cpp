// The desktop host: analytics lines in the data directory, answers on the next frame through the
// host callbacks, the sandbox store, and ending the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/KZEvent.h"
#include "app/KZGameEventDispatcher.h"
#include "app/LayerManager.h"
#include "data/AppData.h"
#include "desktop/DesktopHost.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "platform/platformHelper.h"
#include "tests/support/GameHarness.h"

namespace {

// A file that can't be opened gives an empty list, so callers that use back() rely on at least one
// line having been written.
std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Counts purchase events and keeps the last payload of each.
class PurchaseListener : public engine::Ref {
public:
    // One handler serves both events; the event name kept in each entry tells them apart.
    PurchaseListener() {
        KZGameEventDispatcher::getInstance()->addEventListener("onSuccessPurchase", this,
                                                               &PurchaseListener::handle);
        KZGameEventDispatcher::getInstance()->addEventListener("onFailedPurchase", this,
                                                               &PurchaseListener::handle);
    }
    // The listener lives on a test's stack, so it must unregister before it goes.
    // getInstanceIfExists() allows for a dispatcher that is already gone.
    ~PurchaseListener() override {
        if (auto* dispatcher = KZGameEventDispatcher::getInstanceIfExists())
            dispatcher->removeEventListener(this);
    }
    // Stores the name and the number as one string, such as "onSuccessPurchase 2", so a single
    // comparison checks both.
    void handle(KZEvent* event) {
        received.push_back(event->getName() + " " + std::to_string(event->getIntData()));
    }
    std::vector<std::string> received;
};

// The launched game (logo scene running) with a desktop host in place of the recording one.
class DesktopHostTest : public ::testing::Test {
protected:
    // Call this before any platformHelper call that the desktop host should see. It may be called
    // again within a test, as the purchase cases do, and each call installs a new host.
    void use(bool sandboxStore) {
        host = std::make_unique<DesktopHost>(sandboxStore);
        platformHelper::setHost(host.get());
    }
    // The harness's own host goes back in before the desktop host is destroyed, so platformHelper
    // is not left pointing at a deleted object while the game, a member of this fixture, shuts
    // down.
    void TearDown() override {
        platformHelper::setHost(&game.host());
        host.reset();
    }
    // Looks the popup up by its number, the one expected both after every third death and after
    // loadWaitngPopupLayer().
    bool waitingPopupShown() { return LayerManager::getInstance()->getPopupLayer(11) != nullptr; }

    harness::GameHarness game;
    std::unique_ptr<DesktopHost> host;
};

TEST(DesktopHostJson, StringsAreQuotedAndEscapedAndNullStaysNull) {
    struct Case {
        const char* text;
        const char* json;
    } cases[] = {
        {nullptr, "null"},
        {"", "\"\""},
        {"MenuView", "\"MenuView\""},
        {"say \"hi\"\\", "\"say \\\"hi\\\"\\\\\""},
        {"a\nb\tc\r", "\"a\\nb\\tc\\r\""},
        {"\x01\x1f", "\"\\u0001\\u001f\""},
        {"caf\xc3\xa9", "\"caf\xc3\xa9\""},  // UTF-8 passes through
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopHost::jsonString(c.text), c.json) << (c.text ? c.text : "(null)");
}

// The value of each event is its index, which lets the test prove from the files alone that the
// kept lines are consecutive and run up to the last one written.
TEST_F(DesktopHostTest, AnalyticsRotateAtTheirSizeKeepingOneOlderFileAndEveryLine) {
    use(false);
    const std::string label(1000, 'x');  // about 1 KB a line: a few rotations in a few thousand lines
    const int lines = 2600;
    for (int i = 0; i < lines; ++i) platformHelper::GA_TrackEvent("Soak", "line", label.c_str(), i);

    const std::string current = host->analyticsPath();
    const std::string older = game.dataDir() + "/" + DesktopHost::kAnalyticsOldFile;
    // file_size() throws when the path does not exist, so this also requires that at least one
    // rotation has produced the older file.
    for (const std::string& path : {current, older})
        EXPECT_LE(std::filesystem::file_size(path),
                  static_cast<std::uintmax_t>(DesktopHost::kAnalyticsRotateBytes))
            << path;
    // Counts by name prefix rather than by the two known names, so a further rotated file would be
    // noticed.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(game.dataDir()))
        files += entry.path().filename().string().rfind("analytics", 0) == 0 ? 1 : 0;
    EXPECT_EQ(files, 2) << "one older file only";
    // The two files hold the last lines written, in order, none lost at the rotation.
    std::vector<std::string> kept = readLines(older);
    // The older file is read first and the current one appended, which restores the order of
    // writing.
    for (const std::string& line : readLines(current)) kept.push_back(line);
    // Without a lower bound the loop below would pass on an empty list.
    ASSERT_GT(kept.size(), 1000u);
    // Earlier rotations may have dropped the oldest lines, so the first expected value follows
    // from how many remain: with 2000 lines kept it is 600, and the last is 2599.
    const int first = lines - static_cast<int>(kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        // The leading key and the closing brace pin the whole number, so 600 can't match a line
        // that holds 1600 or 6001.
        const std::string tail = ",\"value\":" + std::to_string(first + static_cast<int>(i)) + "}";
        ASSERT_EQ(kept[i].substr(kept[i].size() - tail.size()), tail) << "line " << i;
    }
}

TEST_F(DesktopHostTest, AnalyticsGoOneJsonObjectPerLineToTheDataDirectory) {
    {
        // Written before the host exists and closed by the end of the block. The comparison below
        // has no such line, so a session must start its file anew rather than append to it.
        std::ofstream stale(game.dataDir() + "/" + DesktopHost::kAnalyticsFile);
        stale << "{\"from\":\"an earlier session\"}\n";
    }
    use(false);
    EXPECT_EQ(host->analyticsPath(), game.dataDir() + "/" + DesktopHost::kAnalyticsFile);
    platformHelper::GA_TrackScene("TITLE_SCENE");
    platformHelper::GA_TrackEvent("AdMob", "show", nullptr, 100);
    // Quotes in a category must be escaped, an empty label stays "" where the null label above
    // becomes null, and a negative value is written as it is.
    platformHelper::GA_TrackEvent("Shop \"Coin\"", "buy", "", -5);
    EXPECT_EQ(
        readLines(host->analyticsPath()),
        (std::vector<std::string>{
            "{\"type\":\"scene\",\"name\":\"TITLE_SCENE\"}",
            "{\"type\":\"event\",\"category\":\"AdMob\",\"action\":\"show\",\"label\":null,\"value\":100}",
            "{\"type\":\"event\",\"category\":\"Shop "
            "\\\"Coin\\\"\",\"action\":\"buy\",\"label\":\"\",\"value\":-5}",
        }));
}

// The request only queues an answer: pendingAnswers() is 1 until a frame runs, and that frame
// delivers it and removes the popup.
TEST_F(DesktopHostTest, InterstitialIsAnsweredNextFrameByRemovingTheWaitingPopup) {
    use(false);
    game.runFrames(1);  // the logo scene enters
    auto* data = game.appData();
    data->addDieCount(1);
    data->addDieCount(1);
    data->addDieCount(1);  // every third death: waiting popup, analytics, interstitial request
    EXPECT_TRUE(waitingPopupShown());
    EXPECT_EQ(host->pendingAnswers(), 1u);
    game.runFrames(1);
    EXPECT_FALSE(waitingPopupShown());
    EXPECT_EQ(host->pendingAnswers(), 0u);
    EXPECT_EQ(readLines(host->analyticsPath()).back(),
              "{\"type\":\"event\",\"category\":\"AdMob\",\"action\":\"show\",\"label\":null,\"value\":100}");
    // A late or unasked-for answer must be harmless, since nothing guarantees that the popup is
    // still up when it arrives.
    platformHelper::AD_ShowIntersitial();  // with no popup shown the answer does nothing
    game.runFrames(1);
    EXPECT_FALSE(waitingPopupShown());
}

// Here the request is made inside the frame step, as the scene enters. An answer delivered in that
// same step would remove the popup before it was ever drawn, so it has to wait for the next one.
TEST_F(DesktopHostTest, WaitingPopupShownOnSceneEntryIsDrawnBeforeTheAnswerRemovesIt) {
    use(false);
    game.runFrames(1);  // the logo scene enters
    // As the game scene does on entry: show the waiting popup, then ask for an interstitial.
    struct AskingScene : engine::Scene {
        // The popup goes up before the request, because the answer works by removing it.
        void onEnter() override {
            engine::Scene::onEnter();
            LayerManager::getInstance()->loadWaitngPopupLayer();
            platformHelper::AD_ShowIntersitial();
        }
    };
    auto* scene = new AskingScene();
    scene->init();
    scene->autorelease();
    engine::Director::getInstance()->replaceScene(scene);
    game.runFrames(1);
    EXPECT_TRUE(waitingPopupShown());  // drawn at the end of the step in which the scene entered
    game.runFrames(1);
    EXPECT_FALSE(waitingPopupShown());
}

// The event's number differs by outcome: a success carries the item bought, here 2, and a failure
// carries the reason code.
TEST_F(DesktopHostTest, PurchaseFailsUnlessTheStoreIsSandboxedAndArrivesNextFrame) {
    struct Case {
        bool sandbox;
        std::string event;
    } cases[] = {
        {false, "onFailedPurchase " + std::to_string(DesktopHost::kStoreUnavailable)},
        {true, "onSuccessPurchase 2"},
    };
    for (const Case& c : cases) {
        use(c.sandbox);
        // Created anew for each case, so its list holds only that case's events, and it
        // unregisters at the end of the pass.
        PurchaseListener listener;
        platformHelper::IAP_BuyItem(2);
        EXPECT_TRUE(listener.received.empty()) << "answered in the same frame";
        game.runFrames(1);
        EXPECT_EQ(listener.received, std::vector<std::string>{c.event}) << "sandbox " << c.sandbox;
        // One more frame shows that the answer is delivered once and not repeated.
        game.runFrames(1);
        EXPECT_EQ(listener.received.size(), 1u);
    }
}

// The banner calls must queue nothing, since no answer is due for them.
TEST_F(DesktopHostTest, BannersDoNothingAndAppEndEndsTheProgram) {
    use(false);
    platformHelper::AD_ShowBanner();
    platformHelper::AD_HideBanner();
    platformHelper::AD_GetAdSize();
    platformHelper::AD_ShowMiddleBanner();
    platformHelper::AD_HideMiddleBanner();
    EXPECT_EQ(host->pendingAnswers(), 0u);
    // A frame after the banner calls shows that none of them ends the program, so the ending below
    // is the work of appEnd() alone.
    game.runFrames(1);
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());
    platformHelper::appEnd();
    game.runFrames(1);
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
}

}  // namespace
