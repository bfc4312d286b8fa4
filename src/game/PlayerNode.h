// The character the player steers: automatic bounces, the mid-air jump, gravity, spring and
// fever flights, death and revival, and what each picked-up item does to it.
#pragma once

#include <string>
#include <vector>

#include "game/ObjectNode.h"

class EffectNode;

class PlayerNode : public ObjectNode {
public:
    PlayerNode() = default;
    ~PlayerNode() override;

    void draw(engine::Renderer* renderer, const engine::AffineTransform& transform, uint8_t opacity) override;
    /// Does nothing: the world drives the player through updateNode.
    void update(float dt) override;
    bool node() override;
    /// The per-frame step: timers, flights, gravity, trail and auras, movement, death.
    void updateNode(float dt) override;

    /// Stores the character, its trail pictures and its motions, and shows "run".
    void setPlayerType(int type);

    /// The automatic bounce on landing (also the first touch that starts the run).
    void actionJump();
    /// The one mid-air jump; it ends a spring flight with grace.
    void actionSecondJump();
    /// Starts dying: a last hop, every item ended, its auras removed.
    void actiondle();
    /// Starts the fever flight.
    void actionFerver();
    /// Comes back after a paid continue with a spring launch.
    void actionRevival();
    /// Applies a picked-up item.
    void pickUpItem(int type);
    /// How many trails the player can show at once from the ones it keeps (its parent's room for
    /// them).
    std::size_t trailCapacity() const;

    bool isDying = false;
    /// x: sideways speed from the tilt; y: vertical speed, up positive (px/s).
    engine::Vec2 velocity;
    bool secondJumpUsed = false;
    float springTime = 0.f;
    float shieldTime = 0.f;
    float magnetTime = 0.f;
    float feverTime = 0.f;
    float graceTime = 0.f;
    bool isRevived = false;
    std::vector<std::string> trailPictures;
    unsigned trailIndex = 0;
    float trailClock = 0.f;
    int characterType = CHARACTER_VELT;
    float coinSoundCooldown = 0.1f;
    bool feverReady = false;

    /// Tags of the trail pictures (siblings), the shield aura and the magnet aura (children).
    static constexpr int kTrailTag = 778;
    static constexpr int kShieldTag = 779;
    static constexpr int kMagnetTag = 780;

    static constexpr float kJumpSpeed = 800.f;
    static constexpr float kFlightSpeed = 1500.f;
    static constexpr float kDeathHopSpeed = 400.f;
    static constexpr float kGravity = 1200.f;
    static constexpr float kGraceTime = 1.5f;
    static constexpr float kTrailInterval = 0.2f;
    static constexpr float kCoinSoundInterval = 0.1f;
    /// Below this height the player dies (unless just revived); below the second the fall ends.
    static constexpr float kDeathY = -60.f;
    static constexpr float kFallEndY = -200.f;

private:
    void playOnce(const char* motion);
    void stepSpring(float dt);
    void stepTrailAndAuras(float dt);
    // Counts an aura's timer down, shrinking it over its last two seconds and removing it at 0.
    void stepAura(float& time, int tag, float dt);
    // A looping aura showing motion, at its place on the player, not yet added.
    static ObjectNode* makeAura(stAnimationMotionEntry* motion);
    // Shows aura under tag from its first frame at full size, in place of any other aura there.
    void showAura(ObjectNode* aura, int tag);
    // A trail showing trailPictures[index]: a spare one shown again, else a new one.
    EffectNode* trailFor(unsigned index);
    EffectNode* makeTrail(unsigned index) const;
    // Where the spares showing trailPictures' picture at index are kept: its first index (WING's
    // loop shows one picture twice); the list's size for a picture not in it.
    std::size_t trailSlot(const std::string& picture) const;
    // Holds a finished trail (still a sibling) to be shown again, and removes it.
    void retireTrail(EffectNode* trail);
    void buildSpareTrails();
    void dropSpareTrails();

    // Spare trails by picture, retained: made with the character, as many of each as a flight can
    // show at once (five a second, each for a second), so a flight makes none.
    std::vector<std::vector<EffectNode*>> _spareTrails;
    // The auras, retained, made with the character and shown again at each pickup.
    ObjectNode* _shieldAura = nullptr;
    ObjectNode* _magnetAura = nullptr;
};
