// The character's operations that scripts call. Each traces its call first
// ("FsM->" + its text and arguments); an error is logged as the character's
// and answers 0 (or false) without changing anything.
#include "engine/graphics/Transform.h"
#include "engine/kernel/Log.h"
#include "game/app/GameNames.h"
#include "game/characters/Man.h"
#include "game/characters/ManStates.h"
#include "game/characters/MansManager.h"
#include "game/world/Location.h"
#include "game/world/LocationManager.h"
#include "game/world/Thing.h"
#include "game/world/ThingsManager.h"

namespace {

// Both texts are logged for an index outside the route; they differ only in the leading space.
const char* const kIndexError = "ind  < 0 || ind >= controlPoints.size()";
const char* const kRemoveIndexError = " ind  < 0 || ind >= controlPoints.size()";

// Relies on Up being the lowest and Right the highest of the direction values, with the other two
// between them.
bool IsDirection(int dir) { return dir >= Man::Up && dir <= Man::Right; }

}  // namespace

// Sends him to a point of his route without making it the current one. CheckArrival moves the
// route on only when the destination equals the current point, so arriving at a different one ends
// in standing.
int Man::GoControlPoint(int index)
{
    Trace(QFString("GoControlPoint ") + index);
    if (index < 0 || index >= static_cast<int>(controlPoints.size()))
    {
        Error(kIndexError);
        return 0;
    }
    GoToPointOrThing(controlPoints[static_cast<size_t>(index)], false);
    SetMoveType(Walk);
    return 1;
}

int Man::GoCurrentControlPoint()
{
    Trace("GoCurrentControlPoint ");
    // An empty route, or one shortened below the current point, has no
    // current point to walk to.
    const ControlPoint* current = GetCurrentControlPointChecked();
    if (!current)
    {
        Error(kIndexError);
        return 0;
    }
    GoToPointOrThing(*current, true);
    SetMoveType(Walk);
    return 1;
}

// An unknown thing answers 0 before anything is changed, so he keeps the way and the move type he
// had.
int Man::GoThing(const std::string& thingName)
{
    Trace(QFString("GoThing ") + thingName);
    Thing* thing = ThingsManager::GI().Get(thingName);
    if (!thing)
        return 0;
    GoToThing(thing, Use, true);
    SetMoveType(Walk);
    return 1;
}

// GoThing ends by setting Walk, so Run has to be set after it; the other order would leave him
// walking.
int Man::RunThing(const std::string& thingName)
{
    Trace("RunThing ");
    if (GoThing(thingName) != 1)
        return 0;
    SetMoveType(Run);
    return 1;
}

// Plays in a player of its own, so his state and his body animation go on undisturbed. It repeats
// until something else is played there or stops it.
int Man::Think(const std::string& animation)
{
    Trace(QFString("Think ") + animation);
    thinkPlayer.PlayAnimation(animation, GameNames::LevelCash, IUnidirectionalPlayer::RepeatForever);
    return 1;
}

int Man::RunPoint(int x, int y, const std::string& location)
{
    Trace(QFString("RunPoint ") + x + " " + y + " " + location);
    // A refused way answers 0 and leaves the move type as it was.
    if (!GoToPoint(LocationPoint(Point2DF(static_cast<float>(x), static_cast<float>(y)), location), NoAction, false))
        return 0;
    SetMoveType(Run);
    return 1;
}

int Man::GoPoint(int x, int y, const std::string& location)
{
    Trace(QFString("GoPoint ") + x + " " + y + " " + location);
    GoToPoint(LocationPoint(Point2DF(static_cast<float>(x), static_cast<float>(y)), location), NoAction, false);
    SetMoveType(Walk);
    return 1;
}

int Man::RunMan(const std::string& manName) { return go_man(manName, Run); }

int Man::GoMan(const std::string& manName) { return go_man(manName, Walk); }

// The shared part of RunMan and GoMan, which differ only in the move type. The target is built
// once from the other's virtual position and location; nothing here follows him if he moves on
// afterwards.
int Man::go_man(const std::string& manName, int type)
{
    Trace(QFString("go_man ") + manName + " " + type);
    Man* other = MansManager::GI().Get(manName);
    if (!other)
    {
        Error("(man = MansManager::GI().Get(man_name)) == NULL");
        return 0;
    }
    GoToPoint(LocationPoint(other->virtualPosition, other->virtualLocation), NoAction, true);
    SetMoveType(type);
    return 1;
}

int Man::FindThing(const std::string& thingName)
{
    Trace(QFString("FindThing ") + thingName);
    return backpack.Find(thingName);
}

