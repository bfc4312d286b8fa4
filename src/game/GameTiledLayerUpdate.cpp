// GameTiledLayer: the frame step. Spawn timers and actor steps, landings, wrap, magnet and
// pick-ups, monster contacts, removal of finished actors, the camera, row requests and the meter.
#include <cmath>
#include <vector>

#include "app/GameEvents.h"
#include "app/KZGameEventDispatcher.h"
#include "app/ResolutionUtil.h"
#include "data/GameData.h"
#include "game/GameTiledLayer.h"
#include "game/ItemNode.h"
#include "game/MonsterNode.h"
#include "game/PlayerNode.h"
#include "game/TileNode.h"
#include "platform/platformHelper.h"

namespace {

void clampAtZero(float& timer) {
    if (timer <= 0.f) timer = 0.f;
}

// Treats the position as the lower left corner: a 50 by 50 node at (100, 200) has its centre at
// (125, 225).
engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->getPosition() + engine::Vec2(size.width / 2.f, size.height / 2.f);
}

void moveDown(engine::Node* node, float dy) {
    node->setPosition(node->getPositionX(), node->getPositionY() - dy);
}

// Walks the list in place (no copy each frame): remove takes the finished actor out of it, so
// the next one moves into the same slot.
template <typename Actor, typename Remove>
void removeExpired(std::vector<Actor*>& list, Remove remove) {
    // The index moves on only if the slot still holds the same actor. In A, B, C with B expired,
    // removing B puts C in slot 1, and k stays at 1 to look at it. An actor that remove leaves in
    // place is stepped over, so the loop still ends.
    for (std::size_t k = 0; k < list.size();) {
        Actor* actor = list[k];
        if (actor->isExpired) remove(actor);
        if (k < list.size() && list[k] == actor) ++k;
    }
}

}  // namespace

void GameTiledLayer::updateLayer(float dt) {
    // Runs even while the world is being cleared. The background colour is refreshed here and at
    // the start of a run, not each frame.
    bannerTime -= dt;
    if (bannerTime <= 0.f) {
        bannerTime = kBannerInterval;
        updateBGColor();
        platformHelper::AD_ShowBanner();
    }
    if (isClearing) return;

    // Contacts come first and work on the positions left by the previous frame; the actors then
    // take their next step.
    updateProcess(dt);
    updateChildNode(dt);

    if (speedLines) {
        speedLines->setVisible(player && player->feverTime != 0.f);
        speedLines->updateNode(dt);
    }
}

// The spawn timers run only while there is a player. Fever start is handled before the lists are
// walked, because its handler removes actors from them.
void GameTiledLayer::updateChildNode(float dt) {
    if (player) {
        if (player->feverReady) {
            // Cleared before the event is sent, so one ready flag starts fever once.
            player->feverReady = false;
            KZGameEventDispatcher::getInstance()->dispatchEvent(
                new KZEvent(GameEvents::GAME_FEVER_START, nullptr));
        }
        // A timer behind a meter limit stands still until that limit is passed, so its first spawn
        // comes a full wait later. For this one, the wait begins after 500 m.
        if (travelMeter > 500) monsterBistTime -= dt;
        monsterSlimeTime -= dt;
        if (travelMeter > 2000) monsterBallTime -= dt;
        if (travelMeter > 250) springSpawnTime -= dt;
        shieldSpawnTime -= dt;
        magnetSpawnTime -= dt;
        feverSpawnTime -= dt;
        for (float* timer : {&monsterBistTime, &monsterSlimeTime, &monsterBallTime, &springSpawnTime,
                             &shieldSpawnTime, &magnetSpawnTime, &feverSpawnTime})
            clampAtZero(*timer);
        player->updateNode(dt);
    }
    // Actor steps never add or remove actors (updateProcess does), so the lists are walked as they stand.
    for (TileNode* tile : tiles) tile->updateNode(dt);
    for (MonsterNode* monster : monsters) monster->updateNode(dt);
    for (ItemNode* item : items) item->updateNode(dt);
}

// Tests whether a platform edge e1-e2 and a path s1-s2 meet. ua and ub tell how far along the edge
// and the path the meeting point lies, and both must be within 0 .. 1. For the edge (0, 0)-(10, 0)
// and the path (4, 3)-(4, -1), den is -40, ua is 0.4 and ub is 0.75, so they cross at (4, 0).
bool GameTiledLayer::edgeCrossesPath(const engine::Vec2& e1, const engine::Vec2& e2, const engine::Vec2& s1,
                                     const engine::Vec2& s2) {
    const float den = (s2.y - s1.y) * (e2.x - e1.x) - (s2.x - s1.x) * (e2.y - e1.y);
    // Parallel segments, or one of zero length, have no single crossing point and would divide by
    // zero.
    if (den == 0.f) return false;
    const float na = (s2.x - s1.x) * (e1.y - s1.y) - (s2.y - s1.y) * (e1.x - s1.x);
    const float ua = na / den;
    if (!(ua >= 0.f && ua <= 1.f)) return false;
    const float nb = (e2.x - e1.x) * (e1.y - s1.y) - (e2.y - e1.y) * (e1.x - s1.x);
    const float ub = nb / den;
    if (!(ub >= 0.f && ub <= 1.f)) return false;
    // Both values are zero when the two segments start at the same point, which does not count as
    // a crossing.
    if (na == 0.f && nb == 0.f) return false;
    return true;
}

