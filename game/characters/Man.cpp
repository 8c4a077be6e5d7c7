/*
 * Implements a character as a stack of states with position, route, animations and sounds around
 * it. LoadNew builds one from two XML files, after which Update advances the players and the top
 * state, and Draw lets that state paint. Assignment serves snapshots: the copy shares the state
 * pointers, so ownsStates decides which side deletes them. States are handed over with the push
 * and request calls and must come from new, as this class deletes them.
 */
#include "game/characters/Man.h"

#include <tinyxml.h>

#include <algorithm>
#include <memory>

#include "engine/core/XmlUtils.h"
#include "engine/graphics/AncherPoint.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/kernel/Log.h"
#include "game/app/EngineSettings.h"
#include "game/app/GameNames.h"
#include "game/characters/ManStates.h"
#include "game/world/Location.h"
#include "game/world/LocationManager.h"

namespace {

const uint32_t kFacingColour = 0xFF00FF;
const uint32_t kRouteColour = 0x000000;
const uint32_t kCurrentPointColour = 0xFF8000;
const uint32_t kPointColour = 0x00FF00;
// Half the side of a route point's square, which is thus 9 by 9.
const float kPointHalf = 4.5f;
const float kFacingLength = 100;

// The first child element "Man" of the document of that key; throws when
// the file has none (it did not parse, or it is some other file).
const TiXmlElement* LoadManElement(TiXmlDocument& document, const QFString& key)
{
    // The element returned lives inside document, so the caller must keep the document for as long
    // as it uses the element.
    XmlUtils::LoadDocument(document, key);
    const TiXmlElement* element = document.FirstChildElement("Man");
    if (!element)
        throw "cannot find Man element in " + key;
    return element;
}

bool Contains(const std::vector<GameState<Man>*>& states, GameState<Man>* state)
{
    return std::find(states.begin(), states.end(), state) != states.end();
}

}  // namespace

// Makes an empty character to be filled by assignment. With ownsStates false its destructor leaves
// the states alone, as they belong to the character they were copied from.
Man::Man()
{
    InitStateStack();
    ownsStates = false;
    direction = 0;
    useRotation = false;
    upDownDpos = Point2DF();
    leftRightDpos = Point2DF();
    frontAlongDpos = Point2DF();
    alongFrontDpos = Point2DF();
}

Man::Man(const QFString& manName) : NamedGameStateManager<Man>(manName) { InitStateStack(); }

Man::~Man()
{
    // The states are deleted without Exit being called on them.
    if (ownsStates)
        DeleteStatesNotIn({});
}

void Man::InitStateStack()
{
    // Popped states are deleted by the manager, and the states pushed here get this character as
    // their owner.
    SetDeletePoppedStates(true);
    SetOwner(this);
}

void Man::StartMapPointer(const QFString& animation, const QFString& group)
{
    // The marker repeats without end; Update advances it together with the other players.
    mapPointerPlayer.PlayAnimation(animation, group, IUnidirectionalPlayer::RepeatForever);
}

// Empties the stack, drops the waiting request and deletes the states concerned, except those in
// keep. Callers pass in keep the states that someone else still points to.
void Man::DeleteStatesNotIn(const std::vector<GameState<Man>*>& keep)
{
    GameState<Man>* waiting = request == None ? nullptr : pendingState;
    request = None;
    pendingState = nullptr;
    std::vector<GameState<Man>*> states;
    // The member stack is emptied first, so it holds no dangling pointer while the states are
    // being deleted.
    states.swap(stack);
    // A waiting state that is also on the stack is listed once, so that it is not deleted twice.
    if (waiting && !Contains(states, waiting))
        states.push_back(waiting);
    for (GameState<Man>* state : states)
        if (!Contains(keep, state))
            delete state;
}

