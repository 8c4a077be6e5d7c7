#pragma once

class GraphicsLayerManager;

// What the kernel drives: the game's application. Init once at the end of
// the kernel's start; Update and then Draw every frame; OnPause when the
// pause state changes. The kernel does not own it and never deletes it.
class IApplication
{
public:
    virtual void Init() = 0;
    // dt: the frame step in seconds, from the Timer.
    virtual void Update(double dt) = 0;
    virtual void Draw(GraphicsLayerManager* layers) = 0;
    // paused: true when the window has lost activation.
    virtual void OnPause(bool paused) = 0;

protected:
    ~IApplication() = default;
};
