// BlockRect: side zones, overlap rectangle and the side test.
#include "game/BlockRect.h"

#include <algorithm>

BlockRect::BlockRect(const CRect& r) : CRect(r) {
    Create(r);
}

// Builds new zones by delegation; with shared pointers both destructors would delete the same
// zones.
BlockRect::BlockRect(const BlockRect& b) : BlockRect(static_cast<const CRect&>(b)) {}

BlockRect::~BlockRect() {
    deleteZones();
}

void BlockRect::deleteZones() {
    for (CDirectRect* zone : edgeZones) delete zone;
    edgeZones.clear();
}

void BlockRect::Create(const CRect& r) {
    const float l = r.worldLeft(), b = r.worldBottom(), rt = r.worldRight(), t = r.worldTop();
    left = l;
    bottom = b;
    right = rt;
    top = t;
    // Zones lie outside the block and are half its extent thick. A block from (0,0) to (20,10)
    // gets a left zone with x from -10 to 0 and a top zone with y from 10 to 15.
    const float hw = (rt - l) / 2.f;
    const float hh = (t - b) / 2.f;
    deleteZones();
    edgeZones.push_back(new CDirectRect(CRect(l - hw, b, l, t), BLOCK_LEFT));
    edgeZones.push_back(new CDirectRect(CRect(l, b - hh, rt, b), BLOCK_BOTTOM));
    edgeZones.push_back(new CDirectRect(CRect(rt, b, rt + hw, t), BLOCK_RIGHT));
    edgeZones.push_back(new CDirectRect(CRect(l, t, rt, t + hh), BLOCK_TOP));
}

void BlockRect::UpdatePos(engine::Point p) {
    // The point replaces the former offset and is not added to it.
    offset = p;
    for (CDirectRect* zone : edgeZones) zone->UpdatePos(p);
}

bool BlockRect::GetClippingRect(const CRect& a, const CRect& b, CRect& out) {
    if (a.worldLeft() >= b.worldRight() || a.worldBottom() >= b.worldTop() ||
        a.worldRight() <= b.worldLeft() || a.worldTop() <= b.worldBottom()) {
        return false;
    }
    out.left = std::max(a.worldLeft(), b.worldLeft());
    out.bottom = std::max(a.worldBottom(), b.worldBottom());
    // Right and top end one unit before the edge they are taken from: spans 0 to 10 and 5 to 20
    // give 5 to 9.
    out.right = b.worldRight() < a.worldRight() - 1.f ? b.worldRight() - 1.f : a.worldRight() - 1.f;
    out.top = b.worldTop() < a.worldTop() - 1.f ? b.worldTop() - 1.f : a.worldTop() - 1.f;
    return true;
}

bool BlockRect::Compare(const CDirectRect* x, const CDirectRect* y) {
    // Strictly greater, as sorting requires: equal sizes must compare false both ways.
    return x->GetSize() > y->GetSize();
}

int BlockRect::GetIsCheckCollision(const CRect& other) const {
    CRect overlap;
    // The zones reach beyond the block, so without this test a rectangle merely near it would
    // report a side.
    if (!GetClippingRect(*this, other, overlap)) return 0;
    std::vector<CDirectRect> touched;
    touched.reserve(edgeZones.size());
    for (const CDirectRect* zone : edgeZones) {
        CRect clip;
        if (GetClippingRect(other, *zone, clip)) touched.emplace_back(clip, zone->GetDirect());
    }
    // A rectangle wholly inside the block reaches no zone and has no side.
    if (touched.empty()) return 0;
    std::stable_sort(touched.begin(), touched.end(),
                     [](const CDirectRect& x, const CDirectRect& y) { return Compare(&x, &y); });
    // For a block from (0,0) to (20,10) and other from (15,8) to (25,14), the right clip is 4x1
    // and the top clip 4x3, so the answer is BLOCK_TOP.
    return touched.front().GetDirect();
}
