// ItemNode and EffectNode: pictures by type, the shared coin set, the sparkle, the fading trail.
#include "ActorFixture.h"
#include "engine/scene/Sprite.h"
#include "game/EffectNode.h"
#include "game/ItemNode.h"

namespace actors {
namespace {

// Adds an item builder to the shared fixture; the effect test uses the fixture's make() directly,
// because an effect takes a texture name and not an item type.
class ItemTest : public ActorTest {
protected:
    // The type is set after the item is sized, placed and in the world. The default point lies far
    // above the height of -200 at which items expire, so a test that ignores position cannot lose
    // its item.
    ItemNode* item(int type, engine::Vec2 at = {100, 300}) {
        ItemNode* i = make<ItemNode>({13, 13}, at);
        i->setItemType(type);
        return i;
    }
};

// Compares pointers: coins must refer to the very set held by the application data, and
// ownsAnimationInfo records whether the item has a set of its own.
TEST_F(ItemTest, CoinsShareTheApplicationSetAndOtherItemsOwnTheirs) {
    ItemNode* coin = item(ITEM_COIN);
    ItemNode* shield = item(ITEM_SHIELD);
    EXPECT_EQ(coin->animationInfo, appData()->coinAnimation);
    EXPECT_FALSE(coin->ownsAnimationInfo);
    EXPECT_NE(shield->animationInfo, appData()->coinAnimation);
    EXPECT_TRUE(shield->ownsAnimationInfo);

    // A destroyed coin leaves the shared set for the other coins.
    coin->actionDestory();
    // Removal drops the world's reference and clearing the pool drops the last one, so the coin is
    // really destroyed before the shared set is looked at again.
    coin->removeFromParent();
    engine::AutoreleasePool::getInstance()->clear();
    ItemNode* another = item(ITEM_COIN);
    another->updateNode(0.1f);
    ASSERT_NE(appData()->coinAnimation->find("idle"), nullptr);
    EXPECT_EQ(another->currentEntry, appData()->coinAnimation->find("idle"));
}

TEST_F(ItemTest, EachTypeWaitsWithItsPictureAndSparklesWithTheCoinsFrames) {
    for (int type = ITEM_SPRING; type <= ITEM_LETTER_T; ++type) {
        ItemNode* i = item(type);
        stAnimationMotionEntry* idle = i->animationInfo->find("idle");
        ASSERT_NE(idle, nullptr) << type;
        ASSERT_EQ(idle->frames.size(), 1u);
        EXPECT_EQ(idle->frames[0]->pictureName, itemWaitingPicture(type));
        // A waiting picture is one still frame with an end time of 0, unlike the sparkle, whose
        // three frames end at 0.45 s.
        EXPECT_EQ(idle->frames[0]->endTime, 0.f);
        stAnimationMotionEntry* sparkle = i->animationInfo->find("destory");
        ASSERT_NE(sparkle, nullptr);
        ASSERT_EQ(sparkle->frames.size(), 3u);
        EXPECT_EQ(sparkle->frames[2]->pictureName, "test/item/img_ingame_coin_3.png");
        EXPECT_FLOAT_EQ(sparkle->frames[2]->endTime, 0.45f);
        // No count of remaining plays and no limit: the waiting motion goes on until collecting
        // the item sets the count to 1.
        EXPECT_EQ(i->remainingPlays, -1);
        EXPECT_EQ(i->playLimit, 0);
        EXPECT_TRUE(i->isPlaying);
        EXPECT_EQ(i->itemType, type);
    }
    // An item without a type still gets the sparkle, but with no "idle" motion there is nothing to
    // start, so it is not playing.
    ItemNode* none = item(ITEM_NONE);
    EXPECT_EQ(none->animationInfo->find("idle"), nullptr);
    EXPECT_NE(none->animationInfo->find("destory"), nullptr);
    EXPECT_FALSE(none->isPlaying);
}

TEST_F(ItemTest, CollectedItemSparklesOnceWhileDroppingThenExpires) {
    ItemNode* i = item(ITEM_MAGNET, {100, 500});
    i->actionDestory();
    i->actionDestory();  // twice in one frame: still one sparkle
    EXPECT_TRUE(i->isCollected);
    EXPECT_EQ(i->remainingPlays, 1);
    const float dt = 0.1f;
    // Four steps reach 0.4 s, still inside the sparkle, and the fifth reaches 0.5 s. The cap of
    // 100 keeps an item that fails to expire from hanging the test.
    int frames = 0;
    while (!i->isExpired && frames < 100) i->updateNode(dt), ++frames;
    // The sparkle lasts 0.45 s; the step that passes its end stops it and expires the item.
    EXPECT_EQ(frames, 5);
    // The drop runs at 680 px/s in all five steps, the last included: 500 - 340 = 160. That is far
    // above -200, so the end of the sparkle expired the item, not its height.
    EXPECT_NEAR(i->getPositionY(), 500.f - 680.f * dt * frames, 1e-2f);
}

TEST_F(ItemTest, UncollectedItemExpiresBelowTheScreen) {
    // One pixel above the limit, then one below it. The unchanged height after the first update
    // also shows that an uncollected item does not drop by itself.
    ItemNode* i = item(ITEM_COIN, {100, -199});
    i->updateNode(0.016f);
    EXPECT_FALSE(i->isExpired);
    EXPECT_EQ(i->getPositionY(), -199.f);
    i->setPosition(100, -201);
    i->updateNode(0.016f);
    EXPECT_TRUE(i->isExpired);
    EXPECT_FALSE(i->isCollected);
}

TEST_F(ItemTest, EffectFadesAndShrinksOverOneSecondThenExpires) {
    auto* e = make<EffectNode>({0, 0}, {100, 700});
    e->setTextureName("test/effect/img_ingame_velt_spring_1.png");
    EXPECT_EQ(e->animationInfo->find("idle")->frames[0]->pictureName,
              "test/effect/img_ingame_velt_spring_1.png");
    // Opacity is (1 - age) * 255 with the fraction cut off, so 0.25 s gives 191.25 and then 191.
    // Scale is 1 - age / 2, so the same step gives 0.875.
    const struct {
        int opacity;
        float scale;
    } expected[] = {{191, 0.875f}, {127, 0.75f}, {63, 0.625f}, {0, 0.5f}};
    for (int step = 0; step < 4; ++step) {
        e->updateNode(0.25f);
        EXPECT_EQ(e->sprite->getOpacity(), expected[step].opacity) << "step " << step;
        EXPECT_FLOAT_EQ(e->sprite->getScale(), expected[step].scale) << "step " << step;
        // The fourth step brings the age to exactly 1 s, which is not yet expired; the effect has
        // to pass one second. Steps of 0.25 add up without rounding, so this boundary is exact.
        EXPECT_FALSE(e->isExpired) << "step " << step;
        // 150 px in each quarter second is a fall of 600 px/s.
        EXPECT_FLOAT_EQ(e->getPositionY(), 700.f - 150.f * (step + 1));
    }
    e->updateNode(0.25f);
    EXPECT_TRUE(e->isExpired);
    // At 1.25 s the fade formula would be negative; opacity has to stay at 0 and not wrap round to
    // a visible value.
    EXPECT_EQ(e->sprite->getOpacity(), 0);
    EXPECT_TRUE(e->isPlaying);  // the one-picture motion loops
}

}  // namespace
}  // namespace actors
