// CRect, CDirectRect and BlockRect: folding offsets, overlaps and the side test.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/BlockRect.h"

namespace {

// Checks rectangles that keep their corners apart from a movable offset, and a block that uses
// four zones around it to tell which side another rectangle touches. Corners are given as left,
// bottom, right, top, with top the larger number. The tests build up in that order: folding the
// offset, the place of the zones, the clipping of two rectangles, and then the side test that
// rests on all three.
TEST(CRect, CopyFoldsTheOffsetIntoTheCorners) {
    CRect r(1, 2, 11, 22);
    r.UpdatePos(engine::Point(100, 200));
    const CRect c(r);
    EXPECT_EQ(c.left, 101);
    EXPECT_EQ(c.bottom, 202);
    EXPECT_EQ(c.right, 111);
    EXPECT_EQ(c.top, 222);
    // The copy starts from a zero offset; keeping the old one would count the move twice.
    EXPECT_EQ(c.offset, engine::Point());
    // The area is 10 x 20 and does not depend on the offset.
    EXPECT_EQ(r.GetSize(), 200);
    CDirectRect d(r, BLOCK_TOP);
    EXPECT_EQ(d.left, 101);
    EXPECT_EQ(d.GetDirect(), BLOCK_TOP);
    d.SetDirect(BLOCK_RIGHT);
    EXPECT_EQ(d.GetDirect(), BLOCK_RIGHT);
}

TEST(BlockRect, ZonesSurroundTheBlockInLeftBottomRightTopOrder) {
    CRect r(0, 0, 100, 40);
    r.UpdatePos(engine::Point(10, 20));
    const BlockRect block(r);
    EXPECT_EQ(block.left, 10);
    EXPECT_EQ(block.top, 60);
    const auto& zones = block.getEdgeZones();
    ASSERT_EQ(zones.size(), 4u);
    struct Expected {
        _enBlockDirect side;
        float l, b, r, t;
    };
    // The block covers 10 to 110 across and 20 to 60 up. Its side zones are 50 wide, half its
    // width, so the left one starts at 10 - 50 = -40; the lower and upper ones are 20 high, half
    // its height.
    const Expected expected[] = {{BLOCK_LEFT, -40, 20, 10, 60},
                                 {BLOCK_BOTTOM, 10, 0, 110, 20},
                                 {BLOCK_RIGHT, 110, 20, 160, 60},
                                 {BLOCK_TOP, 10, 60, 110, 80}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(zones[i]->GetDirect(), expected[i].side) << i;
        EXPECT_EQ(zones[i]->left, expected[i].l) << i;
        EXPECT_EQ(zones[i]->bottom, expected[i].b) << i;
        EXPECT_EQ(zones[i]->right, expected[i].r) << i;
        EXPECT_EQ(zones[i]->top, expected[i].t) << i;
    }
}

TEST(BlockRect, ClippingRectExcludesSharedEdgesAndTrimsOneFromTheFarSides) {
    CRect out(0, 0, 0, 0);
    EXPECT_FALSE(BlockRect::GetClippingRect(CRect(0, 0, 10, 10), CRect(10, 0, 20, 10), out));
    EXPECT_FALSE(BlockRect::GetClippingRect(CRect(0, 0, 10, 10), CRect(0, 10, 10, 20), out));
    EXPECT_FALSE(BlockRect::GetClippingRect(CRect(0, 0, 10, 10), CRect(-10, 0, 0, 10), out));
    EXPECT_TRUE(BlockRect::GetClippingRect(CRect(0, 0, 10, 10), CRect(5, 5, 20, 20), out));
    EXPECT_EQ(out.left, 5);
    EXPECT_EQ(out.bottom, 5);
    EXPECT_EQ(out.right, 9);  // a's right - 1
    EXPECT_EQ(out.top, 9);
    EXPECT_TRUE(BlockRect::GetClippingRect(CRect(0, 0, 10, 10), CRect(2, 3, 6, 7), out));
    EXPECT_EQ(out.right, 5);  // b's right - 1, since it lies below a's right - 1
    EXPECT_EQ(out.top, 6);
    CRect moved(0, 0, 4, 4);
    moved.UpdatePos(engine::Point(8, 8));  // world corners are compared
    EXPECT_TRUE(BlockRect::GetClippingRect(CRect(0, 0, 10, 10), moved, out));
    // The moved rectangle covers 8 to 12 both ways, so the overlap starts at 8; its bare corners
    // would have given 0.
    EXPECT_EQ(out.left, 8);
}

struct SideCase {
    // Also used as part of the gtest test name, so it must be unique and made of letters and
    // digits.
    const char* name;
    CRect other;
    // An int because 0 stands for no side at all.
    int expected;
};

// gtest prints the parameter with this when a case fails, in place of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const SideCase& c) {
    return os << c.name;
}

