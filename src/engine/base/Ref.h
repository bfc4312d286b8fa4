// Intrusive reference counting with an autorelease pool drained once per frame.
#pragma once

#include <cassert>
#include <cstddef>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    /// Adds one reference.
    void retain() {
        assert(_referenceCount > 0);
        ++_referenceCount;
    }
    /// Drops one reference; the object is deleted when none remain.
    void release() {
        assert(_referenceCount > 0);
        if (--_referenceCount == 0) delete this;
    }
    /// Hands the creation reference to the current autorelease pool; returns this.
    Ref* autorelease();
    /// Current number of references.
    unsigned getReferenceCount() const { return _referenceCount; }

    /// Number of Ref objects alive in the process (for leak checks in tests).
    static long liveCount();

protected:
    Ref();

private:
    unsigned _referenceCount = 1;
};

/// Objects autoreleased during a frame; the director clears it at the end of each frame.
class AutoreleasePool {
public:
    /// The process-wide pool.
    static AutoreleasePool* getInstance();
    /// Queues one pending release of obj.
    void addObject(Ref* obj);
    /// Releases every queued object once (objects autoreleased meanwhile wait for the next clear).
    void clear();
    /// Whether obj has a pending release.
    bool contains(const Ref* obj) const;
    /// Number of pending releases.
    std::size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
};

/// Retains a new pointer, releases the old one; for owning member pointers.
template <typename T>
void assignRef(T*& slot, T* value) {
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

}  // namespace engine