int Man::AddThing(const std::string& thingName)
{
    Trace(QFString("AddThing ") + thingName);
    return backpack.AddThing(thingName);
}

int Man::DelThing(const std::string& thingName)
{
    LogInfo(QFString("FsM->del_thing ") + thingName);
    return backpack.RemoveThing(thingName);
}

// Answers how many names the thing holds, not how many the backpack took: the results of AddThing
// are not counted. An unknown thing gives -1, which keeps it apart from an empty one, which gives
// 0.
int Man::AddFromThing(const std::string& thingName)
{
    Trace(QFString("AddFromThing ") + thingName);
    Thing* thing = ThingsManager::GI().Get(thingName);
    if (!thing)
        return -1;
    const std::vector<std::string> contents = thing->GetContents();
    for (const std::string& name : contents)
        backpack.AddThing(name);
    return static_cast<int>(contents.size());
}

// Uses the way he faces now and scale 0, which means no depth scaling.
int Man::StartAnim(const std::string& animation) { return StartAnimDirectionScale(animation, direction, 0); }

int Man::StartAnimScale(const std::string& animation, int scale)
{
    return StartAnimDirectionScale(animation, direction, scale);
}

// Scale is a switch, not a factor: 0 leaves the size alone, 1 applies the depth scale, and 2 is
// refused. Both checks come before the new state is made, so a refused call leaves the running
// state in place.
int Man::StartAnimDirectionScale(const std::string& animation, int dir, int scale)
{
    Trace(QFString("start_animEx ") + animation + " " + dir + " " + scale);
    if (!IsDirection(dir))
    {
        Error("start_anim() illegal direction");
        return 0;
    }
    Transform transform;
    // One drawing serves both sides: it is shown as it is for the other directions and mirrored
    // for Left.
    if (dir == Left)
        transform.Mirror(1);
    if (scale == 1)
        GetDepthScale(transform);
    else if (scale != 0)
    {
        Error("start_anim() illegal scale");
        return 0;
    }
    LogInfo(QFString("anim = ") + animation);
    auto* playing = new ManPlayAnim();
    // Has to precede the change of state, because ManPlayAnim's Enter already asks whether the
    // player has finished. Played once, the animation ends in ManStand.
    playing->SetAnim(animation, transform, IUnidirectionalPlayer::RepeatOnce);
    ChangeState(playing);
    return 1;
}

// Only redirects a binding that exists; an unknown name answers 0 and adds none. What is playing
// now is not restarted here.
int Man::ReplaceAnim(const std::string& bindName, const std::string& animation)
{
    Trace("ReplaceAnim ");
    LogInfo(QFString("bind = ") + bindName);
    LogInfo(QFString("anim = ") + animation);
    auto found = animBindings.find(bindName);
    if (found == animBindings.end())
        return 0;
    found->second = animation;
    return 1;
}

int Man::ChangeControlPoint(int index, const std::string& location, int x, int y)
{
    Trace(QFString("ChangeControlPoint ") + index + " " + location + " " + x + " " + y);
    if (index < 0 || index >= static_cast<int>(controlPoints.size()))
    {
        Error(kIndexError);
        return 0;
    }
    // Replaced in place, so the other points keep their indices and the current index stays valid.
    controlPoints[static_cast<size_t>(index)] =
        ControlPoint(Point2DF(static_cast<float>(x), static_cast<float>(y)), location);
    return 1;
}

int Man::AddControlPoint(int index, const std::string& location, int x, int y)
{
    Trace(QFString("AddControlPoint ") + index + " " + location + " " + x + " " + y);
    // An index equal to the count is refused too: nothing is added to an
    // empty route or after its last point.
    if (index < 0 || index >= static_cast<int>(controlPoints.size()))
    {
        Error(kIndexError);
        return 0;
    }
    // Goes in before the point that had this index. With three points, index 1 puts the new one
    // between the first and the second, and the old points 1 and 2 become 2 and 3.
    controlPoints.insert(controlPoints.begin() + index,
                         ControlPoint(Point2DF(static_cast<float>(x), static_cast<float>(y)), location));
    return 1;
}

int Man::RemoveControlPoint(int index)
{
    Trace(QFString("RemoveControlPoint ") + index);
    if (index < 0 || index >= static_cast<int>(controlPoints.size()))
    {
        Error(kRemoveIndexError);
        return 0;
    }
    controlPoints.erase(controlPoints.begin() + index);
    // Keeps the current index on the same point when an earlier one goes: with 3 current, removing
    // 1 makes it 2. Removing the current point itself leaves the index, which then names the
    // following point or, after the last, none; GoCurrentControlPoint reports that as an error.
    if (index < currentControlPoint)
        --currentControlPoint;
    return 1;
}

