// A node playing one flip-book motion at a time on its child sprite, stepped by its owner.
#pragma once

#include <string>
#include <vector>

#include "KZEngine/SpriteAnimationInfo.h"
#include "app/BaseNode.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

class SpriteAnimationNode : public BaseNode {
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
        // Most steps stay inside the shown frame's window: the scan would stop at it at once
        // and nothing is applied, so only the time moves. The conditions are combined without
        // a branch each: this runs for every animated node every frame.
        const bool unsettled =
            motionChanged | frameDirty | (currentEntry != _settledEntry) | (frameIndex != _settledIndex);
        const float t = elapsedTime + (isPlaying ? dt : 0.f);
        if (!unsettled & (_settledFrom <= t) & (t <= _settledUntil)) {
            elapsedTime = t;
            return;
        }
        stepThroughChange(dt);
    }
    /// Runs after every timing step; nothing here.
    void stateApply() {}

    // The fields every step reads come first, together, and what a frame change reads next.
    float elapsedTime = 0.f;
    unsigned frameIndex = 0;
    bool isPlaying = false;
    bool motionChanged = false;
    bool frameDirty = false;
    stAnimationMotionEntry* currentEntry = nullptr;

private:
    // The state the last full step left: while the entry and frame are the same, a time inside
    // [_settledFrom, _settledUntil] (the shown frame's window, cut at the pass length) changes
    // nothing. An empty window sends every step through the full one.
    const stAnimationMotionEntry* _settledEntry = nullptr;
    unsigned _settledIndex = 0;
    float _settledFrom = 1.f, _settledUntil = 0.f;

    // One frame of the current motion as the timing step reads it: its window, and its file
    // picture once first shown (retained while the motion plays, so a frame change looks
    // nothing up by path). Without a picture the frame record says what to show.
    struct ResolvedFrame {
        float startTime, endTime;
        engine::Texture2D* picture;
    };
    std::vector<ResolvedFrame> _motion;
    float _passLength = 0.f;  // the last frame's end time

public:
    int remainingPlays = 1;
    int playLimit = -1;
    engine::Sprite* sprite = nullptr;
    stSpriteAnimationInfo* animationInfo = nullptr;
    bool ownsAnimationInfo = true;
    std::string motionName;

private:
    void stepThroughChange(float dt);
    void settle();
    void resolveMotion();
    void reserveMotion();
    void forgetMotion();
    void applyFrame(unsigned index);

    const stAnimationMotionEntry* _motionEntry = nullptr;  // the entry _motion was made from
};
