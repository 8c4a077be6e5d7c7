#pragma once

#include "engine/core/Point2D.h"
#include "engine/core/QFString.h"
#include "engine/graphics/AnimPlayer.h"

class GraphicsLayer;
class IMouse;

// The drawn mouse cursor: the mouse turned into a position clamped to the
// canvas, with the animation that shows it. The game, the GUI and the
// screens read the position and the buttons from here.
class Cursor
{
public:
    static Cursor& GI();

    // absolute: the mouse reports positions (the window-message mouse);
    // otherwise its movement is added up.
    void Init(IMouse* mouse, const Rect2D& bounds, bool absolute);
    // Once a frame, right after the mouse's own update.
    void Update(double dt);
    // Draws the current frame with its top left at the position.
    void Draw(GraphicsLayer* layer);

    // Plays the animation of that group from its start, for ever.
    void PlayAnimation(const QFString& name, const QFString& group);
    // The same, but only when it is not the animation already shown, so that
    // asking every frame leaves it running.
    void SetAnimation(const QFString& name, const QFString& group);
    // The same for the code's own names, asked every frame: the animation
    // shown, asked again from the same group, is not looked up.
    void SetAnimation(const char* name, const char* group);

    const Point2DF& GetPosition() const { return position; }
    const Rect2D& GetBounds() const { return bounds; }
    IMouse* GetMouse() const { return mouse; }
    bool IsButtonPressed(int button) const;
    bool IsButtonReleased(int button) const;
    const AnimPlayer& GetPlayer() const { return player; }

private:
    Cursor() = default;

    Point2DF position;
    Rect2D bounds;
    IMouse* mouse = nullptr;
    bool absolute = true;
    AnimPlayer player;
    QFString shownGroup;  // of the animation SetAnimation last set
};
