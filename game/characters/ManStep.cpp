// A character's walking step and arrival: one axis at a time, to the floor
// line first, turning at chosen points; then the thing, the next door or the
// destination.
#include <algorithm>
#include <cmath>

#include "game/characters/Man.h"
#include "game/characters/ManChangeLocation.h"
#include "game/characters/ManStates.h"
#include "game/characters/ScriptRunner.h"
#include "game/world/Door.h"
#include "game/world/DoorsManager.h"
#include "game/world/Location.h"
#include "game/world/LocationManager.h"
#include "game/world/Thing.h"

namespace {

// Returned in place of a direction by both compute methods, so it must stay outside the values
// from Up to Right.
const int kArrived = -1;

}  // namespace

// Half a step and one unit to either side. The window is therefore wider than a step, and he
// cannot jump over his target: at speed 4 it reaches 3 each way, 6 in all.
Point2DF Man::GetReachTolerance() const { return Point2DF(speed.x * 0.5f + 1, speed.y * 0.5f + 1); }

int Man::GetFloorLine() const
{
    // Quietly: the step asks every frame.
    const Location* location = LocationManager::GI().GetRegistry().Find(position.location);
    return location ? location->GetFloorOffsetY() : 0;
}

// A null result covers both a way without doors and one whose doors are all behind him; callers
// then head for the destination itself.
Door* Man::GetCurrentWayDoor() const
{
    if (wayIndex < 0 || wayIndex >= static_cast<int>(way.size()))
        return nullptr;
    return way[static_cast<size_t>(wayIndex)];
}

int Man::ReverseDirection(int dir)
{
    switch (dir)
    {
    case Up:
        return Down;
    case Down:
        return Up;
    case Left:
        return Right;
    case Right:
        return Left;
    default:
        return dir;
    }
}

void Man::UpdateStepTarget()
{
    if (Door* door = GetCurrentWayDoor())
        stepTarget = door->GetInPoint(GetName());
    else
        stepTarget = destination.GetPoint();
}

// The y axis grows downwards, so Up subtracts. A value that is no direction moves nothing.
void Man::StepByDirection(int dir)
{
    switch (dir)
    {
    case Up:
        position.y -= speed.y;
        break;
    case Down:
        position.y += speed.y;
        break;
    case Left:
        position.x -= speed.x;
        break;
    case Right:
        position.x += speed.x;
        break;
    default:
        break;
    }
}

// Goes to the floor line, along it, then up or down to the target, snapping each axis once it is
// within tolerance. With speed (4, 2), floor 300, position (100, 320) and target (200, 280), he
// goes Up to y 302, where the remaining 2 is within tolerance and y becomes 300. Then he goes
// Right to x 200, and Up again to 280.
int Man::ComputeDirection()
{
    const Point2DF d = stepTarget - position.GetPoint();
    const Point2DF tol = GetReachTolerance();
    const float floor = static_cast<float>(GetFloorLine());
    if (std::fabs(d.x) > tol.x)
    {
        if (std::fabs(position.y - floor) > tol.y)
            return position.y > floor ? Up : Down;
        position.y = floor;
        return d.x > 0 ? Right : Left;
    }
    // Snapped exactly, so the last stretch is purely vertical and small errors do not add up from
    // one target to the next.
    position.x = stepTarget.x;
    if (std::fabs(d.y) <= tol.y)
    {
        position.y = stepTarget.y;
        return kArrived;
    }
    return d.y > 0 ? Down : Up;
}

// Chooses the direction when turns are animated. A turn covers ground, so it has to begin before
// the corner: the distances tell how early, and turnPoint tells ManChangeDirection where he stands
// afterwards, with -1 for an axis that stays. The loop repeats at most once, after y has been put
// on the floor line.
int Man::ComputeTurnDirection()
{
    const Point2DF& t = stepTarget;
    const Point2DF& ud = upDownDpos;
    const Point2DF& lr = leftRightDpos;
    const Point2DF& fa = frontAlongDpos;
    const Point2DF& af = alongFrontDpos;
    const float floor = static_cast<float>(GetFloorLine());
    const bool along = direction == Left || direction == Right;
    for (;;)
    {
        turnPoint = Point2DF(-1, -1);
        const Point2DF d = t - position.GetPoint();
        const Point2DF tol = GetReachTolerance();
        if (along && position.y == floor)
        {
            const int h = d.x > 0 ? Right : (d.x < 0 ? Left : kArrived);
            // A target within 2 units of the floor line needs no vertical stretch, so only the
            // horizontal distance counts.
            if (std::fabs(t.y - floor) < 2.0f)
            {
                if (std::fabs(d.x) < lr.x)
                    turnPoint.x = t.x;
                return h;
            }
            // Going the other way first takes a left-right turn, so the larger of the two
            // distances applies. Heading Right from x 165 to (180, 250) on floor 300, with
            // alongFrontDpos (20, 60), the remaining 15 is below 20: he turns Up now, and since 50
            // is below 60 the turn ends right at (180, 250).
            const float m = h == direction ? af.x : std::max(lr.x, af.x);
            if (std::fabs(d.x) >= m)
                return h;
            turnPoint.x = t.x;
            if (std::fabs(d.y) < af.y)
                turnPoint.y = t.y;
            return d.y > 0 ? Down : Up;
        }
        if (along)
        {
            // Off the floor line while walking along: onto it first.
            position.y = floor;
            continue;
        }
        // An exact comparison works here because turns and snapping copy the target's x unchanged.
        if (position.x != t.x)
        {
            const int v = position.y < floor ? Down : Up;
            const float m = v == direction ? fa.y : std::max(ud.y, fa.y);
            if (std::fabs(position.y - floor) >= m)
                return v;
            turnPoint.y = floor;
            if (std::fabs(d.x) < fa.x)
            {
                position.x = t.x;
                return Down;
            }
            return d.x > 0 ? Right : Left;
        }
        if (std::fabs(d.y) < tol.y)
        {
            position.y = t.y;
            return kArrived;
        }
        if (std::fabs(d.y) < ud.y)
            turnPoint.y = t.y;
        return d.y > 0 ? Down : Up;
    }
}

