#pragma once

#include <vector>

#include "engine/core/NamedObj.h"
#include "game/app/GameState.h"

class GraphicsLayer;

// A stack of states of an owner of type T, of which only the top one is
// updated and drawn. Changes happen either at once (ChangeState, PushState,
// PopState) or on request: a request waits until the current update, push or
// resuming pop is over, so that a state may ask for a change from inside its
// own Update or Enter. At most one request waits; a second one is dropped.
//
// A state that changes the stack at once must do so as the last thing it
// does: the change may delete it.
template <class T>
class GameStateManager
{
public:
    virtual ~GameStateManager() = default;

    // Adds dt to the top state's time and updates it; then carries out the
    // waiting request. Only EndExeption is caught here.
    virtual void Update(double dt)
    {
        if (!stack.empty())
        {
            GameState<T>* top = stack.back();
            top->time += dt;
            try
            {
                top->Update(dt);
            }
            catch (const typename GameState<T>::EndExeption&)
            {
            }
        }
        ExecuteRequest();
    }

    virtual void Draw(GraphicsLayer* layer)
    {
        if (!stack.empty())
            stack.back()->Draw(layer);
    }

    virtual GameState<T>* GetCurrentState() { return stack.empty() ? nullptr : stack.back(); }

    virtual QFString GetStateName() { return stack.empty() ? QFString() : stack.back()->GetName(); }

    // Replaces the top state: the old one exits (and is deleted when popped
    // states are), the new one enters over the state below without pausing
    // it. Nothing at all for null.
    virtual void ChangeState(GameState<T>* state)
    {
        if (!state)
            return;
        DoPopState(false);
        DoPushState(state, false);
    }

    virtual void PopState() { DoPopState(true); }
    virtual void PushState(GameState<T>* state) { DoPushState(state, true); }

    virtual void RequestChangeState(GameState<T>* state)
    {
        if (request != None)
            return;
        request = Change;
        pendingState = state;
    }

    virtual void RequestPopState()
    {
        if (request != None)
            return;
        request = Pop;
    }

    virtual void RequestPushState(GameState<T>* state)
    {
        if (request != None)
            return;
        request = Push;
        pendingState = state;
    }

    virtual void SetDeletePoppedStates(bool value) { deletePoppedStates = value; }
    virtual bool GetDeletePoppedStates() { return deletePoppedStates; }
    // The owner given to states pushed from now on.
    virtual void SetOwner(T* newOwner) { owner = newOwner; }

    // Pop: the top exits and leaves the stack; when resume is asked and a
    // state remains, that one resumes with it and the waiting request is
    // carried out; then the popped state is deleted when popped states are.
    // An empty stack does nothing, not even the request.
    virtual void DoPopState(bool resume)
    {
        if (stack.empty())
            return;
        GameState<T>* popped = stack.back();
        popped->Exit();
        stack.pop_back();
        if (!stack.empty() && resume)
        {
            stack.back()->Resume(popped);
            ExecuteRequest();
        }
        if (deletePoppedStates)
            delete popped;
    }

    // Push: the top is paused when asked, the new state enters and only then
    // becomes the top; the waiting request is carried out, also for null.
    virtual void DoPushState(GameState<T>* state, bool pausePrevious)
    {
        if (state)
        {
            if (stack.empty())
                state->previous = nullptr;
            else
            {
                if (pausePrevious)
                    stack.back()->Pause();
                state->previous = stack.back();
            }
            state->owner = owner;
            state->time = 0;
            state->manager = this;
            state->Enter();
            stack.push_back(state);
        }
        ExecuteRequest();
    }

    // Carries out the waiting request, if any. The request is cleared first,
    // so one asked while it runs waits for the next occasion.
    void ExecuteRequest()
    {
        int asked = request;
        request = None;
        switch (asked)
        {
        case Change:
            ChangeState(pendingState);
            break;
        case Push:
            PushState(pendingState);
            break;
        case Pop:
            PopState();
            break;
        default:
            break;
        }
    }

    T* GetOwner() const { return owner; }
    // The stack, bottom first.
    const std::vector<GameState<T>*>& GetStack() const { return stack; }

protected:
    enum Request
    {
        None = 0,
        Change = 1,
        Push = 2,
        Pop = 3,
    };

    std::vector<GameState<T>*> stack;
    GameState<T>* pendingState = nullptr;
    int request = None;
    bool deletePoppedStates = false;
    T* owner = nullptr;
};

// A state manager with a name. Copies share the states: a copy of a
// character's manager is the snapshot of its stack, not of its states.
template <class T>
class NamedGameStateManager : public NamedObj, public GameStateManager<T>
{
public:
    NamedGameStateManager() = default;
    explicit NamedGameStateManager(const QFString& managerName) : NamedObj(managerName) {}
};
