#pragma once

#include "engine/core/NamedObj.h"

class GraphicsLayer;
template <class T>
class GameStateManager;

// One state of an owner of type T: a screen of the game, or what a character
// is doing. The manager that pushes it sets its owner, manager, the state
// below it and its time; the state's own code reads them. Every operation is
// empty by default.
template <class T>
class GameState : public NamedObj
{
public:
    // Thrown inside Update to end the state's update early; the manager
    // catches it.
    class EndExeption
    {
    };

    explicit GameState(const QFString& stateName) : NamedObj(stateName) {}
    ~GameState() override = default;

    virtual void Update(double /*dt*/) {}
    virtual void Draw(GraphicsLayer* /*layer*/) {}
    virtual void Exit() {}
    virtual void Enter() {}
    // Another state was pushed over this one.
    virtual void Pause() {}
    // The state above this one was popped; it is given here before it may be
    // deleted.
    virtual void Resume(GameState<T>* /*popped*/) {}

    T* GetOwner() const { return owner; }
    GameStateManager<T>* GetManager() const { return manager; }
    GameState<T>* GetPrevious() const { return previous; }
    // Seconds spent on top of the stack since the push; covered time is not
    // counted.
    double GetTime() const { return time; }

protected:
    T* owner = nullptr;
    GameStateManager<T>* manager = nullptr;
    GameState<T>* previous = nullptr;
    double time = 0;

private:
    friend class GameStateManager<T>;
};