// Copies in both directions, to a snapshot and back. The owner and ownsStates are left out on
// purpose of this: each side keeps its own role. On a restore, states that the snapshot also lists
// survive: with A, B and C on the stack and A and B in the snapshot, only C is deleted.
Man& Man::operator=(const Man& other)
{
    if (this == &other)
        return *this;
    // The states that this character's stack held are dropped without
    // running again (a restore gives him the snapshot's stack).
    if (ownsStates)
        DeleteStatesNotIn(other.stack);
    else
    {
        // A side that does not own its states just forgets the request and deletes nothing.
        request = None;
        pendingState = nullptr;
    }
    SetName(other.GetName());
    // Only the pointers are copied. The other side's waiting request is not taken over, so this
    // character has none afterwards.
    stack = other.stack;
    deletePoppedStates = other.deletePoppedStates;

    DrawObject::operator=(other);
    controlled = other.controlled;
    visible = other.visible;
    visibleForMans = other.visibleForMans;
    direction = other.direction;
    backpack = other.backpack;
    speed = other.speed;
    virtualLocation = other.virtualLocation;
    virtualPosition = other.virtualPosition;
    moveType = other.moveType;
    runSpeed = other.runSpeed;
    walkSpeed = other.walkSpeed;
    crouchingSpeed = other.crouchingSpeed;
    useRotation = other.useRotation;
    upDownDpos = other.upDownDpos;
    leftRightDpos = other.leftRightDpos;
    frontAlongDpos = other.frontAlongDpos;
    alongFrontDpos = other.alongFrontDpos;
    turnPoint = other.turnPoint;
    stateTable = other.stateTable;
    protectedFlag = other.protectedFlag;
    way = other.way;
    wayIndex = other.wayIndex;
    wayActive = other.wayActive;
    destination = other.destination;
    stepTarget = other.stepTarget;
    targetThing = other.targetThing;
    destinationScript = other.destinationScript;
    destinationKind = other.destinationKind;
    action = other.action;
    message = other.message;
    messagePosition = other.messagePosition;
    controlPoints = other.controlPoints;
    currentControlPoint = other.currentControlPoint;
    mainPlayer = other.mainPlayer;
    shadowPlayer = other.shadowPlayer;
    thinkPlayer = other.thinkPlayer;
    mapPointerPlayer = other.mapPointerPlayer;
    animBindings = other.animBindings;
    soundBindings = other.soundBindings;
    soundFrames = other.soundFrames;
    return *this;
}

// LoadInfo has to run before Load, which copies the walking speed into the current speed. Both
// throw when the file has no "Man" element, and the unique_ptr then deletes the half-made
// character. On success the caller owns the result.
Man* Man::LoadNew(std::unique_ptr<Man> man, const QFString& typeKey, const QFString& placementKey)
{
    man->LoadInfo(typeKey);
    man->Load(placementKey);
    man->Save();
    man->PushState(new ManStand());
    return man.release();
}

void Man::Trace(const QFString& text) const { LogInfo("FsM->" + text); }

void Man::Error(const QFString& text) const { LogError("Man(" + GetName() + ")->" + text); }

// Takes over the state in every case: when another request is already waiting, the new state is
// deleted here, because the base class would drop the pointer and leak it. The caller must not use
// the state after a refused request.
void Man::RequestChangeState(GameState<Man>* state)
{
    if (request != None)
    {
        // Asking again for the state that is already waiting must not delete it, since
        // ExecuteRequest will still use it.
        if (state != pendingState)
            delete state;
        return;
    }
    NamedGameStateManager<Man>::RequestChangeState(state);
}

void Man::RequestPushState(GameState<Man>* state)
{
    // The same ownership rule as in RequestChangeState applies to a refused push.
    if (request != None)
    {
        if (state != pendingState)
            delete state;
        return;
    }
    NamedGameStateManager<Man>::RequestPushState(state);
}

