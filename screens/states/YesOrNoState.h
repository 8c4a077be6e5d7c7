#pragma once

#include <CEGUI/Event.h>

#include <vector>

#include "engine/core/QFString.h"
#include "engine/core/Singleton.h"
#include "game/app/GameState.h"

class Game;
class GraphicsLayer;
namespace CEGUI {
class Window;
}

// The game's one yes-or-no question, modal over the screen that asked. The
// asker sets the message, pushes the dialog, and reads the answer in its
// first update after the dialog has popped. One lasting instance.
class YesOrNoState : public GameState<Game>, public SimpleSingleton<YesOrNoState>
{
public:
    // Once, after the layout is loaded: finds "Root/YesOrNo" and connects
    // "Yes" and "No"; the window keeps the visibility the layout gives it
    // until the dialog is first entered and left. Calling it again connects
    // the windows of the current GUI afresh.
    void Init();

    // The string id (group "Game") of the next question.
    void SetMessage(const QFString& id) { messageId = id; }
    const QFString& GetMessage() const { return messageId; }
    // The answer to the last question: true for yes.
    bool GetResult() const { return answer; }

    // The state below draws.
    void Draw(GraphicsLayer* layer) override;
    void Exit() override;
    // The window shown modal with the question; the answer starts as no.
    void Enter() override;

private:
    friend class SimpleSingleton<YesOrNoState>;
    YesOrNoState();

    void Answer(bool yes);

    bool answer = false;
    QFString messageId;
    CEGUI::Window* window = nullptr;
    std::vector<CEGUI::Event::Connection> connections;
};
