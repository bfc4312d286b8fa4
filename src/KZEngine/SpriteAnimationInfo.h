// Flip-book motions: frames naming a picture and its time window, motions, and named motion sets.
#pragma once

#include <map>
#include <string>
#include <vector>

/// One frame of a motion.
struct stAnimationMotionFrame {
    stAnimationMotionFrame() = default;
    stAnimationMotionFrame(int kind, std::string picture, float start, float end)
        : frameKind(kind), pictureName(std::move(picture)), startTime(start), endTime(end) {}

    /// 1: pictureName is a picture file; 2: a sprite-frame cache name; other kinds show nothing.
    int frameKind = 1;
    std::string pictureName;
    /// The window, in seconds from the motion's start, in which the frame is shown.
    float startTime = 0.f;
    float endTime = 0.f;
};

/// One motion: its frames in time order, owned.
struct stAnimationMotionEntry {
    stAnimationMotionEntry() = default;
    ~stAnimationMotionEntry();
    stAnimationMotionEntry(const stAnimationMotionEntry&) = delete;
    stAnimationMotionEntry& operator=(const stAnimationMotionEntry&) = delete;

    /// Appends frame (taking ownership) and reads its picture file; duration becomes its end time.
    void addAnimationMotionFrame(stAnimationMotionFrame* frame);

    std::vector<stAnimationMotionFrame*> frames;
    float duration = 0.f;
};

/// A motion set: motions by name, owned.
struct stSpriteAnimationInfo {
    stSpriteAnimationInfo() = default;
    ~stSpriteAnimationInfo();
    stSpriteAnimationInfo(const stSpriteAnimationInfo&) = delete;
    stSpriteAnimationInfo& operator=(const stSpriteAnimationInfo&) = delete;

    /// Inserts entry under name, taking ownership; a name already present leaves the set as it
    /// is and the entry with the caller (returns false then).
    bool addAnimationMotionEntry(const std::string& name, stAnimationMotionEntry* entry);
    /// The motion with exactly that name, or null.
    stAnimationMotionEntry* find(const std::string& name) const;

    std::map<std::string, stAnimationMotionEntry*> motions;
};
