// A node playing one flip-book motion at a time on its child sprite, stepped by its owner.
#pragma once

#include <string>

#include "KZEngine/SpriteAnimationInfo.h"
#include "app/BaseNode.h"

namespace engine {
class Sprite;
}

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
    void stateUpdate(float dt);
    /// Runs after every timing step; nothing here.
    void stateApply() {}

    engine::Sprite* sprite = nullptr;
    stSpriteAnimationInfo* animationInfo = nullptr;
    bool ownsAnimationInfo = true;
    stAnimationMotionEntry* currentEntry = nullptr;
    std::string motionName;
    float elapsedTime = 0.f;
    unsigned frameIndex = 0;
    bool isPlaying = false;
    bool motionChanged = false;
    bool frameDirty = false;
    int remainingPlays = 1;
    int playLimit = -1;

private:
    void applyFrame(const stAnimationMotionFrame& frame);
};
