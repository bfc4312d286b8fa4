// Per-frame updates by priority and timed callbacks with interval, repeat and delay.
#pragma once

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Scheduler : public Ref {
public:
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX - 1;
    static constexpr int PRIORITY_SYSTEM = INT_MIN;

    Scheduler() = default;
    /// Runs every update (lower priority first, ties in arrival order), then every timed callback.
    void update(float dt);
    /// Calls callback(dt) every frame for target with priority (one update per target).
    void scheduleUpdate(const void* target, int priority, bool paused,
                        const std::function<void(float)>& callback);
    /// Stops target's per-frame update.
    void unscheduleUpdate(const void* target);
    /// Calls callback every interval seconds (0: every frame), repeat + 1 times
    /// (REPEAT_FOREVER: until unscheduled), after an initial delay. Replaces a callback of the
    /// same target and key.
    void schedule(const std::function<void(float)>& callback, const void* target, float interval,
                  unsigned repeat, float delay, bool paused, const std::string& key);
    /// Stops target's callback with that key.
    void unschedule(const std::string& key, const void* target);
    /// Stops every update and callback of target.
    void unscheduleAllForTarget(const void* target);
    /// Whether target has a callback with that key.
    bool isScheduled(const std::string& key, const void* target) const;
    /// Holds target's update and callbacks.
    void pauseTarget(const void* target);
    /// Lets target's update and callbacks run again.
    void resumeTarget(const void* target);
    /// Whether target is held.
    bool isTargetPaused(const void* target) const;

private:
    struct UpdateEntry {
        const void* target;
        int priority;
        bool paused;
        bool removed;
        std::function<void(float)> callback;
    };
    struct TimerEntry {
        const void* target;
        std::string key;
        std::function<void(float)> callback;
        float interval;
        unsigned repeat;
        float delay;
        float elapsed;
        unsigned runs;
        bool paused;
        bool removed;
    };
    void purgeRemoved();

    std::vector<UpdateEntry> _updates;
    std::vector<TimerEntry> _timers;
    int _updateDepth = 0;
};

}  // namespace engine
