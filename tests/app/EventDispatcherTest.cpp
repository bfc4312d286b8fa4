// Game-event dispatch: order, duplicates, re-entrancy and changes to the registrations mid-dispatch.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/KZEventDispatcher.h"
#include "app/KZGameEventDispatcher.h"

namespace {

// These tests register handlers on a dispatcher, send events and compare the exact order of the
// calls. Handlers append a line to this shared trace, which the fixture clears before each test
// and which some tests clear again between two sends. Dispatch is synchronous, so the trace is
// complete when the send returns. Tests about lifetime compare engine::Ref::liveCount() before and
// after instead of, or as well as, the trace.
std::vector<std::string> g_trace;

class Receiver : public KZObject {
public:
    explicit Receiver(std::string name) : name(std::move(name)) {}
    void onA(KZEvent* e) {
        g_trace.push_back(name + ".a:" + e->getName() + ":" + std::to_string(e->getIntData()));
    }
    void onB(KZEvent*) { g_trace.push_back(name + ".b"); }
    // The base and derived versions leave different traces, which shows which of them a registered
    // member pointer reached.
    virtual void onVirtual(KZEvent*) { g_trace.push_back(name + ".base"); }
    std::string name;
};

class DerivedReceiver : public Receiver {
public:
    using Receiver::Receiver;
    void onVirtual(KZEvent*) override { g_trace.push_back(name + ".derived"); }
};

// A handler whose action is set per test, to change the registrations from inside a dispatch.
class Actor : public KZObject {
public:
    // When empty, the handler only leaves its trace. Tests reset it to nullptr to stop the side
    // effect before a second send.
    std::function<void(KZEvent*)> action;
    void onEvent(KZEvent* e) {
        g_trace.push_back("actor");
        if (action) action(e);
    }
};

class EventDispatch : public ::testing::Test {
protected:
    // The trace is global and would otherwise carry over from the test before.
    void SetUp() override { g_trace.clear(); }
    // The new event belongs to the dispatcher from here on, which deletes it after the dispatch;
    // callers must not keep or free it.
    void send(const std::string& name, int payload = 0) {
        d.dispatchEvent(new KZEvent(name, KZEvent::intPayload(payload)));
    }
    KZEventDispatcher d;
};

TEST_F(EventDispatch, HandlersRunInRegistrationOrderAndDuplicatesAreIgnored) {
    Receiver r1("r1"), r2("r2");
    d.addEventListener("onX", &r1, &Receiver::onA);
    d.addEventListener("onX", &r2, &Receiver::onA);
    d.addEventListener("onX", &r1, &Receiver::onA);  // same target, handler and name: ignored
    d.addEventListener("onX", &r1, &Receiver::onB);  // same target, other handler: called too
    d.addEventListener("onY", &r2, &Receiver::onB);
    send("onX", 7);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"r1.a:onX:7", "r2.a:onX:7", "r1.b"}));
    // The repeated r1/onA registration is not counted, and the one under onY belongs to another
    // name, which leaves three.
    EXPECT_EQ(d.listenerCount("onX"), 3u);
}

TEST_F(EventDispatch, VirtualHandlerDispatchesOnTheTargetsDynamicType) {
    DerivedReceiver r("d");
    // The handler is a member of Receiver, so the target is passed as a Receiver too. Calling
    // through a pointer to a virtual member still selects the override.
    d.addEventListener("onV", static_cast<Receiver*>(&r), &Receiver::onVirtual);
    send("onV");
    EXPECT_EQ(g_trace, (std::vector<std::string>{"d.derived"}));
}

TEST_F(EventDispatch, InnerDispatchCompletesBeforeTheOuterGoesOn) {
    Actor outer;
    Receiver after("after"), inner("inner");
    outer.action = [&](KZEvent* e) {
        EXPECT_EQ(e->getDispatcher(), &d);
        // This send returns only after inner has run, so its trace lands between those of the two
        // outer handlers.
        send("onInner", 2);
    };
    d.addEventListener("onOuter", &outer, &Actor::onEvent);
    d.addEventListener("onOuter", &after, &Receiver::onA);
    d.addEventListener("onInner", &inner, &Receiver::onA);
    send("onOuter", 1);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"actor", "inner.a:onInner:2", "after.a:onOuter:1"}));
}

