// CRect: copying with the offset folded in, moving, area.
#include "game/CRect.h"

CRect::CRect(float l, float b, float r, float t) : left(l), bottom(b), right(r), top(t) {}

CRect::CRect(const CRect& r)
    : left(r.worldLeft()), bottom(r.worldBottom()), right(r.worldRight()), top(r.worldTop()) {}

CRect& CRect::operator=(const CRect& r) {
    // The copy constructor folds r's offset into the corners: left 10 with offset x 5 gives left
    // 15.
    const CRect folded(r);
    left = folded.left;
    bottom = folded.bottom;
    right = folded.right;
    top = folded.top;
    // Zeroed because the corners already include it; an offset left standing would be added twice.
    offset = engine::Point();
    return *this;
}

void CRect::UpdatePos(engine::Point p) {
    offset = p;
}

float CRect::GetSize() const {
    return (worldRight() - worldLeft()) * (worldTop() - worldBottom());
}
