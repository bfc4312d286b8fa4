// What picked-up items do to the player: spring flight and its trail, shield and magnet auras,
// fever letters and the coin sound during fever.
#include <algorithm>

#include "ActorFixture.h"
#include "engine/scene/Sprite.h"
#include "game/EffectNode.h"
#include "game/PlayerNode.h"

namespace actors {
namespace {

// Hands items directly to a player, with no collision involved, then steps the player and inspects
// its timers, its aura children and the trail pictures in the world.
class PlayerItemsTest : public ActorTest {
protected:
    // The character goes through the user data, and the player is then given the value stored
    // there.
    PlayerNode* player(int character = CHARACTER_VELT) {
        userData()->setCharacter(static_cast<_enCharacterType>(character));
        auto* p = new PlayerNode();
        p->node();
        p->setPlayerType(userData()->character);
        p->autorelease();
        // The centre of this size, (25, 45), is where the auras sit; the trail starts at half the
        // width.
        p->setContentSize({50, 90});
        p->setPosition(295, 300);
        world->addChild(p);
        return p;  // still in "run": it stays at its height until an item launches it
    }
    // Trail pictures are children of the world, not of the player, so they stay behind as the
    // player flies on. They are told from other nodes by their tag.
    std::vector<EffectNode*> trails() {
        std::vector<EffectNode*> out;
        for (engine::Node* c : world->getChildren())
            if (c->getTag() == PlayerNode::kTrailTag) out.push_back(dynamic_cast<EffectNode*>(c));
        return out;
    }
    // The picture on show now, or an empty string while no motion is current.
    static std::string picture(ObjectNode* n) {
        return n->currentEntry ? n->currentEntry->frames[n->frameIndex]->pictureName : "";
    }
};

TEST_F(PlayerItemsTest, SpringFliesOneSecondLeavingATrailEveryPointTwoSeconds) {
    PlayerNode* p = player();
    audio().clearCalls();
    p->pickUpItem(ITEM_SPRING);
    EXPECT_EQ(effects(), std::vector<std::string>{"sound/item_magnet.wav"});
    // The flight time without upgrades.
    EXPECT_FLOAT_EQ(p->springTime, 1.0f);
    EXPECT_EQ(p->velocity.y, 1500.f);
    EXPECT_EQ(p->motionName, "jump");

    // A coarse step, so that 0.2 s between pictures is two updates and the frames can be listed by
    // number.
    const float dt = 0.1f;
    p->updateNode(dt);
    // The first picture comes at the first update, where the player stood, and has had its first step.
    ASSERT_EQ(trails().size(), 1u);
    EffectNode* first = trails()[0];
    EXPECT_EQ(first->getLocalZOrder(), 778);
    EXPECT_FLOAT_EQ(first->getPositionX(), 295.f + 25.f);
    // Starts 10 px above the player's feet and has already fallen for one step: 310 - 60 = 250.
    EXPECT_FLOAT_EQ(first->getPositionY(), 300.f + 10.f - 600.f * dt);
    EXPECT_EQ(picture(first), "test/effect/img_ingame_velt_spring_1.png");

    // Starts with 1 because the update above has already made the first picture.
    std::vector<int> madeAt = {1};
    std::size_t made = 1;
    int frame = 1;
    while (p->springTime > 0.f && frame < 20) {
        p->updateNode(dt);
        ++frame;
        // The lift is held at 1500 only while flight time remains, so the frame that uses it up is
        // left out here and checked below.
        if (p->springTime > 0.f) {
            EXPECT_EQ(p->velocity.y, 1500.f);
        }
        // trailIndex counts the pictures made in this flight, so a rise in it marks the frame of a
        // new one, even if an old one goes in the same frame.
        if (p->trailIndex > made) madeAt.push_back(frame), made = p->trailIndex;
    }
    EXPECT_EQ(madeAt, (std::vector<int>{1, 3, 5, 7, 9}));
    EXPECT_NEAR(frame * dt, 1.0f, dt + 1e-4f);
    EXPECT_EQ(p->graceTime, 1.5f);
    EXPECT_NEAR(p->velocity.y, 1500.f - 1200.f * dt, 1e-3f);  // gravity back in the frame that ended it

    // Each picture fades out over a second and the player takes it away.
    for (int i = 0; i < 12; ++i) p->updateNode(dt);
    EXPECT_TRUE(trails().empty());
}

TEST_F(PlayerItemsTest, SpringUpgradeLengthensTheFlightAndARepeatRestartsIt) {
    // Three upgrade steps of 0.5 s on top of the basic 1.0 s.
    userData()->setSpringStep(3);
    PlayerNode* p = player();
    p->pickUpItem(ITEM_SPRING);
    EXPECT_FLOAT_EQ(p->springTime, 2.5f);
    // One second passes, leaving 1.5 s. Adding the new time to that would give 4.0 instead of 2.5.
    for (int i = 0; i < 10; ++i) p->updateNode(0.1f);
    p->pickUpItem(ITEM_SPRING);
    EXPECT_FLOAT_EQ(p->springTime, 2.5f);  // restarted, not added
    // The count of pictures starts over as well, so the new flight begins with the first picture.
    EXPECT_EQ(p->trailIndex, 0u);
}

TEST_F(PlayerItemsTest, ALaterFlightShowsTheFinishedTrailsAgainAsNewOnes) {
    PlayerNode* p = player(CHARACTER_ONI);
    // Makes one flight, collects its trail pictures and waits until they have faded. It hands them
    // back retained, and the caller has to release them.
    auto fly = [&] {
        p->pickUpItem(ITEM_SPRING);
        std::vector<EffectNode*> made;
        for (int i = 0; i < 9; ++i) {
            // Nine steps stay under the one second a picture lives, so none disappears meanwhile:
            // a larger count means a new picture, and it is the last child.
            const std::size_t before = trails().size();
            p->updateNode(0.1f);
            if (trails().size() > before) made.push_back(trails().back());
        }
        for (EffectNode* t : made) t->retain();            // held here, so no later node can take their place
        for (int i = 0; i < 20; ++i) p->updateNode(0.1f);  // every trail fades and goes
        EXPECT_TRUE(trails().empty());
        return made;
    };
    const std::vector<EffectNode*> first = fly();
    // Sets a known height for the new picture, since the earlier flight and fall left the player
    // somewhere else.
    p->setPosition(100, 400);
    p->pickUpItem(ITEM_SPRING);
    p->updateNode(0.1f);
    ASSERT_EQ(trails().size(), 1u);
    EffectNode* again = trails()[0];
    // Comparing addresses shows reuse. This is only sound because the first pictures are still
    // held; a freed address could be given to a new node.
    EXPECT_NE(std::find(first.begin(), first.end(), again), first.end()) << "a finished trail, shown again";
    EXPECT_EQ(picture(again), "test/effect/img_ingame_oni_spring_1.png");
    // The age has to be reset on reuse. With its old age of more than a second the picture would
    // expire at its first update.
    EXPECT_FLOAT_EQ(again->lifeTime, 0.1f);  // one step old, like a new one
    EXPECT_FALSE(again->isExpired);
    EXPECT_FLOAT_EQ(again->getPositionY(), 400.f + 10.f - 600.f * 0.1f);
    // The fade starts over too: 0.9 * 255 is 229.5, cut to 229.
    EXPECT_EQ(again->sprite->getOpacity(), static_cast<uint8_t>((1.f - 0.1f) * 255.f));
    // Balances the retain made in the flight helper.
    for (EffectNode* t : first) t->release();
}

TEST_F(PlayerItemsTest, OnisTrailAlternatesBetweenItsTwoPictures) {
    PlayerNode* p = player(CHARACTER_ONI);
    p->pickUpItem(ITEM_SPRING);
    std::vector<std::string> shown;
    // Nine steps give pictures at steps 1, 3, 5, 7 and 9. With two pictures to choose from, the
    // third one has to wrap back to the first.
    for (int i = 0; i < 9; ++i) {
        const std::size_t before = trails().size();
        p->updateNode(0.1f);
        if (trails().size() > before) shown.push_back(picture(trails().back()));
    }
    const std::string a = "test/effect/img_ingame_oni_spring_1.png",
                      b = "test/effect/img_ingame_oni_spring_2.png";
    EXPECT_EQ(shown, (std::vector<std::string>{a, b, a, b, a}));
}

TEST_F(PlayerItemsTest, ShieldAuraLoopsShrinksOverItsLastTwoSecondsAndGoes) {
    PlayerNode* p = player(CHARACTER_CAPA);
    audio().clearCalls();
    p->pickUpItem(ITEM_SHIELD);
    EXPECT_EQ(effects(), std::vector<std::string>{"sound/item_shield.wav"});
    EXPECT_FLOAT_EQ(p->shieldTime, 7.0f);
    // The aura is a child of the player, so it moves along with it, and it is found by its tag.
    auto* aura = dynamic_cast<ObjectNode*>(p->getChildByTag(PlayerNode::kShieldTag));
    ASSERT_NE(aura, nullptr);
    EXPECT_EQ(aura->getLocalZOrder(), 779);
    EXPECT_EQ(aura->getPosition(), engine::Vec2(25, 45));
    stAnimationMotionEntry* idle = aura->animationInfo->find("idle");
    ASSERT_NE(idle, nullptr);
    ASSERT_EQ(idle->frames.size(), 6u);
    EXPECT_EQ(idle->frames[5]->pictureName, "test/effect/img_ingame_capa_shild_6.png");
    EXPECT_FLOAT_EQ(idle->frames[5]->endTime, 0.6f);

    const float dt = 0.25f;
    // Steps of 0.25 s count down without rounding, so the shield stands at exactly 2 s, the last
    // moment at full size.
    for (int i = 0; i < 20; ++i) p->updateNode(dt);  // 5 s: 2 s left
    EXPECT_FLOAT_EQ(p->shieldTime, 2.0f);
    EXPECT_FLOAT_EQ(aura->getScale(), 1.0f);
    EXPECT_TRUE(aura->isPlaying);  // still looping after 5 s
    p->updateNode(dt);
    // From here the scale is half the time left: 1.75 s gives 0.875, and six steps later 0.25 s
    // gives 0.125.
    EXPECT_FLOAT_EQ(aura->getScale(), 1.75f * 0.5f);
    for (int i = 0; i < 6; ++i) p->updateNode(dt);
    EXPECT_FLOAT_EQ(aura->getScale(), 0.25f * 0.5f);
    p->updateNode(dt);
    // The 28th step completes the 7 s. The timer stops at exactly 0 and the aura is removed in the
    // same update.
    EXPECT_EQ(p->shieldTime, 0.f);
    EXPECT_EQ(p->getChildByTag(PlayerNode::kShieldTag), nullptr);
}

TEST_F(PlayerItemsTest, ShieldPickedUpAgainRestartsAtFullSizeWithOneAura) {
    userData()->setShieldStep(1);
    PlayerNode* p = player(CHARACTER_WING);
    p->pickUpItem(ITEM_SHIELD);
    // One upgrade step adds 0.5 s to the basic 7.0 s.
    EXPECT_FLOAT_EQ(p->shieldTime, 7.5f);
    // 26 steps take 6.5 s.
    for (int i = 0; i < 26; ++i) p->updateNode(0.25f);  // 1 s left, shrunk to half
    EXPECT_FLOAT_EQ(p->getChildByTag(PlayerNode::kShieldTag)->getScale(), 0.5f);
    p->pickUpItem(ITEM_SHIELD);
    EXPECT_FLOAT_EQ(p->shieldTime, 7.5f);
    // Counts the children, since a lookup by tag would return one aura and not show a second.
    int auras = 0;
    for (engine::Node* c : p->getChildren()) auras += c->getTag() == PlayerNode::kShieldTag;
    EXPECT_EQ(auras, 1);
    // Full size is back at the pickup itself, before any update. The update below must not shrink
    // it again, as 7.25 s is far above the last two seconds.
    EXPECT_FLOAT_EQ(p->getChildByTag(PlayerNode::kShieldTag)->getScale(), 1.0f);
    p->updateNode(0.25f);
    EXPECT_FLOAT_EQ(p->getChildByTag(PlayerNode::kShieldTag)->getScale(), 1.0f);
}

TEST_F(PlayerItemsTest, MagnetAuraAndAMissingAuraIsSkipped) {
    userData()->setMagnetStep(5);
    PlayerNode* p = player();
    audio().clearCalls();
    p->pickUpItem(ITEM_MAGNET);
    EXPECT_EQ(effects(), std::vector<std::string>{"sound/item_magnet.wav"});
    EXPECT_FLOAT_EQ(p->magnetTime, 12.5f);
    auto* aura = dynamic_cast<ObjectNode*>(p->getChildByTag(PlayerNode::kMagnetTag));
    ASSERT_NE(aura, nullptr);
    EXPECT_EQ(aura->getLocalZOrder(), 780);
    EXPECT_EQ(aura->getPosition(), engine::Vec2(25, 45));
    stAnimationMotionEntry* idle = aura->animationInfo->find("idle");
    ASSERT_EQ(idle->frames.size(), 11u);
    EXPECT_EQ(idle->frames[10]->pictureName, "test/effect/img_ingame_magnet_11.png");
    // The eleven frames last 0.1 s each, so the last runs from 1.0 to 1.1 s.
    EXPECT_FLOAT_EQ(idle->frames[10]->startTime, 1.0f);
    EXPECT_FLOAT_EQ(idle->frames[10]->endTime, 1.1f);

    // The aura goes while its timer is still running. The remaining updates, 15 s against 12.5 s,
    // pass through the shrinking phase and the final removal, and both have to cope with finding
    // no aura.
    p->removeChild(aura, true);  // removed elsewhere
    for (int i = 0; i < 60; ++i) p->updateNode(0.25f);
    EXPECT_EQ(p->magnetTime, 0.f);
}

TEST_F(PlayerItemsTest, FeverLettersLightTheHudAndAllFourMakeFeverReady) {
    PlayerNode* p = player();
    audio().clearCalls();
    // The second E is a repeat. It sends its event and sounds again, but adds nothing to the set,
    // so three different letters are held after four pickups.
    const int order[] = {ITEM_LETTER_V, ITEM_LETTER_E, ITEM_LETTER_E, ITEM_LETTER_L};
    for (int type : order) {
        p->pickUpItem(type);
        EXPECT_FALSE(p->feverReady);
    }
    // Each payload is the letter's index, in the order of the pickups.
    EXPECT_EQ(recorder->payloads, (std::vector<int>{0, 1, 1, 2}));
    EXPECT_EQ(timesPlayed("sound/item_spring.wav"), 4);
    EXPECT_TRUE(gameData()->feverLetters[0] && gameData()->feverLetters[1] && gameData()->feverLetters[2]);
    EXPECT_FALSE(gameData()->feverLetters[3]);
    // The missing fourth letter completes the set.
    p->pickUpItem(ITEM_LETTER_T);
    EXPECT_TRUE(p->feverReady);
    EXPECT_EQ(recorder->payloads.back(), 3);
}

TEST_F(PlayerItemsTest, DuringFeverCoinsInOneFrameSoundOnce) {
    PlayerNode* p = player();
    p->updateNode(0.1f);  // the starting cooldown runs out
    audio().clearCalls();
    p->pickUpItem(ITEM_COIN);
    p->pickUpItem(ITEM_COIN);
    EXPECT_EQ(timesPlayed("sound/coin_01.wav"), 2);  // outside fever every coin sounds

    // From here a coin sounds only when 0.1 s have passed since the last coin sound.
    p->actionFerver();
    audio().clearCalls();
    p->pickUpItem(ITEM_COIN);
    p->pickUpItem(ITEM_COIN);
    EXPECT_EQ(timesPlayed("sound/coin_01.wav"), 1);  // two coins in one frame: one sound
    // Half of the wait has passed, so this coin is silent. After the next 0.05 s it is over, and
    // of the two coins then picked up only the first sounds.
    p->updateNode(0.05f);
    p->pickUpItem(ITEM_COIN);
    EXPECT_EQ(timesPlayed("sound/coin_01.wav"), 1);  // at most ten a second
    p->updateNode(0.05f);
    p->pickUpItem(ITEM_COIN);
    p->pickUpItem(ITEM_COIN);
    EXPECT_EQ(timesPlayed("sound/coin_01.wav"), 2);
}

TEST_F(PlayerItemsTest, NoItemDoesNothing) {
    PlayerNode* p = player();
    audio().clearCalls();
    // No item, and values on either side of the known ones: no sound, no event and no timer may
    // come from them.
    for (int type : {static_cast<int>(ITEM_NONE), 9, -1}) p->pickUpItem(type);
    EXPECT_TRUE(effects().empty());
    EXPECT_TRUE(recorder->payloads.empty());
    EXPECT_EQ(p->springTime + p->shieldTime + p->magnetTime + p->feverTime, 0.f);
}

}  // namespace
}  // namespace actors
