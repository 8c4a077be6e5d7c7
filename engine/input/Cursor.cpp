/*
 * Turns mouse input into a bounded cursor position and plays the animation drawn there. Init
 * supplies the mouse and the bounds, Update moves the position and advances the animation, and
 * Draw shows the result.
 */
#include "engine/input/Cursor.h"

#include <algorithm>

#include "engine/graphics/AncherPoint.h"
#include "engine/graphics/AnimationLoader.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/input/IMouse.h"

namespace {
const int RepeatForever = 1;
}  // namespace

Cursor& Cursor::GI()
{
    static Cursor instance;
    return instance;
}

void Cursor::Init(IMouse* m, const Rect2D& b, bool abs)
{
    mouse = m;
    bounds = b;
    absolute = abs;
}

void Cursor::Update(double dt)
{
    if (mouse)
        position = absolute ? mouse->GetPosition() : position + mouse->GetDelta();
    // Both ends included; written without std::clamp so that bounds given the
    // wrong way round cannot make it undefined.
    position.x = std::max(bounds.x_s, std::min(position.x, bounds.x_e));
    // The clamped value is stored, so relative motion past an edge is not saved up: with x_e 1023,
    // moves of +50 and then -10 from the edge end at 1013.
    position.y = std::max(bounds.y_s, std::min(position.y, bounds.y_e));
    player.Update(dt);
}

void Cursor::Draw(GraphicsLayer* layer)
{
    if (layer)
        layer->DrawAnimPlayer(&player, position, ANCHER_NONE);
}

void Cursor::PlayAnimation(const QFString& name, const QFString& group)
{
    shownGroup = group;
    player.PlayAnimation(name, group, RepeatForever);
}

void Cursor::SetAnimation(const QFString& name, const QFString& group)
{
    Animation* animation = AnimationLoader::GI().LoadToGroup(name, group);
    // Set even when the animation is unchanged, so that the overload below can recognise it next
    // time.
    shownGroup = group;
    if (animation != player.GetAnimation())
        player.PlayObject(animation, RepeatForever);
}

void Cursor::SetAnimation(const char* name, const char* group)
{
    const Animation* shown = player.GetAnimation();
    // The group is compared too, since a name alone does not tell two groups' animations apart.
    if (shown && name && group && shown->GetName() == name && shownGroup == group)
        return;
    SetAnimation(QFString(name), QFString(group));
}

bool Cursor::IsButtonPressed(int button) const { return mouse && mouse->IsButtonPressed(button); }

bool Cursor::IsButtonReleased(int button) const { return mouse && mouse->IsButtonReleased(button); }
