#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Point2D.h"
#include "engine/core/QFString.h"
#include "engine/graphics/AnimPlayer.h"
#include "engine/graphics/Transform.h"
#include "game/app/GameStateManager.h"
#include "game/characters/ControlPoint.h"
#include "game/characters/ManStateRecord.h"
#include "game/world/Backpack.h"
#include "game/world/DrawObject.h"
#include "game/world/LocationPoint.h"
#include "game/world/Restored.h"
#include "script/ScriptObject.h"

class Door;
class GraphicsLayer;
class Location;
class Thing;

// A character of a level: a named object that scripts reach by name, with a
// stack of states (what he is doing now: standing, walking, turning, passing
// a door ...), drawn in depth order at his feet, walking routes of doors and
// carrying a backpack. Two files describe him: the type file in the season's
// "Mans\" folder (speeds, door offsets, animation and sound bindings) and the
// placement file in the level's "Mans\" folder (start place, route, state
// table).
//
// Directions: 0 up (-y), 1 down (+y), 2 left (-x), 3 right (+x); -1 stands
// for arrival in the stepping. Speeds are pixels per frame of the body
// animation. Error lines are "Man(" + name + ")->" + text, trace lines
// "FsM->" + text.
//
// The state stack deletes the states it pops. Assignment (the snapshot's
// use) copies every field listed below, the name and the state stack
// included; the four players are copied whole.
class Man : public Restored<Man>, public NamedGameStateManager<Man>, public DrawObject, public ScriptObject
{
public:
    enum Direction
    {
        Up = 0,
        Down = 1,
        Left = 2,
        Right = 3,
    };
    enum MoveType
    {
        Walk = 0,
        Run = 1,
        Crouch = 2,
    };
    // What the walk ends in (destinationKind).
    enum DestinationKind
    {
        ToThing = 0,
        ToPoint = 1,
        Handled = 2,
    };
    // What happens on arrival (action).
    enum Action
    {
        NoAction = -1,
        Look = 0,
        Use = 1,
        ActionHandled = 2,
    };

    // Only for snapshots: unnamed, every number zero.
    Man();
    explicit Man(const QFString& manName);
    Man(const Man&) = delete;
    Man& operator=(const Man& other);
    // Deletes the states on the stack and a waiting requested one.
    ~Man() override;

    // ---- Files ----

    // Reads the character's type and placement files, takes his snapshot and
    // gives him his first state (standing). A file that throws deletes the
    // character before the exception leaves.
    static Man* LoadNew(std::unique_ptr<Man> man, const QFString& typeKey, const QFString& placementKey);

    // Reads the type file of that key. Missing speeds become (5, 5), missing
    // door offsets keep the constructor's, a missing use_rotation turns
    // rotation off; the first binding of a name stays. A file without a
    // "Man" element throws.
    void LoadInfo(const QFString& key);
    // Reads the placement file of that key: start place, route, state table;
    // then the walk gait and, with a route, the walk to its first point. A
    // start or route location that does not exist throws; so does a file
    // without a "Man" element.
    void Load(const QFString& key);

    // Per frame: the virtual place and depth key follow the position, the
    // four players advance, then the state stack.
    void Update(double dt) override;
    // The top state when visible, the debug drawing when on.
    void Draw(GraphicsLayer& layer) override;
    void Draw(GraphicsLayer* layer) override;

    // "FsM->" + text as an information line.
    void Trace(const QFString& text) const;
    // "Man(" + name + ")->" + text as an error line.
    void Error(const QFString& text) const;

    // A request dropped because another one waits is deleted (the stack owns
    // the states given to it).
    void RequestChangeState(GameState<Man>* state) override;
    void RequestPushState(GameState<Man>* state) override;
    // The state of the waiting request, or null.
    GameState<Man>* GetRequestedState() const { return request == None ? nullptr : pendingState; }

    // ---- Animation and sound bindings ----

