#pragma once

#include "engine/core/Point2D.h"
#include "engine/core/QFString.h"
#include "engine/graphics/AnimPlayer.h"
#include "engine/graphics/Transform.h"
#include "game/app/GameState.h"
#include "game/world/LocationPoint.h"

class Door;
class GraphicsLayer;
class Man;

// What a character does: the states of his stack. Only the top one is
// updated and drawn.

// Standing; walks off as soon as he has a way.
class ManStand : public GameState<Man>
{
public:
    ManStand();
    void Update(double dt) override;
    void Draw(GraphicsLayer* layer) override;
    void Enter() override;
    void CheckWay();
};

// Walking: one step and the arrival check per frame.
class ManMove : public GameState<Man>
{
public:
    ManMove();
    void Update(double dt) override;
    void Draw(GraphicsLayer* layer) override;
    void Enter() override;
};

// Turning from one direction to another (characters with turn animations).
class ManChangeDirection : public GameState<Man>
{
public:
    ManChangeDirection();
    void Update(double dt) override;
    void Draw(GraphicsLayer* layer) override;
    void Enter() override;
    void Setup(int fromDirection, int toDirection, const Point2DF& newTurnPoint);

protected:
    LocationPoint start;
    Point2DF turnPoint;
    Point2DF end;
    AnimPlayer player;
    int mirror = 0;
    int to = 0;
    int from = 0;
};

// Waiting at a busy door.
class ManWait : public GameState<Man>
{
public:
    ManWait();
    void Update(double dt) override;
    void Draw(GraphicsLayer* layer) override;
    void Enter() override;
    void SetDoor(Door* waitedDoor);
    void SetWaitAnim(int dir);
    void CheckDoor();

protected:
    AnimPlayer player;
    Door* door = nullptr;
};

// Playing one animation, then standing.
class ManPlayAnim : public GameState<Man>
{
public:
    ManPlayAnim();
    void Update(double dt) override;
    void Draw(GraphicsLayer* layer) override;
    void Enter() override;
    void Setup(const QFString& animation, const Transform& newTransform, int repeatMode, const QFString& sound,
               int frame);
    void SetAnim(const QFString& animation, const Transform& newTransform, int repeatMode);
    void CheckFinished();

protected:
    // The sound on its frame: "res_\" + name at the character.
    virtual void PlaySound(const QFString& sound);

    Transform transform;
    AnimPlayer player;
    QFString soundName;
    int soundFrame = -1;
};

// Hiding in a box: in, inside until he has a way, out; then the state
// beneath resumes.
class ManInBox : public GameState<Man>
{
public:
    ManInBox();
    void Update(double dt) override;
    void Draw(GraphicsLayer* layer) override;
    void Exit() override;
    void Enter() override;
    void Setup(const QFString& newInAnim, const QFString& newInSound, const QFString& newAnim,
               const QFString& newSound, const QFString& newOutAnim, const QFString& newOutSound, int dir);

protected:
    // A sound of the way in or out, "res_\" + name at the character; none
    // for an empty name.
    void PlayNamedSound(const QFString& soundName);
    virtual void PlaySound(const QFString& soundName);

    AnimPlayer player;
    int direction = 0;
    QFString inAnim;
    QFString inSound;
    QFString anim;
    QFString sound;
    QFString outAnim;
    QFString outSound;
    int stage = 0;
};
