// A solid block with four side zones, telling on which side another rectangle overlaps it most.
#pragma once

#include <vector>

#include "game/CDirectRect.h"

class BlockRect : public CRect {
public:
    /// Copies r with its offset folded in and builds the side zones.
    explicit BlockRect(const CRect& r);
    /// Copies the block's world rectangle with fresh zones of its own.
    BlockRect(const BlockRect& b);
    BlockRect& operator=(const BlockRect&) = delete;
    ~BlockRect() override;

    /// Takes r's world corners and rebuilds the zones left, bottom, right, top around them.
    void Create(const CRect& r);
    /// Moves the block and its zones together.
    void UpdatePos(engine::Point p) override;

    /// Whether a and b overlap (shared edges do not); the overlap goes to out's corners.
    static bool GetClippingRect(const CRect& a, const CRect& b, CRect& out);
    /// Orders by decreasing area.
    static bool Compare(const CDirectRect* x, const CDirectRect* y);
    /// The side whose zone other overlaps most (ties keep the zone order), or 0.
    int GetIsCheckCollision(const CRect& other) const;

    const std::vector<CDirectRect*>& getEdgeZones() const { return edgeZones; }

private:
    void deleteZones();

    std::vector<CDirectRect*> edgeZones;
};