// Resolves one frame of contacts for a living player. prev and pos are copies taken at the start,
// so the wrap in step 2 does not disturb the tests that use them.
void GameTiledLayer::updateProcess(float dt) {
    if (!player || player->isDying) return;
    GameData* game = gameData();
    const engine::Vec2 prev = player->previousPosition;
    const engine::Vec2 pos = player->getPosition();
    const engine::Size size = player->getContentSize();
    const float w = size.width;

    // 1. Landings: only while moving down; every platform whose top edge the feet cross.
    if (prev.y > pos.y) {
        // One path is followed for each lower corner of the player. Starting 3 pixels higher still
        // catches feet that were just under the edge: with prev.y at 98 and a top at 100, the path
        // starts at 101 and can cross it.
        const engine::Vec2 leftFrom(prev.x, prev.y + 3.f), leftTo(pos.x, pos.y);
        const engine::Vec2 rightFrom(prev.x + w, prev.y + 3.f), rightTo(pos.x + w, pos.y);
        for (engine::Node* child : getNode(WORLD_TILE)->getChildren()) {
            const engine::Rect box = child->getBoundingBox();
            const engine::Vec2 e1(box.getMinX(), box.getMaxY()), e2(box.getMaxX(), box.getMaxY());
            if (edgeCrossesPath(e1, e2, leftFrom, leftTo) || edgeCrossesPath(e1, e2, rightFrom, rightTo)) {
                player->actionJump();
                // The layer is walked as plain nodes, so the hit mark is set only on children that
                // really are platforms.
                if (auto* tile = dynamic_cast<TileNode*>(child)) tile->setHit(true);
            }
        }
    }

    // 2. Wrap around the screen edges.
    const float left = ResolutionUtil::getLeft();
    const float right = ResolutionUtil::getRight();
    // The player wraps only once fully off the screen, and comes back just outside the other side.
    // previousPosition moves along, so that the two do not end up a screen width apart.
    if (pos.x < left - w) {
        player->setPosition(right, pos.y);
        player->previousPosition = engine::Vec2(right, prev.y);
    }
    if (pos.x > right) {
        player->setPosition(left - w, pos.y);
        player->previousPosition = engine::Vec2(left - w, prev.y);
    }

    // 3. Finished monsters.
    removeExpired(monsters, [this](MonsterNode* monster) { removeMonster(monster); });

    // 4. Magnet pull and pick-ups, then finished items.
    const engine::Vec2 c = centreOf(player);
    // Uses the same in-place walk as removeExpired. The player's centre is taken after the wrap,
    // so distances are measured from the new side.
    for (std::size_t k = 0; k < items.size();) {
        ItemNode* item = items[k];
        const engine::Vec2 i = centreOf(item);
        const float gap = c.distance(i);
        const float halfWidth = item->getContentSize().width / 2.f;
        // gap was measured before the pull, so a coin drawn into reach in this frame is picked up
        // in the next one at the earliest.
        if (player->magnetTime > 0.f && item->itemType == ITEM_COIN && gap < 450.f + halfWidth) {
            const float angle = std::atan2(c.y - i.y, c.x - i.x);
            float speed = 700.f;
            // During spring flight or fever the pull gets stronger as the coin gets closer: 1000
            // at a gap of 450, 1750 at 225 and 2500 at 0.
            if (player->springTime > 0.f || player->feverTime > 0.f)
                speed = (1.f - gap / 450.f) * 1500.f + 1000.f;
            item->setPosition(item->getPositionX() + speed * dt * std::cos(angle),
                              item->getPositionY() + speed * dt * std::sin(angle));
        }
        // A collected item stays in the list until it expires; isCollected keeps it from being
        // counted again in the meantime.
        if (!item->isCollected && gap < 50.f + halfWidth) {
            player->pickUpItem(item->itemType);
            if (item->itemType == ITEM_COIN && game) game->runCoins += 1;
            item->actionDestory();
        }
        if (item->isExpired) removeItem(item);
        if (k < items.size() && items[k] == item) ++k;  // not removed: on to the next
    }

    // 5. Monster contacts: shield kills, a stomp from above kills and bounces, anything else kills
    // the player unless it is in grace. Spring flight without a shield and fever pass through.
    const engine::Rect p(player->getPositionX(), player->getPositionY(), size.width, size.height);
    for (std::size_t k = 0; k < monsters.size(); ++k) {
        MonsterNode* monster = monsters[k];
        // Checked for each monster, because an earlier one in this loop may have just killed the
        // player.
        if (player->isDying || player->feverTime != 0.f) break;
        if (!(player->springTime == 0.f || player->shieldTime > 0.f)) break;
        if (monster->isKilled) continue;
        const engine::Vec2& mp = monster->getPosition();
        const engine::Size& ms = monster->getContentSize();
        // The comparisons are strict, so boxes that only touch count as a contact.
        const bool apart = p.origin.x > mp.x + ms.width || p.origin.y > mp.y + ms.height ||
                           p.origin.x + p.size.width < mp.x || p.origin.y + p.size.height < mp.y;
        if (apart) continue;
        // The order of the branches decides the outcome. A shield comes first and kills ball
        // monsters too, which cannot be stomped. A stomp needs the player to have been above the
        // monster's top before the move: for a monster at 200 that is 25 high, above 225.
        if (player->shieldTime > 0.f) {
            monster->actiondle();
            if (game) game->monsterKills += 1;
        } else if (monster->monsterType != MONSTER_BALL && player->velocity.y <= 0.f &&
                   player->previousPosition.y > monster->previousPosition.y + ms.height) {
            monster->actiondle();
            player->actionJump();
            if (game) game->monsterKills += 1;
        } else if (player->graceTime <= 0.f) {
            player->actiondle();
        }
    }

    // 6. Finished platforms.
    removeExpired(tiles, [this](TileNode* tile) { removeTile(tile); });

    // 7. Camera: follow the highest point up to mid-screen, then hold the player there and move
    // the world down; more rows are asked for only while scrolling.
    if (scrollHeight < kCenterY) {
        // Below mid-screen nothing is moved. scrollHeight just records the highest point reached,
        // so falling back does not lower it.
        const double rise = static_cast<double>(player->getPositionY()) - scrollHeight;
        if (rise > 0.0) scrollHeight += rise;
    } else if (player->getPositionY() > kCenterY) {
        // The player is put back at exactly kCenterY, and scrollHeight grows by the same amount as
        // the world drops. The two must stay equal, because layRows places new rows from
        // scrollHeight.
        const float dy = player->getPositionY() - kCenterY;
        scrollHeight += dy;
        moveDown(player, dy);
        // The other monsters were spawned with a platform and are not moved here.
        for (MonsterNode* monster : monsters)
            if (monster->isKilled || monster->monsterType == MONSTER_BALL) moveDown(monster, dy);
        for (engine::Node* child : getNode(WORLD_TILE)->getChildren()) moveDown(child, dy);
        for (engine::Node* child : getNode(WORLD_ITEM)->getChildren()) moveDown(child, dy);
        // The background moves at a tenth of the speed. A picture that drops to wrapY or below
        // goes up to 2272 plus its overshoot: one at wrapY - 3 lands at 2269, which keeps the
        // spacing between pictures.
        const float wrapY = kCenterY - 1136.f;
        for (engine::Node* child : getNode(WORLD_BACKGROUND)->getChildren()) {
            moveDown(child, dy / 10.f);
            if (child->getPositionY() <= wrapY)
                child->setPosition(child->getPositionX(), child->getPositionY() - wrapY + 2272.f);
        }
        const double laidTop = static_cast<double>(laidRows) * kRowHeight;
        if (player->feverTime == 0.f) {
            // Asks for rows when fewer than 960 pixels are laid above scrollHeight, and at most
            // once a frame. At a scrollHeight of 5000 that is while laidTop is below 5960. Fever
            // uses the shorter lead of 480.
            if (laidTop - 960.0 < scrollHeight)
                KZGameEventDispatcher::getInstance()->dispatchEvent(
                    new KZEvent(GameEvents::GAME_DISPOSE_MAP, nullptr));
        } else if (laidTop - 480.0 < scrollHeight) {
            KZGameEventDispatcher::getInstance()->dispatchEvent(
                new KZEvent(GameEvents::GAME_DISPOSE_FEVER_MAP, nullptr));
        }
    }

    // 8. The meter.
    setTravelMeter(static_cast<unsigned int>(scrollHeight / kRowHeight));
}