void Man::LoadInfo(const QFString& key)
{
    TiXmlDocument document;
    const TiXmlElement* element = LoadManElement(document, key);

    // Each speed falls back on its own, so one missing attribute does not disturb the other two.
    const Point2DF fallbackSpeed(5.0f, 5.0f);
    if (XmlUtils::LoadPoint(element, "walk_speed", walkSpeed) != TIXML_SUCCESS)
        walkSpeed = fallbackSpeed;
    if (XmlUtils::LoadPoint(element, "run_speed", runSpeed) != TIXML_SUCCESS)
        runSpeed = fallbackSpeed;
    if (XmlUtils::LoadPoint(element, "crouching_speed", crouchingSpeed) != TIXML_SUCCESS)
        crouchingSpeed = fallbackSpeed;

    // The door offsets have no fallback here, unlike the speeds; the constructors of kinds such as
    // CommonMan have set theirs before.
    XmlUtils::LoadPoint(element, "up_down_dpos", upDownDpos);
    XmlUtils::LoadPoint(element, "left_right_dpos", leftRightDpos);
    XmlUtils::LoadPoint(element, "front_along_dpos", frontAlongDpos);
    XmlUtils::LoadPoint(element, "along_front_dpos", alongFrontDpos);

    if (XmlUtils::LoadBool(element, "use_rotation", useRotation) != 0)
        useRotation = false;

    shadowPlayer.SetAnimation("man_shadow", GameNames::LevelCash);

    if (const TiXmlElement* list = element->FirstChildElement("Animations"))
        for (const TiXmlElement* e = list->FirstChildElement("Animation"); e; e = e->NextSiblingElement())
        {
            const char* bindName = e->Attribute("name");
            if (!bindName)
            {
                // An incomplete entry is reported and skipped, and the rest of the list is still
                // read.
                Error("anim_ellement->Attribute(name)");
                continue;
            }
            const char* resName = e->Attribute("res_name");
            if (!resName)
            {
                Error("anim_ellement->Attribute(res_name)");
                continue;
            }
            animBindings.emplace(bindName, resName);
        }

    if (const TiXmlElement* list = element->FirstChildElement("Sounds"))
        for (const TiXmlElement* e = list->FirstChildElement("Sound"); e; e = e->NextSiblingElement())
        {
            int frame = -1;
            if (e->QueryIntAttribute("ind", &frame) != TIXML_SUCCESS)
            {
                Error("ellement->Attribute(ind)");
                // A missing frame number does not drop the sound: it is kept with frame -1,
                // whereas a missing name or resource name skips the entry.
                frame = -1;
            }
            const char* bindName = e->Attribute("name");
            if (!bindName)
            {
                Error("sound_ellement->Attribute(name)");
                continue;
            }
            const char* resName = e->Attribute("res_name");
            if (!resName)
            {
                Error("sound_ellement->Attribute(res_name)");
                continue;
            }
            soundBindings.emplace(bindName, resName);
            // The frame is stored under the same name as the resource, so the two tables are read
            // with one key.
            soundFrames.emplace(bindName, frame);
        }
}

void Man::Load(const QFString& key)
{
    TiXmlDocument document;
    const TiXmlElement* element = LoadManElement(document, key);

    if (const char* text = element->Attribute("loc"))
        position.location = text;
    else
        Error("ellement->Attribute(loc)");
    // The locations must be loaded before the characters, because an unknown starting location
    // ends the load with an exception.
    if (!LocationManager::GI().Get(position.location))
        throw "illegal start location = " + position.location;

    // The point is read into a copy, so a failed read leaves the position unchanged.
    Point2DF at = position.GetPoint();
    if (XmlUtils::LoadPoint(element, at) != TIXML_SUCCESS)
        Error("pos");
    else
        position.SetPoint(at);

    if (const TiXmlElement* list = element->FirstChildElement("Way"))
        // Every element from the first "Point" on, whatever its name; other
        // nodes (comments) are skipped.
        for (const TiXmlNode* node = list->FirstChild("Point"); node; node = node->NextSibling())
        {
            const TiXmlElement* e = node->ToElement();
            if (!e)
                continue;
            // A point with an unreadable position is reported but still added, so the points after
            // it keep their index. An unknown location is stricter and throws.
            ControlPoint point;
            Point2DF p;
            if (XmlUtils::LoadPoint(e, p) != TIXML_SUCCESS)
                Error("pos");
            else
                point.SetPoint(p);
            if (const char* text = e->Attribute("loc"))
                point.location = text;
            else
                Error("ellement->Attribute(loc)");
            if (!LocationManager::GI().Get(point.location))
                throw QFString("illegal conrtol point + ") + static_cast<int>(controlPoints.size()) +
                    " location = " + position.location;
            controlPoints.push_back(point);
        }

    if (const TiXmlElement* list = element->FirstChildElement("States"))
        for (const TiXmlNode* node = list->FirstChild("State"); node; node = node->NextSibling())
        {
            const TiXmlElement* e = node->ToElement();
            if (!e)
                continue;
            ManStateRecord record;
            // A record without a readable number is kept with id 0; the entries inside it are
            // treated the same way.
            if (e->QueryIntAttribute("id", &record.id) != TIXML_SUCCESS)
            {
                LogError("ellement->Attribute(id)");
                record.id = 0;
            }
            for (const TiXmlNode* infoNode = e->FirstChild("ManInfo"); infoNode; infoNode = infoNode->NextSibling())
            {
                const TiXmlElement* ie = infoNode->ToElement();
                if (!ie)
                    continue;
                ManStateInfo info;
                XmlUtils::LoadPoint(ie, "distanse", info.distanse);
                if (ie->QueryIntAttribute("id", &info.id) != TIXML_SUCCESS)
                {
                    LogError("ellement->Attribute(id)");
                    info.id = 0;
                }
                if (const char* text = ie->Attribute("script_name"))
                    info.scriptName = text;
                else
                    LogError("ellement->Attribute(script_name)");
                record.infos.emplace(info.id, info);
            }
            stateTable.emplace(record.id, record);
        }

    // Every load starts at walking pace, with the speed that LoadInfo has set.
    speed = walkSpeed;
    moveType = Walk;
    // Skipped while the stack is empty, as it is in LoadNew; it serves a character loaded again
    // during its "Move" state.
    if (GameStateManager<Man>::GetStateName() == "Move")
        SetMoveAnim(direction);

    // The route starts at its first point; the test keeps a character without a route from reading
    // an empty list.
    if (!controlPoints.empty())
        GoToPointOrThing(controlPoints[0], false);
}

