-- What the levels' scripts have in common: the hero taking a thing, shrugging,
-- playing a trick and hiding, the neighbour finding a trick, and the steps
-- of the neighbour's rounds. A level's init script runs this first, before
-- the rounds start; it only defines functions, which the level's scripts
-- then call from their own processes.

local happy = "Sound\\Mans\\Pilko\\happy.wav"
local unknown = "Sound\\Mans\\Pilko\\unknown.wav"
local creak = "Sound\\Tricks\\creak.wav"
local take = "Sound\\Tricks\\take.wav"
local grunt = "Sound\\Mans\\Kelmo\\unknown.wav"
local doorOpen = "Sound\\Doors\\wood_open.wav"
local doorClose = "Sound\\Doors\\wood_close.wav"
local stand = "Season0\\Mans\\Pilko\\stand_front"

local function shrug(hero, body)
  hero:PlaySound(unknown)
  body:StartAnim("Season0\\Mans\\Pilko\\unknown")
end

-- Nothing the hero carries is any use here: he shrugs.
function Shrug()
  local hero = GetMan()
  local body = GetControlMan()
  if hero ~= nil and body ~= nil then
    shrug(hero, body)
  end
end

-- The hero takes the thing called name into his backpack; true when he did.
function Take(name)
  local hero = GetMan()
  local thing = GetThing(name)
  if hero ~= nil and thing ~= nil and thing:GetActiv() then
    hero:AddThing(name)
    thing:SetActiv(false)
    hero:PlaySound(take)
    return true
  end
  return false
end

-- The hero plays a trick on the thing called name when he holds item: the
-- item goes into the thing, which shows picture, with sound. Anything else
-- he holds makes him shrug.
function PlayTrick(name, item, picture, sound)
  local hero = GetMan()
  local body = GetControlMan()
  local thing = GetThing(name)
  if hero == nil or body == nil or thing == nil then
    return
  end
  if hero:GetChosenThingName() == item and thing:FindThing(item) == 0 then
    hero:DelThing(item)
    thing:AddThing(item)
    thing:SetAnimationLoop(picture)
    hero:PlaySound(sound)
    GetGame():SubNumTricks()
    -- The last trick ends the level with the hero's joy; the level plays it.
    if GetGame():GetNumTricks() > 0 then
      hero:PlaySound(happy)
      body:StartAnim("Season0\\Mans\\Pilko\\happy")
    end
  else
    shrug(hero, body)
  end
end

-- The hero hides in the thing called name, whose pictures are in the folder
-- anims: out of the neighbour's sight until the player sends him somewhere
-- else.
function Hide(name, anims)
  local hero = GetMan()
  local process = GetProcess()
  local hideout = GetThing(name)
  if hero == nil or hideout == nil then
    return
  end
  hideout:SetAnimationLoop(anims .. name .. "_hidden")
  hero:SetVisibleForMans(false)
  hero:InBoxEx(stand, creak, stand, "", stand, creak, 0)
  process:SleepScript(0.1)
  while hero:GetStateName() == "ManInBox" do
    process:SleepScript(0.2)
  end
  hideout:SetAnimationLoop(anims .. name)
  hero:SetVisibleForMans(true)
end

-- The neighbour at the thing called name: when item is in it and he has not
-- found it there before, he hears sound, gets angry and shakes his fist, and
-- the answer is true. False when there is no trick to find (the caller has
-- him do what he came for), nil when the script has no neighbour or thing.
function FindTrick(name, item, sound)
  local kelmo = GetMan()
  local body = GetControlMan()
  local process = GetProcess()
  local thing = GetThing(name)
  Found = Found or {}
  if kelmo == nil or body == nil or thing == nil then
    return nil
  end
  if thing:FindThing(item) ~= 1 or Found[name] then
    return false
  end
  Found[name] = true
  kelmo:PlaySound(sound)
  process:SleepScript(1.2)
  kelmo:PlaySound("Sound\\Tricks\\angry.wav")
  process:SleepScript(0.8)
  kelmo:PlaySound("Sound\\Mans\\Kelmo\\show_kulak.wav")
  body:StartAnim("Season0\\Mans\\Kelmo\\show_kulak")
  SendMessage("Kelmo found the trick on the " .. name)
  return true
end

-- The steps the neighbour's rounds are made of, for the character called
-- name, run by the calling route's process. Without that character the
-- rounds never start.
function RouteSteps(name)
  local kelmo = GetMan(name)
  local process = GetProcess()
  local level = GetGame()
  local steps = {}

  -- He has arrived and stopped, and no script of his own is running.
  local function idle()
    return kelmo:GetStateName() == "Stand" and not process:isManBuzi(name)
  end

  local function settle(limit)
    local waited = 0.3
    process:SleepScript(0.3)
    while waited < limit and not idle() do
      process:SleepScript(0.25)
      waited = waited + 0.25
    end
  end

  function steps.visit(thing, pause)
    kelmo:GoThing(thing)
    settle(40)
    process:SleepScript(pause)
  end

  function steps.walk(x, y, location, pause)
    kelmo:GoPoint(x, y, location)
    settle(40)
    process:SleepScript(pause)
  end

  -- A pause in which he sees nothing.
  function steps.busy(seconds)
    level:SetEnemySeeHero(false)
    process:SleepScript(seconds)
    level:SetEnemySeeHero(true)
  end

  -- A grunt that warns the hero, and the pause after it, if any.
  function steps.grunt(pause)
    kelmo:PlaySound(grunt)
    if pause then
      process:SleepScript(pause)
    end
  end

  -- Out of the house through the door at (x, y) in location for seconds,
  -- which leaves the house to the hero; with warning, he grunts at the door
  -- that many seconds before he comes back in.
  function steps.out(x, y, location, seconds, warning)
    steps.walk(x, y, location, 0.5)
    kelmo:PlaySound(doorOpen)
    level:SetEnemySeeHero(false)
    kelmo:SetVisible(false)
    process:SleepScript(seconds)
    if warning then
      steps.grunt(warning)
    end
    kelmo:SetVisible(true)
    kelmo:PlaySound(doorClose)
    level:SetEnemySeeHero(true)
    process:SleepScript(1)
  end

  -- After start seconds, the round again and again.
  function steps.rounds(start, round)
    if kelmo == nil then
      return
    end
    process:SleepScript(start)
    while true do
      round()
    end
  end

  return steps
end
