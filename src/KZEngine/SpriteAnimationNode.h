// A node playing one flip-book motion at a time on its child sprite, stepped by its owner.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "KZEngine/SpriteAnimationInfo.h"
#include "app/BaseNode.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

/// The timing step's fields that owners read and write, together: the step compares the first
/// sixteen bytes (frameIndex to currentEntry, with the one padding byte nothing writes) with what
/// the last full step left, in two comparisons.
struct SpriteAnimationStepFields {
    unsigned frameIndex = 0;
    bool isPlaying = false;
    bool motionChanged = false;
    bool frameDirty = false;
    stAnimationMotionEntry* currentEntry = nullptr;
    float elapsedTime = 0.f;
};

class SpriteAnimationNode : public BaseNode, public SpriteAnimationStepFields {
public:
    SpriteAnimationNode() = default;
    /// Deletes the motion set when the node owns it.
    ~SpriteAnimationNode() override;

    /// A new node with its sprite (node() already called), autoreleased.
    static SpriteAnimationNode* create();

    /// Centres the sprite in the new box, then sets the node's content size.
    void setContentSize(const engine::Size& size) override;
    /// Runs the timing step and the apply hook (for nodes scheduled with the engine).
    void update(float dt) override;
    /// Creates the empty sprite and adds it as the only child.
    bool node() override;
    /// Advances the timeline by dt; owners call it once per frame.
    virtual void updateNode(float dt);

    /// Selects a motion by name for the next step; the same name again only with force.
    void setMotionEntry(const std::string& name, bool force = false);
    /// The timing step: motion lookup, time, pass counting, frame scan, picture assignment.
    void stateUpdate(float dt) {
        // Most steps stay inside the shown frame's window: the scan would stop at it at once and
        // nothing is applied, so only the time moves. The last full step left the window only
        // for a playing motion whose frames start in order (a time below the window then finds
        // no frame either), so the time is checked against its end alone.
        const float t = elapsedTime + dt;
        if (__builtin_expect(settled(), 1) && __builtin_expect(t <= _shownUntil, 1)) {
            elapsedTime = t;
            return;
        }
        stepThroughChange(dt);
    }
    /// Runs after every timing step; nothing here.
    void stateApply() {}

private:
    // While the owner's fields are as the last full step left them (_settled: frame index,
    // flags and entry), a time up to _shownUntil (the shown frame's window end, cut at the pass
    // length) changes nothing, and one inside [_nextFrom, _nextUntil] shows the frame the scan
    // finds next (_nextIndex; after a wrap when that is 0). The windows are NaN, holding no time,
    // when the motion does not play, has a frame to apply or frames out of order. A motion that
    // does not play is left as it is while its time is still _settledTime (NaN past the pass,
    // where a step would wrap or count a pass).
    static constexpr float kNoTime = std::numeric_limits<float>::quiet_NaN();
    struct OwnerState {
        uint64_t frameAndFlags;
        uint64_t entry;
    };
    OwnerState ownerState() const {
        OwnerState s;
        std::memcpy(&s, static_cast<const SpriteAnimationStepFields*>(this), sizeof s);
        return s;
    }
    bool settled() const {
        const OwnerState now = ownerState();
        return (now.frameAndFlags == _settled.frameAndFlags) & (now.entry == _settled.entry);
    }
    OwnerState _settled{};
    float _shownUntil = kNoTime;
    float _nextFrom = kNoTime, _nextUntil = kNoTime;
    unsigned _nextIndex = 0;
    engine::Texture2D* _nextPicture = nullptr;  // the next frame's picture, once found
    float _passLength = 0.f;                    // the last frame's end time
    float _settledTime = kNoTime;
    bool _framesInOrder = true;  // each frame starts no earlier than the one before

public:
    int playLimit = -1;
    engine::Sprite* sprite = nullptr;
    int remainingPlays = 1;

private:
    // One frame of the current motion as the timing step reads it: its window, and its file
    // picture once first shown (retained while the motion plays, so a frame change looks
    // nothing up by path). Without a picture the frame record says what to show.
    struct ResolvedFrame {
        float startTime, endTime;
        engine::Texture2D* picture;
    };
    std::vector<ResolvedFrame> _motion;
    const stAnimationMotionEntry* _motionEntry = nullptr;  // the entry _motion was made from

public:
    stSpriteAnimationInfo* animationInfo = nullptr;
    bool ownsAnimationInfo = true;
    std::string motionName;

private:
    void stepThroughChange(float dt);
    void fullStep(float dt);
    void settle();
    void settleNext(unsigned count);
    void resolveMotion();
    void reserveMotion();
    void forgetMotion();
    void applyFrame(unsigned index);
};