    // The resource bound to the name; "Unknown" and an error line when none.
    QFString GetAnim(const QFString& bindName) const;
    QFString GetSound(const QFString& bindName) const;
    // The frame of the sound bound to the name; -1 and an error line when
    // none.
    int GetSoundInd(const QFString& bindName) const;
    // The same without the error line.
    int FindSoundInd(const QFString& bindName) const;
    // Gait prefix ("walk_", "run_", "crouch_") + direction suffix ("up",
    // "down", "along").
    QFString GetGaitAnimName(int dir) const;
    // "stand_front" (up, down) or "stand_along" (left, right), forever.
    void SetStandAnim(int dir);
    // The gait animation of the direction, forever.
    void SetMoveAnim(int dir);
    // Gait and its speed; the gait animation restarts while walking.
    void SetMoveType(int type);
    // "res_\" + sound, once, at the character's level point.
    void PlaySoundAt(const QFString& soundName);
    void PlayBoundSound(const QFString& bindName);
    // The gait's step sound when the body is on its bound frame.
    void PlayStepSound();
    // Scales uniformly by 1 - (floor_offset_y - y) * 0.0025.
    void GetDepthScale(Transform& transform) const;
    float GetDepthScaleFactor() const;
    // Identity, mirrored when facing left, scaled by depth.
    Transform GetBodyTransform() const;
    // The body at the feet (bottom centre of the animation).
    void DrawBody(GraphicsLayer& layer);
    // The mini-map marker at the level point + (0, -250), centred.
    void DrawMapPointer(GraphicsLayer& layer);
    // The hero's "I don't know": the reaction animation and sound replace the
    // top state; the backpack's choice is cleared and he faces down.
    void PlayUnknownReaction();

    // ---- Walk orders ----

    void SetWay(const std::vector<Door*>& newWay, const LocationPoint& dest);
    void ClearWay();
    bool GoToPoint(const LocationPoint& point, int newAction, bool interrupt);
    // Throws when the thing holds nothing for this character.
    bool GoToThing(Thing* thing, int newAction, bool interrupt);
    void GoToPointOrThing(const LocationPoint& point, bool interrupt);
    // The point's y becomes its location's floor line.
    void GoToFloorPoint(LocationPoint& point, bool interrupt);
    bool GoThroughDoor(Door* door);
    Point2DF GetDoorStandPoint(Door* door) const;

    // ---- Stepping and arrival ----

    void MoveStep();
    void WalkStep();
    void CheckArrival();
    int ComputeDirection();
    int ComputeTurnDirection();
    void UpdateStepTarget();
    void StepByDirection(int dir);
    // way[wayIndex], or null when wayIndex lies outside the way.
    Door* GetCurrentWayDoor() const;
    static int ReverseDirection(int dir);
    // (speed.x * 0.5 + 1, speed.y * 0.5 + 1).
    Point2DF GetReachTolerance() const;
    // floor_offset_y of the character's location; 0 when it does not exist.
    int GetFloorLine() const;

    // ---- Script methods (their trace lines first) ----

    QFString GetStateName() override;
    virtual int GoControlPoint(int index);
    virtual int GoCurrentControlPoint();
    virtual int GoThing(const std::string& thingName);
    virtual int RunThing(const std::string& thingName);
    virtual int Think(const std::string& animation);
    virtual int RunPoint(int x, int y, const std::string& location);
    virtual int GoPoint(int x, int y, const std::string& location);
    virtual int RunMan(const std::string& manName);
    virtual int GoMan(const std::string& manName);
    virtual int go_man(const std::string& manName, int type);
    virtual int FindThing(const std::string& thingName);
    virtual int AddThing(const std::string& thingName);
    virtual int DelThing(const std::string& thingName);
    virtual int AddFromThing(const std::string& thingName);
    virtual int StartAnim(const std::string& animation);
    virtual int StartAnimScale(const std::string& animation, int scale);
    virtual int StartAnimDirectionScale(const std::string& animation, int dir, int scale);
    virtual int ReplaceAnim(const std::string& bindName, const std::string& animation);
    virtual int ChangeControlPoint(int index, const std::string& location, int x, int y);
    virtual int AddControlPoint(int index, const std::string& location, int x, int y);
    virtual int RemoveControlPoint(int index);
    virtual int InBox(const std::string& inAnim, const std::string& anim, const std::string& outAnim, int dir);
    virtual int InBoxEx(const std::string& inAnim, const std::string& inSound, const std::string& anim,
                        const std::string& sound, const std::string& outAnim, const std::string& outSound, int dir);
    virtual int UseRotation(int flag);
    virtual std::string ScriptGetVirtualLocation();
    virtual int PlaySound(const std::string& soundName);
    virtual std::string GetChosenThingName();
    virtual Point2DF GetLocalPos();
    virtual void SetLocalPos(const Point2DF& point);
    virtual std::string GetLocation();
    virtual bool SetLocation(const std::string& location);
    virtual bool GetVisible();
    virtual void SetVisible(bool value);
    virtual bool GetVisibleForMans();
    virtual void SetVisibleForMans(bool value);
    virtual bool GetProtected();
    virtual void SetProtected(bool value);
    // True when the direction is not up.
    virtual bool GetDirection();
    virtual void SetDirection(int value);
    virtual void SetDestinationScript(const std::string& script);
    // Nothing here; the hero shows that he does not know how when a use
    // failed.
    virtual void ReactToFailedUse(bool used);

