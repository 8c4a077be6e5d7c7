/*
 * These tests pin down the state stack: which calls a state gets on push, pop and change, in which
 * order, and when a waiting request is carried out. Recording states append each call to one
 * shared list, and the tests compare that list and the final stack with what is expected. A
 * request fills a single slot, which is emptied after a direct push, pop or change or at the end
 * of an update, with exceptions that the table spells out. The remaining tests cover time keeping,
 * deletion, exceptions thrown from Update and copying a manager.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/app/GameStateManager.h"

namespace {

// Has no content because only its address is compared.
struct Owner
{
};
using Manager = NamedGameStateManager<Owner>;
using State = GameState<Owner>;

// A state that writes every call it gets into a shared list, and runs the
// test's code in Enter and Update.
class Recording : public State
{
public:
    // Both lists are held by reference and must outlive the state, whose destructor still writes
    // to them.
    Recording(const char* name, std::vector<std::string>& calls, std::set<Recording*>& alive)
        : State(name), calls(calls), alive(alive)
    {
        alive.insert(this);
    }
    // The deletion is recorded like a call, so the expected lists can show at which point the
    // manager frees a state.
    ~Recording() override
    {
        calls.push_back(Name() + ".deleted");
        alive.erase(this);
    }

    void Enter() override
    {
        // The previous state is written by name, or as "none" when the stack below is empty.
        calls.push_back(Name() + ".Enter(" + (previous ? previous->GetName().str() : "none") + ")");
        if (onEnter)
            onEnter();
    }
    void Update(double) override
    {
        calls.push_back(Name() + ".Update");
        if (onUpdate)
            onUpdate();
    }
    void Exit() override { calls.push_back(Name() + ".Exit"); }
    void Pause() override { calls.push_back(Name() + ".Pause"); }
    // The popped state is read here, so it must still exist during Resume. That is why a pop
    // deletes it only afterwards.
    void Resume(State* popped) override { calls.push_back(Name() + ".Resume(" + popped->GetName().str() + ")"); }

    std::string Name() const { return GetName().str(); }

    std::function<void()> onEnter;
    std::function<void()> onUpdate;

private:
    std::vector<std::string>& calls;
    std::set<Recording*>& alive;
};

// Three states A, B, C and a manager; the states still alive at the end are
// freed without being recorded.
class StateMachine : public ::testing::Test
{
protected:
    // Each destructor erases its state from the alive set, so the loop walks a copy; erasing from
    // the set being walked would invalidate the iterator.
    void TearDown() override
    {
        calls.clear();
        std::set<Recording*> left = alive;
        for (Recording* s : left)
            delete s;
    }

    // The pointer has no owner of its own: a manager that deletes popped states may free it, and
    // TearDown frees whatever is still in the alive set.
    Recording* Make(const char* name) { return new Recording(name, calls, alive); }

    // The lists must stay above the three states, because members are initialised in order and
    // Make hands both lists to each new state.
    std::vector<std::string> calls;
    std::set<Recording*> alive;
    Owner owner;
    Manager manager{"Test"};
    Recording* a = Make("A");
    Recording* b = Make("B");
    Recording* c = Make("C");
};

// One scenario: the stack to start from, the action to run, then the exact calls and the stack,
// bottom first, that must result.
struct Order
{
    const char* what;
    bool deletePopped;
    std::vector<char> before;  // pushed before recording starts, bottom first
    std::function<void(Manager&, Recording* a, Recording* b, Recording* c)> act;
    std::vector<std::string> expected;
    std::vector<std::string> stack;
};

}  // namespace

TEST_F(StateMachine, OrdersOfCalls)
{
    const std::vector<Order> orders = {
        {"push B over A, a pop waiting",
         false,
         {'A'},
         [](Manager& m, Recording*, Recording* b, Recording*) {
             // The pop waits while B is pushed and is carried out at the end of PushState. It
             // therefore takes off B, the new top, and A resumes.
             m.RequestPopState();
             m.PushState(b);
         },
         {"A.Pause", "B.Enter(A)", "B.Exit", "A.Resume(B)"},
         {"A"}},
        {"pop B over A, deleting, a push waiting",
         true,
         {'A', 'B'},
         [](Manager& m, Recording*, Recording*, Recording* c) {
             // The push of C runs inside PopState after A has resumed but before B is freed, so
             // "B.deleted" comes last.
             m.RequestPushState(c);
             m.PopState();
         },
         {"B.Exit", "A.Resume(B)", "A.Pause", "C.Enter(A)", "B.deleted"},
         {"A", "C"}},
        {"change B over A to C, deleting, a pop waiting",
         true,
         {'A', 'B'},
         [](Manager& m, Recording*, Recording*, Recording* c) {
             // A change frees the old state before the new one enters, unlike a pop. The waiting
             // pop then removes C again, and C is deleted after A's Resume.
             m.RequestPopState();
             m.ChangeState(c);
         },
         {"B.Exit", "B.deleted", "C.Enter(A)", "C.Exit", "A.Resume(C)", "C.deleted"},
         {"A"}},
        {"change on an empty stack just pushes",
         false,
         {},
         [](Manager& m, Recording*, Recording*, Recording* c) { m.ChangeState(c); },
         {"C.Enter(none)"},
         {"C"}},
        {"pop of the last state leaves the request waiting for the next update",
         true,
         {'A'},
         [](Manager& m, Recording*, Recording* b, Recording*) {
             // Popping the last state does not run the request. The following Update finds an
             // empty stack, updates nothing and then pushes B, which gets no Update in that round.
             m.RequestPushState(b);
             m.PopState();
             m.Update(0.1);
         },
         {"A.Exit", "A.deleted", "B.Enter(none)"},
         {"B"}},
        {"change to null does nothing, not even the request",
         false,
         {'A'},
         [](Manager& m, Recording*, Recording* b, Recording*) {
             // The null change returns before the request is looked at, so B never enters.
             m.RequestPushState(b);
             m.ChangeState(nullptr);
         },
         {},
         {"A"}},
        {"push of null carries out the request",
         false,
         {'A'},
         [](Manager& m, Recording*, Recording* b, Recording*) {
             // Here null only skips the push itself; the waiting request still runs.
             m.RequestPushState(b);
             m.PushState(nullptr);
         },
         {"A.Pause", "B.Enter(A)"},
         {"A", "B"}},
        {"a request asked in Enter runs once the state is on top",
         false,
         {'A'},
         [](Manager& m, Recording*, Recording* b, Recording* c) {
             // B asks for C while it is still entering. The request waits until B is on the stack,
             // so C sees B as its previous state.
             b->onEnter = [&m, c] { m.RequestPushState(c); };
             m.PushState(b);
         },
         {"A.Pause", "B.Enter(A)", "B.Pause", "C.Enter(B)"},
         {"A", "B", "C"}},
        {"two requests in one update: the first wins",
         false,
         {'A'},
         [](Manager& m, Recording* a, Recording* b, Recording*) {
             // The slot already holds the push when the pop is asked for, so the pop is dropped
             // and B stays on top.
             a->onUpdate = [&m, b] {
                 m.RequestPushState(b);
                 m.RequestPopState();
             };
             m.Update(0.1);
         },
         {"A.Update", "A.Pause", "B.Enter(A)"},
         {"A", "B"}},
        {"a request asked while one is carried out is accepted",
         false,
         {'A'},
         [](Manager& m, Recording* a, Recording* b, Recording* c) {
             // B asks in Enter while the change request is being carried out:
             // the request slot was freed first, so B's push is accepted and
             // runs right after B is on the stack.
             b->onEnter = [&m, c] { m.RequestPushState(c); };
             a->onUpdate = [&m, b] { m.RequestChangeState(b); };
             m.Update(0.1);
         },
         {"A.Update", "A.Exit", "B.Enter(none)", "B.Pause", "C.Enter(B)"},
         {"B", "C"}},
    };

    for (const Order& order : orders)
    {
        SCOPED_TRACE(order.what);
        // Each row gets its own manager and three new states, so no stack, request or hook carries
        // over from the row before.
        Manager m("M");
        m.SetOwner(&owner);
        m.SetDeletePoppedStates(order.deletePopped);
        Recording* as[] = {Make("A"), Make("B"), Make("C")};
        // The letter is turned into an index: 'A' gives 0 and 'C' gives 2.
        for (char name : order.before)
            m.PushState(as[name - 'A']);
        // The setup pushes were recorded too; clearing leaves only the calls of the action.
        calls.clear();
        order.act(m, as[0], as[1], as[2]);
        EXPECT_EQ(calls, order.expected);
        std::vector<std::string> names;
        for (State* s : m.GetStack())
            names.push_back(s->GetName().str());
        EXPECT_EQ(names, order.stack);
        calls.clear();
    }
}

TEST_F(StateMachine, PushSetsTheStateUp)
{
    manager.SetOwner(&owner);
    manager.PushState(a);
    manager.PushState(b);
    EXPECT_EQ(b->GetOwner(), &owner);
    EXPECT_EQ(b->GetManager(), &manager);
    EXPECT_EQ(b->GetPrevious(), a);
    EXPECT_EQ(a->GetPrevious(), nullptr);
    EXPECT_EQ(manager.GetCurrentState(), b);
    EXPECT_EQ(manager.GetStateName(), "B");
    // Two pops empty the stack. After that the current state is null and its name is the empty
    // string.
    manager.PopState();
    manager.PopState();
    EXPECT_EQ(manager.GetCurrentState(), nullptr);
    EXPECT_EQ(manager.GetStateName(), "");
    // Nothing to update or pop: no call, no failure.
    calls.clear();
    manager.Update(0.5);
    manager.PopState();
    EXPECT_TRUE(calls.empty());
}

TEST_F(StateMachine, TimeCountsOnlyOnTop)
{
    manager.PushState(a);
    // A gets 0.25 while on top. B then collects 1.0 + 1.0 = 2.0 while A stands still, and after
    // the pop A goes on to 0.25 + 0.5 = 0.75.
    manager.Update(0.25);
    manager.PushState(b);
    manager.Update(1.0);
    manager.Update(1.0);
    EXPECT_DOUBLE_EQ(b->GetTime(), 2.0);
    EXPECT_DOUBLE_EQ(a->GetTime(), 0.25) << "covered time is not counted";
    manager.PopState();
    manager.Update(0.5);
    EXPECT_DOUBLE_EQ(a->GetTime(), 0.75) << "a resumed state goes on from its time";
    manager.PushState(b);
    EXPECT_DOUBLE_EQ(b->GetTime(), 0.0) << "a popped state's time is lost";
}

TEST_F(StateMachine, PoppedStatesAreDeletedOnlyWhenAsked)
{
    manager.PushState(a);
    manager.PushState(b);
    manager.PopState();
    // A is replaced by C, so by now both A and B have left the stack. All three are still alive
    // because deletion is off by default.
    manager.ChangeState(c);
    EXPECT_EQ(alive.size(), 3u) << "the game's screens outlive the stack";
    EXPECT_FALSE(manager.GetDeletePoppedStates());
}

TEST_F(StateMachine, EndExeptionEndsOnlyTheUpdate)
{
    manager.PushState(a);
    a->onUpdate = [this] {
        // The request is made before the throw, which Update catches itself, so the push still
        // takes place in the same call.
        manager.RequestPushState(b);
        throw State::EndExeption();
    };
    EXPECT_NO_THROW(manager.Update(0.1));
    EXPECT_EQ(manager.GetCurrentState(), b) << "the request is still carried out";
}

TEST_F(StateMachine, OtherExceptionsPassAndTheRequestWaits)
{
    manager.PushState(a);
    a->onUpdate = [this] {
        // This exception leaves Update before the request is reached, so A stays on top and the
        // push stays in the slot.
        manager.RequestPushState(b);
        throw std::runtime_error("frame failed");
    };
    EXPECT_THROW(manager.Update(0.1), std::runtime_error);
    EXPECT_EQ(manager.GetCurrentState(), a);
    // Without the hook the next Update neither throws nor asks again, so the B that appears comes
    // from the request left by the failed one.
    a->onUpdate = nullptr;
    manager.Update(0.1);
    EXPECT_EQ(manager.GetCurrentState(), b);
}

TEST_F(StateMachine, CopiesShareTheStates)
{
    manager.SetOwner(&owner);
    manager.SetDeletePoppedStates(true);
    manager.PushState(a);
    manager.RequestPushState(b);
    // A manager made without a name is called "NoName" until the assignment copies the name over
    // as well.
    Manager snapshot;
    EXPECT_EQ(snapshot.GetName(), "NoName");
    snapshot = manager;
    EXPECT_EQ(snapshot.GetName(), "Test");
    EXPECT_EQ(snapshot.GetCurrentState(), a);
    EXPECT_TRUE(snapshot.GetDeletePoppedStates());
    EXPECT_EQ(snapshot.GetOwner(), &owner);
    // The copied request is carried out by the copy.
    snapshot.Update(0);
    // The stack is copied but the states are not: B lands on the copy's stack alone, while both
    // managers still point to the same A.
    EXPECT_EQ(snapshot.GetCurrentState(), b);
    EXPECT_EQ(manager.GetCurrentState(), a);
    snapshot.SetDeletePoppedStates(false);
}