TEST_F(EventDispatch, EachNestedEventKeepsItsNameAndPayloadWhileInnerOnesComeAndGo) {
    // Twenty levels, deeper than the blocks kept for new events: every outer event still reads
    // as itself after the events inside it were made and deleted.
    Actor nester;
    // Neighbouring levels alternate between a long and a short name, so an outer event overwritten
    // by an inner one would report the wrong name as well as the wrong number.
    const std::string names[] = {"onGamePickupFeverItem", "onX"};
    std::vector<std::string> reported, expected;
    nester.action = [&](KZEvent* e) {
        const int depth = e->getIntData();
        if (depth < 20) {
            d.dispatchEvent(new KZEvent(names[(depth + 1) % 2], KZEvent::intPayload(depth + 1)));
            // Nobody listens for this name, so at each level one more event is made and deleted
            // while the outer ones are still in use.
            d.dispatchEvent(new KZEvent("onElse", nullptr));
        }
        // Reading the event only after the inner dispatches have returned is the point of the
        // test. It also means that the deepest level, 20, reports first and level 0 last.
        reported.push_back(e->getName() + ":" + std::to_string(e->getIntData()));
    };
    d.addEventListener(names[0], &nester, &Actor::onEvent);
    d.addEventListener(names[1], &nester, &Actor::onEvent);
    const long before = engine::Ref::liveCount();
    d.dispatchEvent(new KZEvent(names[0], KZEvent::intPayload(0)));
    // All the nested events must be gone once the outermost dispatch returns.
    EXPECT_EQ(engine::Ref::liveCount(), before);
    for (int depth = 20; depth >= 0; --depth)
        expected.push_back(names[depth % 2] + ":" + std::to_string(depth));
    EXPECT_EQ(reported, expected);
}

TEST_F(EventDispatch, NamesReachTheirListenersWhateverTheirLengthOrBytes) {
    // Long names, one a prefix of another, an empty one and one with a NUL inside.
    const std::string names[] = {"onGamePickupFeverItem", "onGamePickupFeverItemX", "on", "",
                                 std::string("on\0X", 4), std::string("on\0Y", 4)};
    Receiver r("r");
    // The explicit length of 4 keeps the byte after the NUL. Compared as C strings, "on" and the
    // last two names would all be equal; here they must stay three separate names.
    for (const std::string& name : names) d.addEventListener(name, &r, &Receiver::onA);
    // The second round asks for each name again after all the others have been looked up. The
    // index sent as payload shows which name a call came from.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 6; ++i) send(names[i], i);
    std::vector<std::string> expected;
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 6; ++i) expected.push_back("r.a:" + names[i] + ":" + std::to_string(i));
    EXPECT_EQ(g_trace, expected);
}

TEST_F(EventDispatch, RegistrationDuringDispatchWaitsForTheNextOne) {
    Actor actor;
    Receiver late("late");
    actor.action = [&](KZEvent*) { d.addEventListener("onX", &late, &Receiver::onB); };
    d.addEventListener("onX", &actor, &Actor::onEvent);
    send("onX");
    EXPECT_EQ(g_trace, (std::vector<std::string>{"actor"}));
    // The second send should show only what the first one registered.
    actor.action = nullptr;
    g_trace.clear();
    send("onX");
    EXPECT_EQ(g_trace, (std::vector<std::string>{"actor", "late.b"}));
}

TEST_F(EventDispatch, RegistrationRemovedMidDispatchIsStillCalledByThatDispatchOnly) {
    // The first handler removes the second target's registration: that dispatch's snapshot still
    // calls it, the next one does not.
    Actor remover;
    Receiver removed("removed"), survivor("survivor");
    // Removing by target drops its registrations under every name, but the running dispatch works
    // from a list taken when it started.
    remover.action = [&](KZEvent*) { d.removeEventListener(&removed); };
    d.addEventListener("onX", &remover, &Actor::onEvent);
    d.addEventListener("onX", &removed, &Receiver::onB);
    d.addEventListener("onX", &survivor, &Receiver::onB);
    send("onX");
    // The first send traces all three handlers, the second only the actor and the survivor.
    send("onX");
    EXPECT_EQ(g_trace, (std::vector<std::string>{"actor", "removed.b", "survivor.b", "actor", "survivor.b"}));
}

TEST_F(EventDispatch, TargetReleasedMidDispatchLivesUntilItsCallThenGoes) {
    // A popup closed by an earlier handler: its last reference goes while it is still to be called.
    Actor closer;
    // The test holds the only reference, which the handler releases below. The popup has to be on
    // the heap, since that release ends in its deletion.
    auto* popup = new Receiver("popup");
    closer.action = [&](KZEvent*) {
        d.removeEventListener(popup);
        popup->release();
    };
    d.addEventListener("onX", &closer, &Actor::onEvent);
    d.addEventListener("onX", popup, &Receiver::onB);
    // Counted after both registrations, so the popup and the two listener records are included.
    // The closer and its record are still there at the end, hence a drop of exactly two.
    const long before = engine::Ref::liveCount();
    send("onX");
    EXPECT_EQ(g_trace, (std::vector<std::string>{"actor", "popup.b"}));
    EXPECT_EQ(engine::Ref::liveCount(), before - 2) << "the popup and its record, once the dispatch is done";
}