// Does its work only when the whole-number meter changes, and keeps the copy in GameData in step.
// Until the tutorial has been seen, reaching meter 6 brings it up again and pauses the game.
void GameTiledLayer::setTravelMeter(unsigned int meter) {
    if (meter == travelMeter) return;
    travelMeter = meter;
    if (GameData* game = gameData()) game->travelMeter = meter;
    if (!tutorialSeen() && meter > 5) showTutorial();
}

// Blends between two neighbouring colour stops, one per 1000 m, and stays on the last from 3000 m.
// At 1250 m the stop is 1 and t is 0.25, so a channel going from 100 to 200 gives 125. The limit
// of 3000 also keeps stop + 1 within the table.
void GameTiledLayer::updateBGColor() {
    const unsigned m = travelMeter;
    engine::Color3B colour = backgroundColors[3];
    if (m < 3000) {
        const unsigned stop = m / 1000;
        const engine::Color3B& from = backgroundColors[stop];
        const engine::Color3B& to = backgroundColors[stop + 1];
        const float t = static_cast<float>(m - stop * 1000) * 0.001f;
        auto channel = [t](uint8_t a, uint8_t b) {
            const float value = static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t;
            return static_cast<uint8_t>(static_cast<unsigned>(value) & 0xFFu);
        };
        colour = engine::Color3B(channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b));
    }
    if (engine::Node* picture = getChildByTag(kBackgroundColorTag)) picture->setColor(colour);
}
