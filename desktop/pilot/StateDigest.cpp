// The state digest: the fields that move in every step of a run, hashed in a fixed order.
#include "desktop/pilot/StateDigest.h"

#include <cstring>

#include "KZEngine/RandomSeed.h"
#include "app/LayerController.h"
#include "data/AppData.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "game/GameTiledLayer.h"
#include "game/PlayerNode.h"

namespace desktop {

namespace {

// Mixes each value in byte by byte, xor before multiply, so both the values and the order of the
// add calls shape the result. It hashes the bytes as they lie in memory, so changing a field's
// type or width changes the digest even when the number stays equal.
class Fnv1a {
public:
    template <typename T>
    void add(T value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) {
            _hash ^= b;
            _hash *= 0x100000001b3ull;
        }
    }
    uint64_t value() const { return _hash; }

private:
    uint64_t _hash = 0xcbf29ce484222325ull;
};

}  // namespace

uint64_t stateDigest() {
    Fnv1a h;
    engine::Director* director = engine::Director::getInstanceIfExists();
    engine::Scene* scene = director ? director->getRunningScene() : nullptr;
    auto* world = scene
                      ? dynamic_cast<GameTiledLayer*>(scene->getChildByTag(LayerController::LAYER_GAME_TILED))
                      : nullptr;
    // Hashing the flag keeps a missing world distinct from one whose fields are zero; the player
    // below gets the same treatment.
    h.add<uint8_t>(world != nullptr);
    if (world) {
        h.add(world->scrollHeight);
        h.add(world->travelMeter);
        h.add(world->laidRows);
        PlayerNode* player = world->player;
        h.add<uint8_t>(player != nullptr);
        if (player) {
            h.add(player->getPositionX());
            h.add(player->getPositionY());
            h.add(player->velocity.x);
            h.add(player->velocity.y);
        }
    }
    // These have no presence flag: absent data adds no bytes at all.
    if (AppData* data = AppData::current()) {
        if (data->gameData) h.add(data->gameData->runCoins);
        if (data->userData) h.add(data->userData->totalCoin);
    }
    // Hashed even without a world, so runs that look alike but have drawn differently still get
    // different digests.
    h.add(kzRandomDrawCount());
    h.add(kzLrand48State());
    return h.value();
}

}  // namespace desktop
