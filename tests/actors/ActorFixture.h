// Shared fixture for the actor tests: the game started headless (so the application data is in
// place), a world node to hold actors, and records of the sounds played and the events sent.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "KZEngine/RandomSeed.h"
#include "app/AppManager.h"
#include "app/GameEvents.h"
#include "app/KZEvent.h"
#include "app/KZGameEventDispatcher.h"
#include "data/AppData.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Harness.h"

namespace actors {

/// Keeps the payloads of every "onGamePickupFeverItem" sent while it is registered.
class FeverEventRecorder : public engine::Ref {
public:
    FeverEventRecorder() {
        KZGameEventDispatcher::getInstance()->addEventListener(GameEvents::GAME_PICKUP_FEVER_ITEM, this,
                                                               &FeverEventRecorder::onPickup);
    }
    ~FeverEventRecorder() override {
        if (auto* d = KZGameEventDispatcher::getInstanceIfExists()) d->removeEventListener(this);
    }
    void onPickup(KZEvent* event) { payloads.push_back(event->getIntData()); }

    std::vector<int> payloads;
};

class ActorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(game.appData(), nullptr);
        world = engine::Node::create();
        world->retain();
        recorder = new FeverEventRecorder();
        audio().clearCalls();
        game.host().clear();
    }

    void TearDown() override {
        // The actors go before the game harness takes the game and the engine down.
        recorder->release();
        world->release();
        engine::AutoreleasePool::getInstance()->clear();
        kzResetRandomSources();
    }

    AppData* appData() { return game.appData(); }
    UserData* userData() { return game.userData(); }
    GameData* gameData() { return game.gameData(); }
    engine::NullAudioBackend& audio() { return game.engine().audio(); }

    /// Paths of the effects played since the last clear, oldest first.
    std::vector<std::string> effects() {
        std::vector<std::string> out;
        for (const engine::AudioCall& c : audio().calls())
            if (c.op == "playEffect") out.push_back(c.path);
        return out;
    }
    int timesPlayed(const std::string& path) {
        int n = 0;
        for (const std::string& p : effects()) n += p == path;
        return n;
    }

    /// An actor built the way the world builds it: construct, node(), autorelease, size, position.
    template <typename T>
    T* make(engine::Size size, engine::Vec2 position) {
        T* actor = new T();
        actor->node();
        actor->autorelease();
        actor->setContentSize(size);
        actor->setPosition(position);
        world->addChild(actor);
        return actor;
    }

    harness::GameHarness game;
    engine::Node* world = nullptr;
    FeverEventRecorder* recorder = nullptr;
};

}  // namespace actors
