// ObjectNode and the shared enumeration tables: flags, lifetime, the position hook.
#include "ActorFixture.h"
#include "engine/scene/Sprite.h"
#include "game/ObjectNode.h"

namespace actors {
namespace {

using ObjectNodeTest = ActorTest;

// Creates the node without make(), which would already have called node() and hidden the empty
// state. Afterwards one flag is taken away alone, then the rest are cleared together.
TEST_F(ObjectNodeTest, FlagsAreEmptyUntilNodeRunsThenHoldBoth) {
    auto* n = new ObjectNode();
    n->autorelease();
    EXPECT_EQ(n->collisionFlags, 0u);
    EXPECT_TRUE(n->node());
    EXPECT_EQ(n->collisionFlags, COLLISION_FLAG_1 | COLLISION_FLAG_2);
    n->offCollsionFlag(COLLISION_FLAG_2);
    EXPECT_EQ(n->collisionFlags, COLLISION_FLAG_1);
    n->resetCollsionFlag();
    EXPECT_EQ(n->collisionFlags, 0u);
    EXPECT_FALSE(n->isExpired);
    EXPECT_EQ(n->previousPosition, engine::Vec2(0, 0));
}

TEST_F(ObjectNodeTest, UpdateNodeAccumulatesLifeTime) {
    auto* n = make<ObjectNode>({10, 10}, {0, 0});
    // Five steps of 0.016 s add up to 0.08 s.
    for (int i = 0; i < 5; ++i) n->updateNode(0.016f);
    EXPECT_NEAR(n->lifeTime, 0.08f, 1e-6f);
}

// Counts the calls that reach the overridden position setter. The using declaration is needed
// because an override hides the other overloads of the same name.
struct CountingActor : ObjectNode {
    using ObjectNode::setPosition;
    void setPosition(const engine::Vec2& p) override {
        ++calls;
        // Passing the call on keeps the position stored, so the test can check the value as well
        // as the count.
        ObjectNode::setPosition(p);
    }
    int calls = 0;
};

TEST_F(ObjectNodeTest, TwoFloatPositionReachesTheOverride) {
    auto* actor = new CountingActor();
    actor->autorelease();
    // The call goes through the base type, where the two-float form has to end in the virtual
    // setter. If it wrote the position itself, derived actors would miss such moves.
    ObjectNode* base = actor;
    base->setPosition(3.f, 4.f);
    EXPECT_EQ(actor->calls, 1);
    EXPECT_EQ(actor->getPosition(), engine::Vec2(3, 4));
}

TEST_F(ObjectNodeTest, ContentSizeCentresTheSprite) {
    auto* n = make<ObjectNode>({50, 90}, {0, 0});
    // The sprite sits at half the content size, while the anchor at (0, 0) keeps the node's own
    // position at its lower left corner.
    EXPECT_EQ(n->sprite->getPosition(), engine::Vec2(25, 45));
    EXPECT_EQ(n->getAnchorPoint(), engine::Vec2(0, 0));
}

// Needs no fixture, as these lookups work without a running game.
TEST(GameTypes, TablesFollowTheEnumerations) {
    EXPECT_STREQ(characterDisplayName(CHARACTER_VELT), "VELT");
    EXPECT_STREQ(characterDisplayName(CHARACTER_WING), "WING");
    EXPECT_STREQ(characterPictureFolder(CHARACTER_CAPA), "test/char/capa/");
    // Values just outside the enumeration give an empty string, not null, so the result can be
    // used as text without a check.
    EXPECT_STREQ(characterDisplayName(4), "");
    EXPECT_STREQ(characterDisplayName(-1), "");

    EXPECT_STREQ(itemWaitingPicture(ITEM_SHIELD), "test/item/img_item_shild.png");
    EXPECT_STREQ(itemWaitingPicture(ITEM_LETTER_T), "test/item/img_ingame_cath_t_1.png");
    EXPECT_STREQ(itemWaitingPicture(ITEM_COIN), "");
    EXPECT_STREQ(itemWaitingPicture(9), "");
    // These indices are the payloads of the fever item event and the places in feverLetters; -1
    // marks an item that is no letter.
    EXPECT_EQ(feverLetterIndex(ITEM_LETTER_V), 0);
    EXPECT_EQ(feverLetterIndex(ITEM_LETTER_T), 3);
    EXPECT_EQ(feverLetterIndex(ITEM_MAGNET), -1);

    // Indexed by the tile type, so the order here has to match the enumeration.
    const float widths[] = {0, 256, 192, 128, 64, 128, 128};
    for (int t = TILE_NONE; t <= TILE_FLOOR; ++t) EXPECT_EQ(tileWidth(t), widths[t]) << "tile type " << t;
    EXPECT_EQ(tileWidth(7), 0.f);

    EXPECT_EQ(monsterContentSize(MONSTER_BIST), engine::Size(50, 55));
    EXPECT_EQ(monsterContentSize(MONSTER_SLIME), engine::Size(60, 25));
    EXPECT_EQ(monsterContentSize(MONSTER_BALL), engine::Size(50, 50));
}

}  // namespace
}  // namespace actors
