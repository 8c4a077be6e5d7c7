// A character's animation and sound bindings: binding names to resources,
// the gait and facing animations, step sounds and the drawing of the body.
#include "engine/graphics/AncherPoint.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/media/SoundFiles.h"
#include "engine/media/SoundManager.h"
#include "game/app/GameNames.h"
#include "game/characters/Man.h"
#include "game/characters/ManStates.h"

namespace {

// Per-character maps turn binding names into resource names and sound frames, and the movement,
// drawing and reaction methods build on those lookups. The direction and move type together form a
// gait name, which is the key for both the moving animation and its step sound. The standing and
// moving states pick an animation through these methods on entry, then have the body drawn from
// the shared main player at the current position.
const float kDepthScalePerPixel = 0.0025f;
const Point2DF kMapPointerOffset(0, -250);

}  // namespace

QFString Man::GetAnim(const QFString& bindName) const
{
    auto found = animBindings.find(bindName);
    if (found != animBindings.end())
        return found->second;
    Error("GetAnim->Cannot find bind " + bindName);
    // Callers can test for this word: the door passage falls back to the door's own animation on
    // it.
    return "Unknown";
}

QFString Man::GetSound(const QFString& bindName) const
{
    auto found = soundBindings.find(bindName);
    if (found != soundBindings.end())
        return found->second;
    Error("GetSound->Cannot find bind " + bindName);
    return "Unknown";
}

int Man::GetSoundInd(const QFString& bindName) const
{
    auto found = soundFrames.find(bindName);
    if (found != soundFrames.end())
        return found->second;
    Error("GetSoundInd->Cannot find bind " + bindName);
    return -1;
}

// Unlike GetSoundInd this logs nothing on a miss, so it suits optional bindings such as the second
// door sound.
int Man::FindSoundInd(const QFString& bindName) const
{
    auto found = soundFrames.find(bindName);
    return found == soundFrames.end() ? -1 : found->second;
}

QFString Man::GetGaitAnimName(int dir) const
{
    QFString gait;
    switch (moveType)
    {
    case Walk:
        gait = "walk_";
        break;
    case Run:
        gait = "run_";
        break;
    case Crouch:
        gait = "crouch_";
        break;
    default:
        break;
    }
    switch (dir)
    {
    case Up:
        return gait + "up";
    case Down:
        return gait + "down";
    case Left:
    case Right:
        // Both sides share one binding, so Run with Left gives "run_along"; GetBodyTransform
        // mirrors the picture for Left.
        return gait + "along";
    default:
        return gait;
    }
}

void Man::SetStandAnim(int dir)
{
    QFString animation;
    if (dir == Up || dir == Down)
        animation = GetAnim("stand_front");
    else if (dir == Left || dir == Right)
        animation = GetAnim("stand_along");
    mainPlayer.PlayAnimation(animation, GameNames::LevelCash, IUnidirectionalPlayer::RepeatForever);
}

void Man::SetMoveAnim(int dir)
{
    mainPlayer.PlayAnimation(GetAnim(GetGaitAnimName(dir)), GameNames::LevelCash,
                             IUnidirectionalPlayer::RepeatForever);
}

void Man::SetMoveType(int type)
{
    moveType = type;
    switch (type)
    {
    case Walk:
        speed = walkSpeed;
        break;
    case Run:
        speed = runSpeed;
        break;
    case Crouch:
        speed = crouchingSpeed;
        break;
    default:
        break;
    }
    // A walking character changes gait at once; otherwise ManMove::Enter picks the animation
    // later. The empty check must come before the state name is asked for.
    if (!stack.empty() && GameStateManager<Man>::GetStateName() == "Move")
        SetMoveAnim(direction);
}

void Man::PlaySoundAt(const QFString& soundName)
{
    SoundManager& sound = SoundManager::GI();
    sound.SetSoundPosition(position.ToScreen());
    sound.PlaySound(SoundFiles::ResPath(soundName).str());
}

void Man::PlayBoundSound(const QFString& bindName) { PlaySoundAt(GetSound(bindName)); }

void Man::PlayStepSound()
{
    const QFString gait = GetGaitAnimName(direction);
    if (FindSoundInd(gait) == mainPlayer.GetFrame())
        PlayBoundSound(gait);
}

float Man::GetDepthScaleFactor() const
{
    // With y 100 less than the floor line the factor is 1 - 100 * 0.0025 = 0.75; on the line it is
    // 1, and beyond it more than 1.
    return 1.0f - (static_cast<float>(GetFloorLine()) - position.y) * kDepthScalePerPixel;
}

void Man::GetDepthScale(Transform& transform) const
{
    const float factor = GetDepthScaleFactor();
    transform.Scale(Point2DF(factor, factor));
}

Transform Man::GetBodyTransform() const
{
    Transform transform;
    if (direction == Left)
        transform.Mirror(1);
    GetDepthScale(transform);
    return transform;
}

void Man::DrawBody(GraphicsLayer& layer)
{
    layer.DrawAnimPlayer(&mainPlayer, position.ToScreen(), BOTTOM_WCENTER, GetBodyTransform());
}

void Man::DrawMapPointer(GraphicsLayer& layer)
{
    layer.DrawAnimPlayer(&mapPointerPlayer, position.ToScreen() + kMapPointerOffset, CENTER);
}

void Man::PlayUnknownReaction()
{
    // Taken before the direction changes below, so the reaction keeps the facing and scale he had.
    const Transform transform = GetBodyTransform();
    auto* reaction = new ManPlayAnim();
    // Without a bound frame FindSoundInd gives -1, which ManPlayAnim takes as no sound.
    reaction->Setup(GetAnim("unknown"), transform, IUnidirectionalPlayer::RepeatOnce, GetSound("unknown"),
                    FindSoundInd("unknown"));
    ChangeState(reaction);
    backpack.ClearChoice();
    // The stand that follows the finished reaction reads this and faces front.
    direction = Down;
}