// The empty sound names make ManInBox skip its sounds on the way in and out.
int Man::InBox(const std::string& inAnim, const std::string& anim, const std::string& outAnim, int dir)
{
    InBoxEx(inAnim, std::string(), anim, std::string(), outAnim, std::string(), dir);
    return 1;
}

int Man::InBoxEx(const std::string& inAnim, const std::string& inSound, const std::string& anim,
                 const std::string& sound, const std::string& outAnim, const std::string& outSound, int dir)
{
    Trace(QFString("InBox ") + inAnim + " " + anim + " " + outAnim + " " + dir);
    if (!IsDirection(dir))
    {
        Error(QFString("InBox() illegal direction ") + dir);
        return 0;
    }
    LogInfo(QFString("in_anim = ") + inAnim);
    LogInfo(QFString("in_sound_name = ") + inSound);
    LogInfo(QFString("anim = ") + anim);
    LogInfo(QFString("sound_name = ") + sound);
    LogInfo(QFString("out_anim = ") + outAnim);
    LogInfo(QFString("out_sound_name = ") + outSound);
    auto* box = new ManInBox();
    box->Setup(inAnim, inSound, anim, sound, outAnim, outSound, dir);
    // Pushed, not exchanged as in StartAnimDirectionScale: the state beneath must survive, because
    // ManInBox pops itself and hands control back to it.
    PushState(box);
    return 1;
}

// Only 1 switches turning on; 0, 2 or -1 switch it off. WalkStep reads the flag on each step, so a
// change during a walk takes effect with the next one.
int Man::UseRotation(int flag)
{
    Trace(QFString("UseRotation ") + flag);
    useRotation = flag == 1;
    return 1;
}

std::string Man::ScriptGetVirtualLocation()
{
    Trace("ScriptGetVirtualLocation");
    return virtualLocation.str();
}

int Man::PlaySound(const std::string& soundName)
{
    Trace(QFString("PlaySound ") + soundName);
    PlaySoundAt(soundName);
    return 1;
}

std::string Man::GetChosenThingName()
{
    Trace("GetChosenThingName");
    return backpack.GetChosenThingName().str();
}

Point2DF Man::GetLocalPos()
{
    Trace("GetLocalPos");
    return position.GetPoint();
}

// Moves him within his location and leaves the way alone. A walk in progress carries on from the
// new place, since WalkStep works out its direction afresh from the position.
void Man::SetLocalPos(const Point2DF& point)
{
    Trace(QFString("SetLocalPos ") + point.x + " " + point.y);
    position.SetPoint(point);
}

std::string Man::GetLocation()
{
    Trace("GetLocation");
    return position.location.str();
}

// An unknown location answers false and changes nothing. A known one replaces only the location
// name; the coordinates stay, so SetLocalPos is needed as well for a different spot.
bool Man::SetLocation(const std::string& location)
{
    Trace(QFString("SetLocation ") + location);
    const Location* found = LocationManager::GI().Get(location);
    if (!found)
        return false;
    // The location's own spelling: the world compares location names
    // exactly, and a name that differs in case would match no door or point.
    position.location = found->GetName();
    return true;
}

bool Man::GetVisible()
{
    Trace("GetVisible");
    return visible;
}

void Man::SetVisible(bool value)
{
    Trace(QFString("SetVisible ") + value);
    visible = value;
}

bool Man::GetVisibleForMans()
{
    Trace("GetVisibleForMans");
    return visibleForMans;
}

// ManInBox sets this flag back to true on its exit, so a false set here lasts no longer than the
// stay in the box.
void Man::SetVisibleForMans(bool value)
{
    Trace(QFString("ScriptSetVisibleForMans ") + value);
    visibleForMans = value;
}

bool Man::GetProtected()
{
    Trace("GetProtected");
    return protectedFlag;
}

void Man::SetProtected(bool value)
{
    Trace(QFString("SetProtected ") + value);
    protectedFlag = value;
}

bool Man::GetDirection()
{
    Trace("GetDirection");
    return direction != Up;
}

void Man::SetDirection(int value)
{
    Trace(QFString("SetDirection ") + value);
    direction = value;
}

// CheckArrival runs the script once, when he stops at his destination, and forgets it. A second
// call before then replaces the first script.
void Man::SetDestinationScript(const std::string& script)
{
    Trace(QFString("SetDestScript ") + script);
    destinationScript = script;
}
