// PlayerNode: motions, flights, gravity, death, revival and item effects.
#include "game/PlayerNode.h"

#include <algorithm>

#include "KZEngine/SoundManager.h"
#include "app/GameEvents.h"
#include "app/KZEvent.h"
#include "app/KZGameEventDispatcher.h"
#include "app/LayerController.h"
#include "app/LayerManager.h"
#include "data/AppData.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "game/EffectNode.h"

namespace {

// One row of picture paths and counts for a character. The picture numbers start at 1, so each
// count is also the last number used.
struct CharacterPictures {
    const char* prefix;       // motion pictures: prefix + "run_1.png" ...
    const char* trailPrefix;  // trail pictures: trailPrefix + n + ".png"
    int trailCount;
    const char* shieldPrefix;  // shield aura: shieldPrefix + n + ".png", 0.1 s each
    int shieldFrames;
};

// Indexed directly by _enCharacterType, so the rows must stay in the order VELT, ONI, CAPA, WING.
constexpr CharacterPictures kPictures[kCharacterCount] = {
    {"test/char/velt/cha_velt_", "test/effect/img_ingame_velt_spring_", 10,
     "test/effect/img_ingame_velt_shild_", 5},
    {"test/char/oni/cha_oni_", "test/effect/img_ingame_oni_spring_", 2, "test/effect/img_ingame_oni_shild_",
     3},
    {"test/char/capa/cha_capa_", "test/effect/img_ingame_capa_spring_", 5,
     "test/effect/img_ingame_capa_shild_", 6},
    {"test/char/wing/cha_wing_", "test/effect/img_ingame_wing_spring_", 8,
     "test/effect/img_ingame_wing_shild_", 4},
};

// A stored character outside the table (a damaged save) uses the first character's pictures.
const CharacterPictures& picturesOf(int type) {
    return kPictures[isValidCharacter(type) ? type : CHARACTER_VELT];
}

// Null when no AppData is current, so callers check the result before use.
GameData* gameData() {
    AppData* data = AppData::current();
    return data ? data->gameData : nullptr;
}

// Upgrade steps from the saved progress; 0 when none is loaded.
struct Steps {
    int spring = 0, shield = 0, magnet = 0, fever = 0;
};

// Read anew at each pickup and fever, so a changed upgrade counts from the next one without
// rebuilding the player.
Steps upgradeSteps() {
    Steps s;
    AppData* data = AppData::current();
    if (data && data->userData) {
        s.spring = data->userData->springStep;
        s.shield = data->userData->shieldStep;
        s.magnet = data->userData->magnetStep;
        s.fever = data->userData->feverStep;
    }
    return s;
}

void playSound(const char* path) {
    SoundManager::getInstance()->playEffect(path);
}

// The payload is the letter's index, 0 to 3, on a pickup, and 4 when a fever ends.
void sendPickupFeverItem(int payload) {
    KZGameEventDispatcher::getInstance()->dispatchEvent(
        new KZEvent(GameEvents::GAME_PICKUP_FEVER_ITEM, KZEvent::intPayload(payload)));
}

// Counts a timer down by dt, clamping it at 0.
void countDown(float& timer, float dt) {
    if (timer > 0.f) {
        timer -= dt;
        if (timer <= 0.f) timer = 0.f;
    }
}

}  // namespace

void PlayerNode::draw(engine::Renderer* renderer, const engine::AffineTransform& transform, uint8_t opacity) {
    ObjectNode::draw(renderer, transform, opacity);
}

// Gives up the player's own references to the spare trails and auras. Trails still on screen are
// held by the parent and are not touched here.
PlayerNode::~PlayerNode() {
    dropSpareTrails();
    for (ObjectNode* aura : {_shieldAura, _magnetAura})
        if (aura) aura->release();
}

// Does nothing, so the player's animation, timers and movement advance only through updateNode.
void PlayerNode::update(float) {}

bool PlayerNode::node() {
    const bool made = ObjectNode::node();
    reserveChildren(3);  // the sprite and the two auras
    return made;
}

