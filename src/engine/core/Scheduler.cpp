/*
 * Keeps two lists, per-frame updates sorted by priority and timers in arrival order, and runs both
 * from update(). Callbacks may add, remove or pause entries while a pass walks the lists, so
 * during a pass removal only sets a flag and new entries go to the end. _updateDepth tells whether
 * a pass is running, and purgeRemoved() does the real erasing and re-sorting once the outermost
 * pass is over.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

namespace engine {

void Scheduler::scheduleUpdate(const void* target, int priority, bool paused,
                               const std::function<void(float)>& callback) {
    for (UpdateEntry& e : _updates)
        if (e.target == target && !e.removed) {
            e.removed = true;  // re-scheduling replaces the old entry (and its priority)
            break;
        }
    UpdateEntry entry{target, priority, paused, false, callback};
    // Lower priorities first; equal priorities keep arrival order.
    auto pos = std::upper_bound(_updates.begin(), _updates.end(), priority,
                                [](int p, const UpdateEntry& e) { return p < e.priority; });
    if (_updateDepth > 0) {
        // Inserting would shift the entries being walked: append and let purge re-sort.
        _updates.push_back(entry);
    } else {
        _updates.insert(pos, entry);
    }
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (UpdateEntry& e : _updates)
        if (e.target == target) e.removed = true;
    if (_updateDepth == 0) purgeRemoved();
}

void Scheduler::schedule(const std::function<void(float)>& callback, const void* target, float interval,
                         unsigned repeat, float delay, bool paused, const std::string& key) {
    for (TimerEntry& t : _timers)
        if (t.target == target && t.key == key && !t.removed) {
            t.removed = true;
            break;
        }
    // A negative interval or delay counts as 0.
    _timers.push_back({target, key, callback, std::max(0.f, interval), repeat, std::max(0.f, delay), 0.f, 0,
                       paused, false});
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    for (TimerEntry& t : _timers)
        if (t.target == target && t.key == key) t.removed = true;
    if (_updateDepth == 0) purgeRemoved();
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (UpdateEntry& e : _updates)
        if (e.target == target) e.removed = true;
    for (TimerEntry& t : _timers)
        if (t.target == target) t.removed = true;
    if (_updateDepth == 0) purgeRemoved();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return std::any_of(_timers.begin(), _timers.end(),
                       [&](const TimerEntry& t) { return t.target == target && t.key == key && !t.removed; });
}

void Scheduler::pauseTarget(const void* target) {
    for (UpdateEntry& e : _updates)
        if (e.target == target) e.paused = true;
    for (TimerEntry& t : _timers)
        if (t.target == target) t.paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    for (UpdateEntry& e : _updates)
        if (e.target == target) e.paused = false;
    for (TimerEntry& t : _timers)
        if (t.target == target) t.paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    // The per-frame update, if there is one, answers for the target; timers are asked only when it
    // has none, and an unknown target counts as not paused.
    for (const UpdateEntry& e : _updates)
        if (e.target == target && !e.removed) return e.paused;
    for (const TimerEntry& t : _timers)
        if (t.target == target && !t.removed) return t.paused;
    return false;
}

void Scheduler::update(float dt) {
    ++_updateDepth;
    // Entries added during the pass start next frame; removed ones are skipped at once.
    std::size_t updates = _updates.size();
    for (std::size_t i = 0; i < updates; ++i) {
        if (_updates[i].removed || _updates[i].paused) continue;
        // Copied because the callback may schedule another update, and the growing vector could
        // move the entry together with the function being run.
        std::function<void(float)> callback = _updates[i].callback;
        callback(dt);
    }
    std::size_t timers = _timers.size();
    for (std::size_t i = 0; i < timers; ++i) {
        if (_timers[i].removed || _timers[i].paused) continue;
        // The reference holds only until the callback runs, since scheduling a timer may
        // reallocate _timers; elapsed, runs and removed are therefore settled before the call.
        TimerEntry& t = _timers[i];
        t.elapsed += dt;
        // The first run comes when the delay is over and gets dt, not the interval. Time beyond
        // the delay counts towards the next run: with delay 0.5 and steps of 0.2 it fires on the
        // third step, at 0.6, and the interval starts with 0.1.
        if (t.delay > 0.f) {
            if (t.elapsed < t.delay) continue;
            t.elapsed -= t.delay;
            t.delay = 0.f;
            std::function<void(float)> callback = t.callback;
            ++t.runs;
            // repeat counts the runs after the first: with repeat 2, the third call makes runs 3,
            // and 3 > 2 removes the timer.
            bool finished = t.repeat != REPEAT_FOREVER && t.runs > t.repeat;
            if (finished) t.removed = true;
            callback(dt);
            continue;
        }
        if (t.elapsed < t.interval) continue;
        // A timer fires at most once per pass: with interval 0.1 and 0.25 elapsed, the callback
        // gets 0.1 and 0.15 stays for the next pass. Interval 0 hands over all the elapsed time
        // instead.
        float fired = t.interval > 0.f ? t.interval : t.elapsed;
        t.elapsed = t.interval > 0.f ? t.elapsed - t.interval : 0.f;
        ++t.runs;
        if (t.repeat != REPEAT_FOREVER && t.runs > t.repeat) t.removed = true;
        std::function<void(float)> callback = t.callback;
        callback(fired);
    }
    --_updateDepth;
    if (_updateDepth == 0) purgeRemoved();
}

void Scheduler::purgeRemoved() {
    _updates.erase(
        std::remove_if(_updates.begin(), _updates.end(), [](const UpdateEntry& e) { return e.removed; }),
        _updates.end());
    // Only entries appended during a pass can be out of order; sorting (which allocates) is rare.
    auto byPriority = [](const UpdateEntry& a, const UpdateEntry& b) { return a.priority < b.priority; };
    // The stable sort keeps equal priorities in arrival order, as the insertion in scheduleUpdate
    // does.
    if (!std::is_sorted(_updates.begin(), _updates.end(), byPriority))
        std::stable_sort(_updates.begin(), _updates.end(), byPriority);
    _timers.erase(
        std::remove_if(_timers.begin(), _timers.end(), [](const TimerEntry& t) { return t.removed; }),
        _timers.end());
}

}  // namespace engine