// One step towards the next door or the destination. The target is fetched anew each time, so it
// follows a change of the way index.
void Man::WalkStep()
{
    UpdateStepTarget();
    const int d = useRotation ? ComputeTurnDirection() : ComputeDirection();
    if (d == kArrived)
        return;
    if (d != direction)
    {
        SetMoveAnim(d);
        // With turning on, the direction stays the old one until ManChangeDirection has finished
        // and sets it; without it the new direction holds at once, for the step below too.
        if (useRotation)
        {
            auto* turn = new ManChangeDirection();
            turn->Setup(direction, d, turnPoint);
            RequestChangeState(turn);
        }
        else
            direction = d;
    }
    // The distance depends on the animation's frames, not on the time passed: he moves only in an
    // update in which the frame changed.
    if (mainPlayer.IsFrameChanged())
    {
        PlayStepSound();
        StepByDirection(direction);
    }
}

void Man::CheckArrival()
{
    const Point2DF tol = GetReachTolerance();
    const QFString manName = GetName();

    // Comes first and does not return, so one step can both deal with the thing and reach a door
    // or the destination. Marking the action as handled keeps it from being done a second time.
    if (targetThing && targetThing->IsManAtDestination(manName, position, tol))
    {
        if (destinationKind == ToThing)
        {
            if (action == Look)
                ThingInfoDisplay::Show(targetThing->GetInfo(), targetThing->GetPosition().ToScreen());
            else if (action == Use)
            {
                const QFString script = targetThing->GetScriptName(manName);
                if (!script.IsEmpty())
                    ScriptRunner::Run(script, manName);
            }
            destinationKind = Handled;
            action = ActionHandled;
        }
        targetThing = nullptr;
    }

    if (Door* door = GetCurrentWayDoor())
        if (door->IsAtInPoint(manName, position, tol))
        {
            if (!door->IsBusy())
            {
                Door* pair = DoorsManager::GI().Get(door->GetToDoor());
                if (!pair)
                {
                    // No door to come out of: he stops here instead.
                    Error("door " + door->GetName() + " has no pair door " + door->GetToDoor());
                    ClearWay();
                    RequestChangeState(new ManStand());
                    return;
                }
                auto* passage = new ManChangeLocation();
                passage->SetDoors(door, pair);
                RequestChangeState(passage);
                return;
            }
            // A controlled character gives up his way at a busy door; the others wait there and
            // keep theirs.
            if (controlled)
            {
                ClearWay();
                RequestChangeState(new ManStand());
                return;
            }
            auto* wait = new ManWait();
            wait->SetDoor(door);
            RequestChangeState(wait);
            return;
        }

    if (!destination.IsNearInLocation(position, tol))
        return;
    if (destinationKind == ToPoint)
    {
        if (action == Look)
            ThingInfoDisplay::Show(message, messagePosition);
        destinationKind = Handled;
        action = ActionHandled;
    }
    // Removes what the tolerance left over, and makes the position match the destination exactly.
    position = destination;
    ClearWay();

    // On a route the next control point follows at once, without standing.
    if (const ControlPoint* current = GetCurrentControlPointChecked())
        if (*current == destination)
        {
            // Wraps round to the start: with three points, 2 is followed by 0. The checked current
            // point guarantees that the count is not zero.
            currentControlPoint = (currentControlPoint + 1) % static_cast<int>(controlPoints.size());
            GoToPointOrThing(controlPoints[static_cast<size_t>(currentControlPoint)], false);
            // Only the step, without another arrival check: points lying close together are taken
            // one per update instead of calling each other in turn.
            WalkStep();
            return;
        }

    if (!destinationScript.IsEmpty())
    {
        // Copied and cleared before the run, so a destination script that the script itself sets
        // is kept for the next arrival.
        const QFString script = destinationScript;
        destinationScript = QFString();
        ScriptRunner::Run(script, manName);
    }
    RequestChangeState(new ManStand());
}

// The step comes first, so arrival is judged by the place he has just reached.
void Man::MoveStep()
{
    WalkStep();
    CheckArrival();
}