TEST_F(EventDispatch, TargetInItsDestructorIsNotCalled) {
    // A layer whose clean-up sends an event it still listens to, before removing its registrations.
    class Leaving : public Receiver {
    public:
        // A local class cannot reach the fixture's members by itself, so it keeps its own
        // reference to the dispatcher.
        Leaving(KZEventDispatcher& dispatcher) : Receiver("leaving"), d(dispatcher) {}
        ~Leaving() override {
            // The last reference is already gone when this runs, although the registration still
            // exists. The dispatcher has to pass over this target and still call the others.
            d.dispatchEvent(new KZEvent("onX", nullptr));
            d.removeEventListener(this);
        }
        KZEventDispatcher& d;
    };
    auto* leaving = new Leaving(d);
    Receiver other("other");
    d.addEventListener("onX", static_cast<Receiver*>(leaving), &Receiver::onB);
    d.addEventListener("onX", &other, &Receiver::onB);
    // This drops the only reference, so the destructor and the dispatch inside it run before the
    // call returns.
    leaving->release();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"other.b"}));
    EXPECT_EQ(d.listenerCount("onX"), 1u);
}

TEST_F(EventDispatch, HandlerRemovingItsOwnRegistrationFinishesSafely) {
    Actor self;
    Receiver next("next");
    // The registration goes away while its own handler is running. The handler must still be able
    // to return, and the next listener must still get its turn.
    self.action = [&](KZEvent*) { d.removeEventListener("onX", &self); };
    d.addEventListener("onX", &self, &Actor::onEvent);
    d.addEventListener("onX", &next, &Receiver::onB);
    send("onX");
    send("onX");
    EXPECT_EQ(g_trace, (std::vector<std::string>{"actor", "next.b", "next.b"}));
}

TEST_F(EventDispatch, RemovalFormsAndHasEventListener) {
    Receiver a("a"), b("b");
    d.addEventListener("onX", &a, &Receiver::onA);
    d.addEventListener("onX", &b, &Receiver::onA);
    d.addEventListener("onY", &a, &Receiver::onB);
    d.addEventListener("onY", &b, &Receiver::onB);
    d.removeEventListener(&a);  // every name
    send("onX", 1);
    send("onY");
    EXPECT_EQ(g_trace, (std::vector<std::string>{"b.a:onX:1", "b.b"}));
    // Removing by name and target leaves b registered under onY, as the two checks below show.
    d.removeEventListener("onX", &b);
    EXPECT_FALSE(d.hasEventListener("onX"));
    EXPECT_TRUE(d.hasEventListener("onY"));
    // Removing by name alone drops whoever is still listening to it.
    d.removeEventListener("onY");
    EXPECT_FALSE(d.hasEventListener("onY"));
    d.removeEventListener("onZ", &a);  // absent: nothing
    // The target lost its registrations at the first removal, so repeating the call must do
    // nothing.
    d.removeEventListener(&a);
}

TEST_F(EventDispatch, EventsAndListenerRecordsAreFreed) {
    long before = engine::Ref::liveCount();
    {
        // The inner block destroys the dispatcher before the count is taken, so listener records
        // it failed to free would show up.
        KZEventDispatcher local;
        Receiver r("r");
        local.addEventListener("onX", &r, &Receiver::onA);
        local.dispatchEvent(new KZEvent("onX", nullptr));
        local.dispatchEvent(new KZEvent("onNobody", nullptr));  // no listener: just deleted
        // A null event is accepted and ignored.
        local.dispatchEvent(nullptr);
    }
    EXPECT_EQ(engine::Ref::liveCount(), before);
}

TEST(GameEventDispatcher, IsOneInstanceUntilDestroyed) {
    KZGameEventDispatcher* first = KZGameEventDispatcher::getInstance();
    EXPECT_EQ(KZGameEventDispatcher::getInstance(), first);
    // The cast matters because a base part may lie at another address than the whole object; both
    // sides have to be KZObject pointers.
    EXPECT_EQ(first->getSelf(), static_cast<KZObject*>(first));
    KZGameEventDispatcher::destroyInstance();
    // getInstance() would build a new dispatcher here, so the check uses the accessor that does
    // not create one.
    EXPECT_EQ(KZGameEventDispatcher::getInstanceIfExists(), nullptr);
    KZGameEventDispatcher::destroyInstance();  // twice: nothing
}

}  // namespace
