// ItemNode: item pictures, the sparkle and the drop.
#include "game/ItemNode.h"

#include "data/AppData.h"

namespace {

// The static table is built on the first call and shared by the items that use it. Its last window
// ends at 0.45 s, which sets how long a collected item sparkles.
const std::vector<stMotionFrameRow>& sparkleFrames() {
    static const std::vector<stMotionFrameRow> rows = {
        {"test/item/img_ingame_coin_1.png", 0.f, 0.15f},
        {"test/item/img_ingame_coin_2.png", 0.15f, 0.3f},
        {"test/item/img_ingame_coin_3.png", 0.3f, 0.45f},
    };
    return rows;
}

// Returns null while no AppData is current, which leaves a coin without a motion set. The pointer
// is borrowed and must not be deleted by an item.
stSpriteAnimationInfo* sharedCoinAnimation() {
    AppData* data = AppData::current();
    return data ? data->coinAnimation : nullptr;
}

}  // namespace

void ItemNode::draw(engine::Renderer* renderer, const engine::AffineTransform& transform, uint8_t opacity) {
    ObjectNode::draw(renderer, transform, opacity);
}

bool ItemNode::node() {
    return ObjectNode::node();
}

void ItemNode::setItemType(int type) {
    if (type == ITEM_COIN) {
        // Every coin shows the one set the application data owns.
        if (ownsAnimationInfo) delete animationInfo;
        animationInfo = sharedCoinAnimation();
        // Clearing the ownership flag matters: a later adoptAnimationInfo would otherwise delete
        // the set that the other coins still use.
        ownsAnimationInfo = false;
        // The cached entry may belong to the set just deleted or replaced.
        currentEntry = nullptr;
    } else {
        auto* info = new stSpriteAnimationInfo();
        // Other types, such as ITEM_NONE, get the sparkle but no "idle" entry.
        if (type >= ITEM_SPRING && type <= ITEM_LETTER_T)
            info->addAnimationMotionEntry("idle", makeMotion({{itemWaitingPicture(type), 0.f, 0.f}}));
        info->addAnimationMotionEntry("destory", makeMotion(sparkleFrames()));
        adoptAnimationInfo(info);
    }
    if (type >= ITEM_COIN && type <= ITEM_LETTER_T) {
        remainingPlays = -1;
        playLimit = 0;
        isPlaying = true;
    }
    itemType = type;
    setMotionEntry("idle", false);
}

void ItemNode::actionDestory() {
    if (motionName == "destory") return;
    setMotionEntry("destory", false);
    // A single play is what lets isPlaying fall to false, the signal updateNode waits for before
    // it expires the item.
    remainingPlays = 1;
    playLimit = 1;
    isPlaying = true;
    isCollected = true;
}

void ItemNode::updateNode(float dt) {
    ObjectNode::updateNode(dt);
    if (isCollected) {
        // At 680 px/s over the 0.45 s sparkle, a collected item drops about 306 px before it
        // expires.
        setPosition(getPositionX(), getPositionY() - dropSpeed * dt);
        if (!isPlaying) isExpired = true;
    }
    // This also covers items nobody collected. Only the flag is set here; the item does not remove
    // itself.
    if (getPositionY() < kExpiryY) isExpired = true;
}
