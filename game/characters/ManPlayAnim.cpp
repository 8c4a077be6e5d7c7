#include "engine/graphics/AncherPoint.h"
#include "engine/graphics/GraphicsLayer.h"
#include "game/app/GameNames.h"
#include "game/characters/Man.h"
#include "game/characters/ManStates.h"

ManPlayAnim::ManPlayAnim() : GameState<Man>("PlayAnim") {}

void ManPlayAnim::Setup(const QFString& animation, const Transform& newTransform, int repeatMode,
                        const QFString& sound, int frame)
{
    transform = newTransform;
    player.PlayAnimation(animation, GameNames::LevelCash, repeatMode);
    soundName = sound;
    soundFrame = frame;
}

void ManPlayAnim::SetAnim(const QFString& animation, const Transform& newTransform, int repeatMode)
{
    Setup(animation, newTransform, repeatMode, QFString(), -1);
}

void ManPlayAnim::Enter()
{
    // Not yet on the stack: a change made at once here would replace the
    // state beneath and leave this one on top of the new one. Asked for, it
    // replaces this state right after the push.
    if (player.IsFinished())
        manager->RequestChangeState(new ManStand);
}

void ManPlayAnim::Update(double dt)
{
    player.Update(dt);
    if (soundFrame != -1 && player.GetFrame() == soundFrame && player.IsFrameChanged())
        PlaySound(soundName);
    CheckFinished();
}

void ManPlayAnim::CheckFinished()
{
    // An animation played forever never gets here; something else must
    // replace the state.
    if (player.IsFinished())
        manager->ChangeState(new ManStand);
}

void ManPlayAnim::PlaySound(const QFString& sound) { owner->PlaySoundAt(sound); }

void ManPlayAnim::Draw(GraphicsLayer* layer)
{
    if (layer)
        layer->DrawAnimPlayer(&player, owner->position.ToScreen(), BOTTOM_WCENTER, transform);
}
