// Ownership of motion frames and motions.
#include "KZEngine/SpriteAnimationInfo.h"

#include "engine/render/TextureCache.h"

stAnimationMotionEntry::~stAnimationMotionEntry() {
    for (stAnimationMotionFrame* frame : frames) delete frame;
}

void stAnimationMotionEntry::addAnimationMotionFrame(stAnimationMotionFrame* frame) {
    if (!frame) return;
    frames.push_back(frame);
    duration = frame->endTime;
    // Its picture file is read now, as the motion is made with its actor, so that showing the
    // frame in the middle of play only finds it.
    if (frame->frameKind == 1) engine::TextureCache::getInstance()->addImage(frame->pictureName);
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
