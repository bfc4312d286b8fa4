// A collectible lying in the world: a coin, a spring, a shield, a magnet or a fever letter.
#pragma once

#include "game/ObjectNode.h"

class ItemNode : public ObjectNode {
public:
    ItemNode() = default;
    ~ItemNode() override = default;

    void draw(engine::Renderer* renderer, const engine::AffineTransform& transform, uint8_t opacity) override;
    bool node() override;
    /// Drops a collected item while its sparkle plays, then expires it; expires it below the screen.
    void updateNode(float dt) override;

    /// Stores the type and gives the item its waiting picture and sparkle (coins share theirs).
    void setItemType(int type);
    /// Retires the item: the sparkle plays once while it drops. A second call does nothing.
    void actionDestory();

    int itemType = ITEM_NONE;
    bool isCollected = false;
    /// Downward speed in px/s while the sparkle plays.
    float dropSpeed = 680.f;

    static constexpr float kExpiryY = -200.f;
};
