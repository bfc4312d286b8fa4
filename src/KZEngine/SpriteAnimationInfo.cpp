// Ownership of motion frames and motions.
#include "KZEngine/SpriteAnimationInfo.h"

#include <algorithm>

stAnimationMotionEntry::~stAnimationMotionEntry() {
    for (stAnimationMotionFrame* frame : frames) delete frame;
}

void stAnimationMotionEntry::addAnimationMotionFrame(stAnimationMotionFrame* frame) {
    if (!frame) return;
    frames.push_back(frame);
    duration = frame->endTime;
}

stSpriteAnimationInfo::~stSpriteAnimationInfo() {
    for (auto& motion : motions) delete motion.second;
}

bool stSpriteAnimationInfo::addAnimationMotionEntry(const std::string& name, stAnimationMotionEntry* entry) {
    if (!entry) return false;
    return motions.emplace(name, entry).second;
}

stAnimationMotionEntry* stSpriteAnimationInfo::find(const std::string& name) const {
    auto found = motions.find(name);
    return found == motions.end() ? nullptr : found->second;
}

std::size_t stSpriteAnimationInfo::longestMotion() const {
    std::size_t longest = 0;
    for (const auto& motion : motions) longest = std::max(longest, motion.second->frames.size());
    return longest;
}