// May be called again to change character: the pictures, spare trails, shield aura and motion set
// are all replaced. The trail pictures must be listed before buildSpareTrails, which sizes its
// slots from them.
void PlayerNode::setPlayerType(int type) {
    characterType = type;
    const CharacterPictures& pics = picturesOf(type);

    trailPictures.clear();
    for (int i = 1; i <= pics.trailCount; ++i)
        trailPictures.push_back(pics.trailPrefix + std::to_string(i) + ".png");
    // WING's trail closes its loop on its second picture.
    if (type == CHARACTER_WING) trailPictures.push_back(std::string(pics.trailPrefix) + "2.png");
    buildSpareTrails();

    // An aura still shown keeps its pictures until it goes; the next pickup shows the new one.
    if (_shieldAura) _shieldAura->release();
    _shieldAura = makeAura(makeNumberedMotion(pics.shieldPrefix, 1, pics.shieldFrames, ".png", 0.1f));
    // The magnet's pictures are the same for every character, so its aura is made once and kept.
    if (!_magnetAura)
        _magnetAura = makeAura(makeNumberedMotion("test/effect/img_ingame_magnet_", 1, 11, ".png", 0.1f));

    const std::string p = pics.prefix;
    auto* info = new stSpriteAnimationInfo();
    info->addAnimationMotionEntry("idle", makeMotion({{p + "idle_1.png", 0.f, 0.1f}}));
    info->addAnimationMotionEntry(
        "jump", makeMotion({{p + "idle_1.png", 0.f, 0.1f}, {p + "jump_1.png", 0.1f, 0.2f}}));
    info->addAnimationMotionEntry("secondjump", makeMotion({{p + "jump_2.png", 0.f, 0.1f},
                                                            {p + "jump_3.png", 0.1f, 0.2f},
                                                            {p + "jump_4.png", 0.2f, 0.3f},
                                                            {p + "jump_5.png", 0.3f, 0.4f},
                                                            {p + "jump_6.png", 0.4f, 0.5f},
                                                            {p + "jump_1.png", 0.5f, 0.6f}}));
    info->addAnimationMotionEntry("run", makeNumberedMotion(p + "run_", 1, 4, ".png", 0.1f));
    info->addAnimationMotionEntry("die",
                                  makeMotion({{p + "die_1.png", 0.f, 0.1f}, {p + "die_2.png", 0.1f, 0.2f}}));
    info->addAnimationMotionEntry("fever", makeMotion({{p + "jump_1.png", 0.f, 0.1f}}));
    // Deletes the previous character's motion set and forces a new lookup, so "run" is found in
    // the new set even if it was already the current name.
    adoptAnimationInfo(info);
    setMotionEntry("run", false);
    isPlaying = true;
}

void PlayerNode::playOnce(const char* motion) {
    // Forced, so every bounce replays its motion from the first frame.
    setMotionEntry(motion, true);
    remainingPlays = 1;
    playLimit = 1;
    isPlaying = true;
}

void PlayerNode::actionJump() {
    velocity.y = kJumpSpeed;
    // Every jump gives the second jump back.
    secondJumpUsed = false;
    playOnce("jump");
    // Bounces during a spring flight make no jump sound.
    if (springTime == 0.f) playSound("sound/jump_01.wav");
}

void PlayerNode::actionSecondJump() {
    secondJumpUsed = true;
    velocity.y = kJumpSpeed;
    playOnce("secondjump");
    // A second jump cuts a spring flight short. stepSpring will no longer see the flight end, so
    // the grace time it would have given is granted here, and gravity returns at the next step.
    if (springTime > 0.f) {
        graceTime = kGraceTime;
        springTime = 0.f;
    }
    playSound("sound/jump_02.wav");
}

// Starts the death: a hop upwards, then a fall. isDying stops the sideways movement in updateNode,
// and "die" is the motion name that its fall check looks for.
void PlayerNode::actiondle() {
    isDying = true;
    velocity.y = kDeathHopSpeed;
    playOnce("die");
    // With the spring and fever timers at 0, gravity acts on the hop straight away instead of the
    // player flying on.
    springTime = 0.f;
    shieldTime = 0.f;
    magnetTime = 0.f;
    feverTime = 0.f;
    playSound("sound/death_01.wav");
    playSound("sound/gameover.wav");
    // The auras have to go here, because stepAura returns at once when its timer is 0 and would
    // leave them showing. The player's own references keep them for a later pickup.
    if (engine::Node* aura = getChildByTag(kShieldTag)) removeChild(aura, true);
    if (engine::Node* aura = getChildByTag(kMagnetTag)) removeChild(aura, true);
}

