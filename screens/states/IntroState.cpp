/*
 * Plays one movie and hands over to the next state when it ends or is skipped. The path and the
 * next state must be set before the screen is entered, because Enter opens the stored path; the
 * FlashTexture made there lives until Exit.
 */
#include "screens/states/IntroState.h"

#include "engine/input/Cursor.h"
#include "engine/kernel/Log.h"
#include "engine/media/FlashTexture.h"
#include "engine/media/SoundManager.h"
#include "game/app/Game.h"
#include "game/app/KeyboardState.h"

namespace {

constexpr int EscapeKey = 0x1B;
constexpr int LeftButton = 0;

}  // namespace

IntroState::IntroState() : GameState<Game>("IntroState") {}

IntroState::~IntroState() = default;

void IntroState::Set(GameState<Game>* nextState, const QFString& moviePath)
{
    next = nextState;
    movie = moviePath;
}

void IntroState::Enter()
{
    SoundManager::GI().StopAll();
    flash = std::make_unique<FlashTexture>();
    flash->Open(movie, MovieWidth, MovieHeight);
    if (flash->GetTotalFrames() == -1)
    {
        // Carried out at the end of this push: nothing is shown.
        LogWrite("IntroState: no movie " + movie + ", skipped");
        // Requested rather than changed at once, because the state stack is still in the middle of
        // entering this screen.
        if (next)
            manager->RequestChangeState(next);
        return;
    }
    flash->SetScale(MovieScale);
}

void IntroState::Update(double /*dt*/)
{
    if (!flash)
        return;
    flash->Update();
    if (flash->IsPlaying() && !Cursor::GI().IsButtonPressed(LeftButton) && !KeyboardState::GI().IsDown(EscapeKey))
        return;
    flash->Stop();
    Finish();
}

void IntroState::Finish()
{
    // Without a next state the screen stays current and keeps its movie, since only Exit lets go
    // of it.
    if (!next)
    {
        LogError("IntroState: no state to go to after " + movie);
        return;
    }
    // The change exits this screen: the last thing done here.
    manager->ChangeState(next);
}

void IntroState::Draw(GraphicsLayer* layer)
{
    if (flash)
        flash->Draw(0, 0, layer);
}

void IntroState::Exit()
{
    if (!flash)
        return;
    flash->Release();
    flash.reset();
}
