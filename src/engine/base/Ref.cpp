/*
 * Counts the live Ref objects and runs the autorelease pool. autorelease queues an object, and the
 * next clear of the pool drops one reference for each entry, which may delete the object.
 */
#include "engine/base/Ref.h"

#include <algorithm>
#include <atomic>
#include <cassert>

namespace engine {

namespace {
std::atomic<long> g_liveRefs{0};
}

Ref::Ref() {
    ++g_liveRefs;
}

Ref::~Ref() {
    --g_liveRefs;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

long Ref::liveCount() {
    return g_liveRefs.load();
}

AutoreleasePool* AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return &pool;
}

// Takes no reference and allows duplicates: an object queued twice is released twice.
void AutoreleasePool::addObject(Ref* obj) {
    _objects.push_back(obj);
}

// The queue is swapped out first because a release can run destructors that autorelease more
// objects, which would otherwise grow the vector being iterated.
void AutoreleasePool::clear() {
    std::vector<Ref*> draining;
    draining.swap(_objects);
    for (Ref* obj : draining) obj->release();
}

bool AutoreleasePool::contains(const Ref* obj) const {
    return std::find(_objects.begin(), _objects.end(), obj) != _objects.end();
}

}  // namespace engine