void Man::Update(double dt)
{
    // The virtual place is set back to the real one at each update, before the state runs.
    virtualLocation = position.location;
    virtualPosition = position.GetPoint();
    // Taken before the state runs, so a step made in this update reaches z in the next one.
    z = *position.yRef;
    mainPlayer.Update(dt);
    shadowPlayer.Update(dt);
    thinkPlayer.Update(dt);
    mapPointerPlayer.Update(dt);
    // Comes last: the top state runs and then the waiting request. An animation started there gets
    // its first time step from the player updates of the next frame.
    NamedGameStateManager<Man>::Update(dt);
}

void Man::Draw(GraphicsLayer* layer)
{
    if (layer)
        Draw(*layer);
}

void Man::Draw(GraphicsLayer& layer)
{
    // An exception from the state or the debug drawing ends here with a log line; what is left of
    // this character's drawing is skipped for the frame.
    try
    {
        if (visible && !stack.empty())
            stack.back()->Draw(&layer);
        // Stands outside the test for visible, so the route and position of a hidden character can
        // be seen too.
        if (IsShowDebugInfo())
        {
            drawControlPoints(layer);
            const Point2DF at = position.ToScreen();
            // Left points to the left and every other direction value to the right.
            const Point2DF facing(direction == Left ? -kFacingLength : kFacingLength, 0);
            layer.DrawLine(at, at + facing, kFacingColour);
        }
    }
    catch (...)
    {
        Error("->Draw");
    }
}

void Man::drawControlPoints(GraphicsLayer& layer)
{
    try
    {
        const size_t count = controlPoints.size();
        const Point2DF half(kPointHalf, kPointHalf);
        for (size_t i = 0; i < count; ++i)
        {
            const Point2DF from = controlPoints[i].ToScreen();
            const Point2DF to = controlPoints[(i + 1) % count].ToScreen();
            layer.DrawLine(from, to, kRouteColour);
            const uint32_t colour = static_cast<int>(i) == currentControlPoint ? kCurrentPointColour : kPointColour;
            layer.FillRect(Rect2D(from - half, from + half), colour);
        }
    }
    catch (...)
    {
        LogWrite("Err->Kelmo->drawControlPoints:");
    }
}

const ControlPoint* Man::GetCurrentControlPointChecked() const
{
    // The index is checked at both ends, so a negative one and an empty route both give null. The
    // pointer returned leads into the vector and is good only until the route changes.
    if (currentControlPoint < 0 || currentControlPoint >= static_cast<int>(controlPoints.size()))
        return nullptr;
    return &controlPoints[static_cast<size_t>(currentControlPoint)];
}

QFString Man::GetStateName() { return NamedGameStateManager<Man>::GetStateName(); }

void Man::ReactToFailedUse(bool /*used*/) {}