// Gravity is off while feverTime runs, so the flight speed set here holds for the whole fever.
void PlayerNode::actionFerver() {
    velocity.y = kFlightSpeed;
    secondJumpUsed = false;
    playOnce("fever");
    feverTime = GameData::feverStepToValue(upgradeSteps().fever) + 5.0f;
    // Ends any spring flight, so no trail pictures are left during the fever.
    springTime = 0.f;
}

void PlayerNode::actionRevival() {
    // The spring pickup does the lifting: it sets the flight speed, starts the spring time and
    // replaces the "die" motion with "jump".
    pickUpItem(ITEM_SPRING);
    // The player may still be below kDeathY. This flag keeps updateNode from killing them again
    // until they have risen above it.
    isRevived = true;
    isDying = false;
}

// The caller receives the reference from new and must release it. The aura becomes a child of the
// player, so its position is an offset from the player's corner.
ObjectNode* PlayerNode::makeAura(stAnimationMotionEntry* motion) {
    auto* aura = new ObjectNode();
    aura->node();
    auto* info = new stSpriteAnimationInfo();
    info->addAnimationMotionEntry("idle", motion);
    aura->adoptAnimationInfo(info);
    aura->remainingPlays = 0;
    aura->playLimit = -1;
    aura->isPlaying = true;
    aura->setPosition(25.f, 45.f);
    aura->setMotionEntry("idle", false);
    return aura;
}

void PlayerNode::showAura(ObjectNode* aura, int tag) {
    engine::Node* shown = getChildByTag(tag);
    // The tag may still hold the aura of an earlier character, which is swapped for the new one.
    // If the same aura is already showing, it is only restarted.
    if (shown != aura) {
        if (shown) removeChild(shown, true);
        addChild(aura, tag, tag);
    }
    // stepAura shrinks an aura in its last two seconds, and the same node is used again, so its
    // full size must be restored.
    aura->setScale(1.f);
    aura->lifeTime = 0.f;
    aura->setMotionEntry("idle", true);
    aura->updateNode(0.f);  // its first picture now, not the last one it showed before
}

// Timers are set, not added to: a second shield or magnet starts its time afresh. Each lasts its
// upgrade value plus a fixed base of 1 s for the spring, 7 s for the shield and 10 s for the
// magnet.
void PlayerNode::pickUpItem(int type) {
    const Steps steps = upgradeSteps();
    switch (type) {
        case ITEM_COIN:
            if (feverTime > 0.f) {
                // A fever shower of coins sounds at most ten times a second.
                if (coinSoundCooldown <= 0.f) {
                    playSound("sound/coin_01.wav");
                    coinSoundCooldown = kCoinSoundInterval;
                }
            } else {
                playSound("sound/coin_01.wav");
            }
            break;
        case ITEM_SPRING:
            // Gravity stays off while springTime runs, so this speed holds until the flight ends.
            velocity.y = kFlightSpeed;
            springTime = GameData::springStepToValue(steps.spring) + 1.0f;
            secondJumpUsed = false;
            playOnce("jump");
            trailClock = 1.0f;  // the first trail picture comes at the next update
            trailIndex = 0;
            playSound("sound/item_magnet.wav");
            break;
        case ITEM_SHIELD:
            shieldTime = GameData::shieldStepToValue(steps.shield) + 7.0f;
            showAura(_shieldAura, kShieldTag);
            playSound("sound/item_shield.wav");
            break;
        case ITEM_MAGNET:
            magnetTime = GameData::magnetStepToValue(steps.magnet) + 10.0f;
            showAura(_magnetAura, kMagnetTag);
            playSound("sound/item_magnet.wav");
            break;
        case ITEM_LETTER_V:
        case ITEM_LETTER_E:
        case ITEM_LETTER_L:
        case ITEM_LETTER_T: {
            // The four case labels limit this to 0 to 3, so it can index feverLetters below.
            const int letter = feverLetterIndex(type);
            playSound("sound/item_spring.wav");
            sendPickupFeverItem(letter);
            if (GameData* game = gameData()) {
                game->feverLetters[letter] = true;
                bool all = true;
                for (bool got : game->feverLetters) all = all && got;
                // Only notes that all four letters are held; the fever itself begins in
                // actionFerver.
                feverReady = all;
            }
            break;
        }
        default:
            break;
    }
}

