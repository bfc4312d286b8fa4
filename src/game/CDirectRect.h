// A rectangle tagged with the side of a block it stands for.
#pragma once

#include "game/CRect.h"

/// Sides of a block; 0 means none.
enum _enBlockDirect {
    BLOCK_LEFT = 1,
    BLOCK_TOP = 2,
    BLOCK_RIGHT = 3,
    BLOCK_BOTTOM = 4,
};

class CDirectRect : public CRect {
public:
    /// Copies r with its offset folded in and tags it with d.
    CDirectRect(const CRect& r, _enBlockDirect d);
    ~CDirectRect() override = default;

    _enBlockDirect GetDirect() const { return direct; }
    void SetDirect(_enBlockDirect d) { direct = d; }

private:
    _enBlockDirect direct;
};
