#pragma once

#include <memory>

#include "engine/core/QFString.h"
#include "engine/core/Singleton.h"
#include "game/app/GameState.h"

class FlashTexture;
class Game;
class GraphicsLayer;

// The movie screen: one Flash movie over the whole canvas, then a change of
// the state stack to the state it was given. A left click or Esc skips the
// movie; one that cannot be opened or does not play is skipped at once.
// Every movie of the game plays here, one at a time.
class IntroState : public GameState<Game>, public SimpleSingleton<IntroState>
{
public:
    // The movie is opened at this size and drawn at this scale, covering the
    // 1024 by 768 canvas.
    static constexpr int MovieWidth = 800;
    static constexpr int MovieHeight = 600;
    static constexpr float MovieScale = 1.28f;

    IntroState();
    ~IntroState() override;
    IntroState(const IntroState&) = delete;
    IntroState& operator=(const IntroState&) = delete;

    // The movie to play at the next entry and the state to change to after
    // it (not owned); the caller then changes, or asks to change, to this
    // screen.
    void Set(GameState<Game>* next, const QFString& movie);

    // Advances the movie; once it has ended, or on a left click or while Esc
    // is down, stops it and changes at once to the next state.
    void Update(double dt) override;
    void Draw(GraphicsLayer* layer) override;
    // Lets go of the movie.
    void Exit() override;
    // Stops every sound and starts the movie; without one, asks for the
    // next state.
    void Enter() override;

    const QFString& GetMovie() const { return movie; }
    GameState<Game>* GetNext() const { return next; }
    // The movie on screen; null outside the screen.
    FlashTexture* GetFlash() const { return flash.get(); }

private:
    void Finish();

    QFString movie;
    GameState<Game>* next = nullptr;
    std::unique_ptr<FlashTexture> flash;
};