// Runs the flight timer and leaves a trail picture behind at each interval. The trails are
// children of the player's parent, so they stay where they were dropped while the player flies on.
void PlayerNode::stepSpring(float dt) {
    if (springTime <= 0.f) return;
    springTime -= dt;
    const float clock = trailClock + dt;
    if (clock >= kTrailInterval) {
        // Time beyond the interval is dropped, so two trails are never closer together than
        // kTrailInterval.
        trailClock = 0.f;
        // The pictures repeat: a character with two shows 0, 1, 0, 1 and so on. The check comes
        // before the index is used, because setPlayerType may have shortened the list.
        if (trailIndex >= trailPictures.size()) trailIndex = 0;
        engine::Node* parent = getParent();
        if (parent && !trailPictures.empty()) {
            EffectNode* trail = trailFor(trailIndex);
            trail->setPosition(getPositionX() + 25.f, getPositionY() + 10.f);
            parent->addChild(trail, kTrailTag, kTrailTag);
            trail->release();  // the parent holds it now
        }
        ++trailIndex;
    } else {
        trailClock = clock;
    }
    if (springTime <= 0.f) {
        // Must be exactly 0: updateNode tests for equality before it applies gravity, so a small
        // negative rest would keep the player flying.
        springTime = 0.f;
        graceTime = kGraceTime;
    }
}

// Counts one aura's time down and steps its animation. The time runs on even when no aura is
// attached, so the effect still ends.
void PlayerNode::stepAura(float& time, int tag, float dt) {
    if (time <= 0.f) return;
    time -= dt;
    auto* aura = dynamic_cast<ObjectNode*>(getChildByTag(tag));
    if (!aura) {
        if (time <= 0.f) time = 0.f;
        return;
    }
    aura->updateNode(dt);
    // Shrinks over the last two seconds: 2.0 s left gives full size, 1.0 s gives half.
    if (time <= 2.0f) aura->setScale(time * 0.5f);
    if (time <= 0.f) {
        time = 0.f;
        removeChild(aura, true);
    }
}

// Takes a spare for the picture or makes a new trail when none is left. Either way the caller gets
// one reference and must release it; index must be below the size of trailPictures.
EffectNode* PlayerNode::trailFor(unsigned index) {
    std::vector<EffectNode*>& spares = _spareTrails[trailSlot(trailPictures[index])];
    if (spares.empty()) return makeTrail(index);
    EffectNode* trail = spares.back();
    spares.pop_back();
    // A spare has already run its course once, so it must be rewound before it is shown again.
    trail->restart();
    return trail;
}

EffectNode* PlayerNode::makeTrail(unsigned index) const {
    auto* trail = new EffectNode();
    trail->node();
    trail->setTextureName(trailPictures[index]);
    return trail;
}

// Gives the first match, so WING's ninth entry, a repeat of its second picture, shares slot 1. An
// unlisted picture gives trailPictures.size(), which retireTrail treats as having no slot.
std::size_t PlayerNode::trailSlot(const std::string& picture) const {
    return static_cast<std::size_t>(std::find(trailPictures.begin(), trailPictures.end(), picture) -
                                    trailPictures.begin());
}

// Puts a finished trail back among the spares. A trail left over from another character matches no
// slot and is simply removed.
void PlayerNode::retireTrail(EffectNode* trail) {
    const std::size_t slot =
        trail->currentEntry ? trailSlot(trail->currentEntry->frames[0]->pictureName) : trailPictures.size();
    if (slot < _spareTrails.size()) {
        // The reference must be taken before removeChild, or the parent's release could destroy
        // the trail just stored.
        trail->retain();
        _spareTrails[slot].push_back(trail);
    }
    trail->getParent()->removeChild(trail, true);
}