    // ---- Accessors ----

    bool isProtected() const { return protectedFlag; }
    Backpack& GetBackpack() { return backpack; }
    const Backpack& GetBackpack() const { return backpack; }
    AnimPlayer& GetMainPlayer() { return mainPlayer; }
    AnimPlayer& GetShadowPlayer() { return shadowPlayer; }
    AnimPlayer& GetThinkPlayer() { return thinkPlayer; }
    AnimPlayer& GetMapPointerPlayer() { return mapPointerPlayer; }
    const QFString& GetVirtualLocation() const { return virtualLocation; }
    const Point2DF& GetVirtualPosition() const { return virtualPosition; }
    const std::map<QFString, QFString>& GetAnimBindings() const { return animBindings; }
    const std::map<QFString, QFString>& GetSoundBindings() const { return soundBindings; }
    const std::map<QFString, int>& GetSoundFrames() const { return soundFrames; }

    // The route drawing of the debug view.
    void drawControlPoints(GraphicsLayer& layer);

    // The character's fields, read and written by his states, the door
    // passage, the level and the scripts.
    bool controlled = false;
    bool visible = true;
    bool visibleForMans = true;
    int direction = Left;
    Backpack backpack;
    Point2DF speed;
    QFString virtualLocation;
    Point2DF virtualPosition;
    int moveType = Walk;
    Point2DF runSpeed;
    Point2DF walkSpeed;
    Point2DF crouchingSpeed;
    bool useRotation = true;
    Point2DF upDownDpos{0, 10};
    Point2DF leftRightDpos{30, 0};
    Point2DF frontAlongDpos{14, 10};
    Point2DF alongFrontDpos{14, 10};
    // Where a turn puts the character; -1 on an axis leaves that axis.
    Point2DF turnPoint;
    std::map<int, ManStateRecord> stateTable;
    bool protectedFlag = false;
    // Walked from the last element down to index 0.
    std::vector<Door*> way;
    int wayIndex = 0;
    bool wayActive = false;
    LocationPoint destination;
    Point2DF stepTarget;
    Thing* targetThing = nullptr;
    QFString destinationScript;
    int destinationKind = ToPoint;
    int action = NoAction;
    QFString message;
    Point2DF messagePosition;
    std::vector<ControlPoint> controlPoints;
    int currentControlPoint = 0;
    AnimPlayer mainPlayer;
    AnimPlayer shadowPlayer;
    AnimPlayer thinkPlayer;
    AnimPlayer mapPointerPlayer;
    std::map<QFString, QFString> animBindings;
    std::map<QFString, QFString> soundBindings;
    std::map<QFString, int> soundFrames;

protected:
    // The constructors' common part: the stack deletes popped states and
    // names this character as their owner.
    void InitStateStack();
    // Starts the mini-map marker, forever.
    void StartMapPointer(const QFString& animation, const QFString& group);

private:
    // Deletes the states that are on the stack or waiting and not in keep.
    void DeleteStatesNotIn(const std::vector<GameState<Man>*>& keep);
    // The control point at currentControlPoint, or null when the route is
    // empty or the index lies outside it.
    const ControlPoint* GetCurrentControlPointChecked() const;

    // A snapshot (default constructed) shares its states with the character
    // it was taken from and never deletes them.
    bool ownsStates = true;
};
