// Director and scheduler: scene replacement, fixed steps with bounded catch-up, pause, end,
// update priorities and timed callbacks.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/scene/Scene.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {
// A scene that writes its entering and leaving to a log shared with the test. The log is borrowed,
// so it must outlive the probe, and it has to be set before the scene is entered because both
// hooks write through it.
struct Probe : Scene {
    static Probe* make(std::vector<std::string>* log, std::string name) {
        auto* s = new Probe();
        s->init();
        s->log = log;
        s->name = std::move(name);
        // The caller gets no reference of its own: the probe lives on because the director it is
        // handed to keeps it.
        s->autorelease();
        return s;
    }
    void onEnter() override {
        Scene::onEnter();
        log->push_back(name + " enter");
    }
    void onExit() override {
        // Logged before the base class leaves, the mirror of onEnter, which logs after the base
        // class has entered.
        log->push_back(name + " exit");
        Scene::onExit();
    }
    std::vector<std::string>* log = nullptr;
    std::string name;
};
}  // namespace

// Both runWithScene and replaceScene only note the next scene; the following step makes the
// switch, and the old scene exits before the new one enters.
TEST(Director, ReplacingTheSceneTakesEffectAtTheNextStep) {
    std::vector<std::string> log;  // outlives the harness: the scene's exit at teardown writes to it
    harness::Harness h;
    Director* d = Director::getInstance();
    d->runWithScene(Probe::make(&log, "first"));
    EXPECT_EQ(d->getRunningScene(), nullptr);
    h.runFrames(1);
    d->replaceScene(Probe::make(&log, "second"));
    EXPECT_EQ(log, (std::vector<std::string>{"first enter"}));
    h.runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first enter", "first exit", "second enter"}));
}

TEST(Director, MainLoopMakesUpAtMostFourMissedStepsAndDrawsOnce) {
    harness::Harness h;
    Director* d = Director::getInstance();
    unsigned before = d->getTotalFrames();
    int draws = h.renderer().frames();
    // The extra microsecond keeps rounding from turning three due steps into two. Three steps are
    // run, but the picture is drawn once.
    d->mainLoop(1.0 / 60.0 * 3 + 1e-6);
    EXPECT_EQ(d->getTotalFrames() - before, 3u);
    EXPECT_EQ(h.renderer().frames() - draws, 1);
    // A second holds 60 steps, of which four are run: 3 + 4 = 7 in total.
    d->mainLoop(1.0);  // a long stall
    EXPECT_EQ(d->getTotalFrames() - before, 7u);
    // This also shows that the rest of the stall was dropped: a kept backlog would run more steps
    // here.
    d->mainLoop(0.001);  // less than a step: nothing to do
    EXPECT_EQ(d->getTotalFrames() - before, 7u);
    // With the animation stopped, even a full second of elapsed time yields no step.
    d->stopAnimation();
    d->mainLoop(1.0);
    EXPECT_EQ(d->getTotalFrames() - before, 7u);
}

TEST(Director, PauseStopsUpdatesAndEndExitsTheScene) {
    std::vector<std::string> log;  // outlives the harness: the scene's exit at teardown writes to it
    harness::Harness h;
    Director* d = Director::getInstance();
    d->runWithScene(Probe::make(&log, "s"));
    int updates = 0;
    // The address of the counter serves as the target's key, which the unscheduling below must
    // repeat.
    d->getScheduler()->scheduleUpdate(&updates, 0, false, [&](float) { ++updates; });
    h.runFrames(2);
    d->pause();
    h.runFrames(2);
    EXPECT_EQ(updates, 2);
    d->resume();
    h.runFrames(1);
    EXPECT_EQ(updates, 3);
    // The scene's exit is checked after one more frame, in which the director carries out the end.
    d->end();
    h.runFrames(1);
    EXPECT_TRUE(d->isEnded());
    EXPECT_EQ(log.back(), "s exit");
    // The counter is destroyed before the harness, so the callback that refers to it is taken out
    // first.
    d->getScheduler()->unscheduleUpdate(&updates);
}

TEST(Scheduler, UpdatesRunByPriorityThenArrivalAndTimersHonourDelayAndRepeat) {
    Scheduler s;
    std::vector<std::string> order;
    // Only the addresses are used, as target keys; the values are not read.
    int a, b, c, t;
    s.scheduleUpdate(&a, 5, false, [&](float) { order.push_back("a5"); });
    s.scheduleUpdate(&b, -1, false, [&](float) { order.push_back("b-1"); });
    s.scheduleUpdate(&c, 5, false, [&](float) { order.push_back("c5"); });
    // A lower number runs earlier, so b at -1 comes before a and c, which share 5 and keep the
    // order in which they were scheduled.
    s.update(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"b-1", "a5", "c5"}));

    std::vector<float> fired;
    // The arguments are an interval of 0.25 s, 2 repeats after the first run, and a delay of 0.5
    // s, hence three runs in all.
    s.schedule([&](float dt) { fired.push_back(dt); }, &t, 0.25f, 2, 0.5f, false, "timer");
    for (int i = 0; i < 20; ++i) s.update(0.1f);  // 2 s
    // First run after the 0.5 s delay, then two more every 0.25 s.
    EXPECT_EQ(fired.size(), 3u);
    // Having used up its repeats, the timer has removed itself under its key and target.
    EXPECT_FALSE(s.isScheduled("timer", &t));

    int frames = 0;
    // An interval of 0 means a run at every update. The update made while the target is paused is
    // not made up later, so the count ends at 2.
    s.schedule([&](float) { ++frames; }, &t, 0.f, Scheduler::REPEAT_FOREVER, 0.f, false, "every");
    s.pauseTarget(&t);
    s.update(0.1f);
    EXPECT_EQ(frames, 0);
    s.resumeTarget(&t);
    s.update(0.1f);
    s.update(0.1f);
    EXPECT_EQ(frames, 2);
    s.unscheduleAllForTarget(&t);
    s.unscheduleAllForTarget(&a);
    s.unscheduleAllForTarget(&b);
    s.unscheduleAllForTarget(&c);
}

// a has priority 0 and runs before b at 1, so b is removed in the very pass in which its turn was
// still to come and must not run. a removes itself while its own callback is executing, and the
// second update finds neither.
TEST(Scheduler, CallbacksMayUnscheduleThemselvesAndOthersDuringAPass) {
    Scheduler s;
    int a = 0, b = 0;
    s.scheduleUpdate(&a, 0, false, [&](float) {
        ++a;
        s.unscheduleUpdate(&b);
        s.unscheduleUpdate(&a);
    });
    s.scheduleUpdate(&b, 1, false, [&](float) { ++b; });
    s.update(0.1f);
    s.update(0.1f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}