void PlayerNode::buildSpareTrails() {
    dropSpareTrails();
    // One slot per entry. WING's last slot stays empty because its trails go to slot 1.
    _spareTrails.resize(trailPictures.size());
    // A trail lasts a second and one is left every 0.2 s: a picture coming round every n entries
    // has at most 5 / n + 1 of its trails shown at once, twice that when a second spring starts
    // the pictures again while the first flight's still show.
    const std::size_t perEntry = (5 / std::max<std::size_t>(trailPictures.size(), 1) + 1) * 2;
    // With ONI's 2 pictures, perEntry is (5 / 2 + 1) * 2 = 6, or 12 trails. With WING's 9 entries
    // it is 2, or 18 trails, four of them in the slot its repeated picture shares.
    for (unsigned i = 0; i < trailPictures.size(); ++i)
        for (std::size_t k = 0; k < perEntry; ++k)
            _spareTrails[trailSlot(trailPictures[i])].push_back(makeTrail(i));
}

// Counts only the trails waiting in the slots; those on screen come back into the count through
// retireTrail.
std::size_t PlayerNode::trailCapacity() const {
    std::size_t kept = 0;
    for (const std::vector<EffectNode*>& spares : _spareTrails) kept += spares.size();
    return kept;
}

// Releases one reference per spare, the one handed over by makeTrail or taken in retireTrail.
void PlayerNode::dropSpareTrails() {
    for (std::vector<EffectNode*>& spares : _spareTrails)
        for (EffectNode* trail : spares) trail->release();
    _spareTrails.clear();
}

void PlayerNode::stepTrailAndAuras(float dt) {
    if (engine::Node* parent = getParent()) {
        // In place, without a list of the trails each frame: a finished trail leaves its slot to
        // the next child. A trail's step adds no child.
        const std::vector<engine::Node*>& children = parent->getChildren();
        for (std::size_t k = 0; k < children.size();) {
            engine::Node* child = children[k];
            auto* trail = child->getTag() == kTrailTag ? dynamic_cast<EffectNode*>(child) : nullptr;
            if (trail) {
                trail->updateNode(dt);
                if (trail->isExpired) retireTrail(trail);
            }
            // Removing a trail moves the next child into position k, so k advances only if the
            // same child is still there. Otherwise that next child would miss its step.
            if (k < children.size() && children[k] == child) ++k;
        }
    }
    stepAura(shieldTime, kShieldTag, dt);
    stepAura(magnetTime, kMagnetTag, dt);
}

void PlayerNode::updateNode(float dt) {
    ObjectNode::updateNode(dt);
    // Taken before the move, so it and the new position span this step.
    previousPosition = getPosition();
    float x = getPositionX();
    float y = getPositionY();
    const float startY = y;

    countDown(coinSoundCooldown, dt);
    countDown(graceTime, dt);
    // Not left to countDown, because the end of a fever also starts the grace time and sends an
    // event, once, on the step that reaches 0.
    if (feverTime > 0.f) {
        feverTime -= dt;
        if (feverTime <= 0.f) {
            feverTime = 0.f;
            graceTime = kGraceTime;
            sendPickupFeverItem(4);  // the HUD redraws all four letters
        }
    }
    // Runs before the gravity line, so gravity is back on the very step in which a flight ends.
    stepSpring(dt);
    if (springTime == 0.f && feverTime == 0.f) velocity.y -= kGravity * dt;
    stepTrailAndAuras(dt);

    if (!isDying) x += velocity.x * dt;
    // While running, the height is left alone: gravity still adds to velocity.y, but it has no
    // effect on y until another motion starts.
    if (motionName != "run") {
        if (y <= kDeathY) {
            // The name test keeps a player already falling from dying again on each step.
            // actiondle sets the hop speed before y is moved below, so the hop begins in this same
            // step.
            if (!isRevived && motionName != "die") actiondle();
        } else {
            isRevived = false;
        }
        y += velocity.y * dt;
    }

    // Uses the height from before this step's move, so the death is counted on the step after the
    // fall passes kFallEndY. Without AppData the count is skipped, but the continue popup is still
    // loaded.
    if (startY <= kFallEndY && motionName == "die") {
        if (AppData* data = AppData::current()) data->addDieCount(1);
        LayerManager::getInstance()->loadPopupLayer(engine::Director::getInstance()->getRunningScene(),
                                                    LayerController::LAYER_CONTINUE_MESSAGE, nullptr);
    }
    // Both coordinates are written once, after all timers and checks, so the trail dropped in
    // stepSpring lies at the position from before the move.
    setPosition(x, y);
}
