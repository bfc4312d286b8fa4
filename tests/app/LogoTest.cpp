// The logo screen's frame-counted timing and the effect preload on the first fade frame.
#include <gtest/gtest.h>

#include "app/AppManager.h"
#include "app/LayerController.h"
#include "app/SceneController.h"
#include "app/SceneManager.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/scene/Scene.h"
#include "tests/support/GameHarness.h"
#include "ui/LogoLayer.h"

namespace {

// Counts scene requests on their way to the game's own controller.
class CountingSceneController : public SceneController {
public:
    explicit CountingSceneController(std::vector<int>* requests) : requests(requests) {}
    void loadScene(int sceneId, void* data) override {
        requests->push_back(sceneId);
        SceneController::loadScene(sceneId, data);
    }
    std::vector<int>* requests;
};

int preloadCount(engine::NullAudioBackend& audio) {
    int n = 0;
    for (const auto& call : audio.calls()) n += call.op == "preloadEffect" ? 1 : 0;
    return n;
}

TEST(Logo, OpaqueFor100FramesFadesFor100ThenAsksForTheGameOnce) {
    harness::GameHarness game;
    std::vector<int> requests;
    SceneManager::getInstance()->setSceneController(new CountingSceneController(&requests));
    game.runFrames(1);
    auto* logo = dynamic_cast<LogoLayer*>(game.runningScene()->getChildByTag(LayerController::LAYER_LOGO));
    ASSERT_NE(logo, nullptr);
    engine::Node* title = logo->getChildByTag(LogoLayer::TAG_TITLE);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getPosition(), engine::Point(320.f, 480.f));
    auto& audio = game.engine().audio();
    EXPECT_EQ(preloadCount(audio), 0);  // not at scene entry

    // Steps counted from the first logo update on; the timer says how many have run.
    int updates = static_cast<int>((2.0f - logo->getFadeTimer()) / 0.01f + 0.5f);
    int firstFade = -1, preloadedAt = -1, requestedAt = -1;
    uint8_t lastOpacity = 255;
    for (int guard = 0; guard < 400 && requestedAt < 0; ++guard) {
        if (title->getOpacity() < 255 && firstFade < 0) firstFade = updates;
        if (preloadCount(audio) > 0 && preloadedAt < 0) preloadedAt = updates;
        if (!requests.empty()) {
            requestedAt = updates;
            break;  // the game scene replaces the logo at the next step
        }
        EXPECT_LE(title->getOpacity(), lastOpacity);
        lastOpacity = title->getOpacity();
        game.runFrames(1);
        ++updates;
    }
    EXPECT_GE(firstFade, 100);
    EXPECT_LE(firstFade, 102);
    EXPECT_EQ(preloadedAt, firstFade);
    EXPECT_GE(requestedAt, 199);
    EXPECT_LE(requestedAt, 201);
    EXPECT_EQ(logo->getFadeTimer(), 0.f);
    EXPECT_LT(title->getOpacity(), 10);

    std::vector<std::string> preloaded;
    for (const auto& call : audio.calls())
        if (call.op == "preloadEffect") preloaded.push_back(call.path);
    EXPECT_EQ(preloaded, std::vector<std::string>(std::begin(LogoLayer::kPreloadEffects),
                                                  std::end(LogoLayer::kPreloadEffects)));

    game.runFrames(30);  // the game scene replaces the logo, which asks nothing more
    EXPECT_EQ(requests, std::vector<int>{2});
    EXPECT_EQ(preloadCount(audio), 12);
    EXPECT_EQ(SceneManager::getInstance()->getCurrentSceneId(), 2);
    EXPECT_EQ(game.runningScene()->getChildByTag(LayerController::LAYER_LOGO), nullptr);
}

TEST(Logo, TimerCountsCallsNotSeconds) {
    harness::GameHarness game;
    game.runFrames(1);
    auto* logo = dynamic_cast<LogoLayer*>(game.runningScene()->getChildByTag(LayerController::LAYER_LOGO));
    ASSERT_NE(logo, nullptr);
    float before = logo->getFadeTimer();
    logo->updateLayer(5.0f);  // a long frame still counts one step
    EXPECT_NEAR(before - logo->getFadeTimer(), 0.01f, 1e-5f);
    AppManager::getInstance()->paused = true;  // the logo ignores the pause flag
    game.runFrames(1);
    EXPECT_NEAR(before - logo->getFadeTimer(), 0.02f, 1e-5f);
}

}  // namespace