class SideTest : public ::testing::TestWithParam<SideCase> {};

TEST_P(SideTest, ReportsTheMostOverlappedSide) {
    const BlockRect block(CRect(0, 0, 100, 100));
    EXPECT_EQ(block.GetIsCheckCollision(GetParam().other), GetParam().expected);
}

// The zones lie outside the block, so a rectangle wholly inside it gives 0. In the last case the
// left overlap is 4 x 19 = 76 and the lower one 19 x 29 = 551 after the trim of one, so the bottom
// wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, SideTest,
    ::testing::Values(SideCase{"apart", CRect(300, 300, 310, 310), 0},
                      SideCase{"onlySharingAnEdge", CRect(100, 0, 120, 100), 0},
                      SideCase{"insideReachingNoZone", CRect(20, 20, 80, 80), 0},
                      SideCase{"fromTheLeft", CRect(-20, 30, 10, 60), BLOCK_LEFT},
                      SideCase{"fromBelow", CRect(30, -20, 60, 10), BLOCK_BOTTOM},
                      SideCase{"fromTheRight", CRect(90, 30, 130, 60), BLOCK_RIGHT},
                      SideCase{"fromAbove", CRect(30, 90, 60, 130), BLOCK_TOP},
                      // Left and bottom overlaps are both 9 x 19: the zone order decides.
                      SideCase{"equalLeftAndBottom", CRect(-10, -10, 20, 20), BLOCK_LEFT},
                      SideCase{"deeperIntoBottom", CRect(-5, -30, 20, 20), BLOCK_BOTTOM}),
    [](const ::testing::TestParamInfo<SideCase>& info) { return std::string(info.param.name); });

TEST(BlockRect, MovingTheBlockMovesItsZones) {
    BlockRect block(CRect(0, 0, 100, 100));
    block.UpdatePos(engine::Point(1000, 500));
    for (const CDirectRect* zone : block.getEdgeZones()) EXPECT_EQ(zone->offset, engine::Point(1000, 500));
    EXPECT_EQ(block.GetIsCheckCollision(CRect(-20, 30, 10, 60)), 0);
    // The rectangle from the line above, shifted by 1000 and 500 like the block.
    EXPECT_EQ(block.GetIsCheckCollision(CRect(980, 530, 1010, 560)), BLOCK_LEFT);
    CRect other(-20, 30, 10, 60);
    other.UpdatePos(engine::Point(1000, 500));  // the other's offset counts too
    EXPECT_EQ(block.GetIsCheckCollision(other), BLOCK_LEFT);
    const BlockRect copy(block);  // a copy owns zones of its own, in world terms
    // The left zone started at -50, and the copy folds in the offset of 1000.
    EXPECT_EQ(copy.getEdgeZones()[0]->left, 950);
    EXPECT_NE(copy.getEdgeZones()[0], block.getEdgeZones()[0]);
}

TEST(BlockRect, CompareOrdersByDecreasingArea) {
    const CDirectRect big(CRect(0, 0, 10, 10), BLOCK_LEFT), small(CRect(0, 0, 2, 2), BLOCK_TOP);
    EXPECT_TRUE(BlockRect::Compare(&big, &small));
    EXPECT_FALSE(BlockRect::Compare(&small, &big));
    // Equal areas must give false, as std::sort requires of a comparator.
    EXPECT_FALSE(BlockRect::Compare(&big, &big));
}

}  // namespace
