// Shared fixture for the actor tests: a headless engine with the application data in place, a
// world node to hold actors, and records of the sounds played and the game events sent.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "KZEngine/RandomSeed.h"
#include "KZEngine/SoundManager.h"
#include "app/AppManager.h"
#include "app/GameEvents.h"
#include "app/KZEvent.h"
#include "app/KZGameEventDispatcher.h"
#include "app/LayerManager.h"
#include "data/AppData.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "data/UserDefaultManager.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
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
        auto* data = new AppData();
        data->init();
        AppManager::getInstance()->setAppData(data);
        world = engine::Node::create();
        world->retain();
        recorder = new FeverEventRecorder();
        h.audio().clearCalls();
    }

    void TearDown() override {
        recorder->release();
        world->release();
        engine::AutoreleasePool::getInstance()->clear();
        kzResetRandomSources();
        // The game's managers go before the harness takes the engine down.
        AppManager::destroyInstance();
        LayerManager::destroyInstance();
        KZGameEventDispatcher::destroyInstance();
        UserDefaultManager::destroyInstance();
        SoundManager::destroyInstance();
    }

    AppData* appData() { return static_cast<AppData*>(AppManager::getInstance()->getAppData()); }
    UserData* userData() { return appData()->userData; }
    GameData* gameData() { return appData()->gameData; }

    /// Paths of the effects played since the last clear, oldest first.
    std::vector<std::string> effects() {
        std::vector<std::string> out;
        for (const engine::AudioCall& c : h.audio().calls())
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

    harness::Harness h;
    engine::Node* world = nullptr;
    FeverEventRecorder* recorder = nullptr;
};

}  // namespace actors
