/*
 * Runs a character's stay in a box as three stages played by one animation player: getting in,
 * inside, getting out. Setup must come before the state is pushed, since Enter already starts the
 * first animation and sound. Update moves the stage on, and the last stage pops the state.
 */
#include "engine/graphics/AncherPoint.h"
#include "engine/graphics/GraphicsLayer.h"
#include "game/app/GameNames.h"
#include "game/characters/Man.h"
#include "game/characters/ManStates.h"

namespace {

enum Stage
{
    GettingIn = 0,
    Inside = 1,
    GettingOut = 2,
};

}  // namespace

ManInBox::ManInBox() : GameState<Man>("ManInBox") {}

void ManInBox::Setup(const QFString& newInAnim, const QFString& newInSound, const QFString& newAnim,
                     const QFString& newSound, const QFString& newOutAnim, const QFString& newOutSound, int dir)
{
    inAnim = newInAnim;
    inSound = newInSound;
    anim = newAnim;
    // Kept, though no stage plays it.
    sound = newSound;
    outAnim = newOutAnim;
    outSound = newOutSound;
    direction = dir;
}

void ManInBox::Enter()
{
    stage = GettingIn;
    PlayNamedSound(inSound);
    player.PlayAnimation(inAnim, GameNames::Game);
}

void ManInBox::Update(double dt)
{
    // The character's update has just set z to his y: hidden, he is drawn
    // one depth unit further back.
    owner->z -= 1;
    player.Update(dt);
    if (stage == GettingIn && player.IsFinished())
    {
        stage = Inside;
        player.PlayAnimation(anim, GameNames::Game);
    }
    // Tested after the stage above in the same update: a way given while he was still getting in
    // takes him from GettingIn through Inside to GettingOut at once, without cutting the first
    // animation short.
    if (stage == Inside && owner->wayActive)
    {
        stage = GettingOut;
        PlayNamedSound(outSound);
        player.PlayAnimation(outAnim, GameNames::Game);
    }
    if (stage == GettingOut && player.IsFinished())
        manager->PopState();
}

// Leaving the box by any route makes him visible to the others again, even when something other
// than the last stage removes the state.
void ManInBox::Exit() { owner->visibleForMans = true; }

void ManInBox::PlayNamedSound(const QFString& soundName)
{
    // The plain hiding passes no sounds.
    if (!soundName.IsEmpty())
        PlaySound(soundName);
}

void ManInBox::PlaySound(const QFString& soundName) { owner->PlaySoundAt(soundName); }

void ManInBox::Draw(GraphicsLayer* layer)
{
    if (!layer)
        return;
    Transform transform;
    if (direction == Man::Right)
        transform.Mirror(1);
    layer->DrawAnimPlayer(&player, owner->position.ToScreen(), BOTTOM_WCENTER, transform);
}
