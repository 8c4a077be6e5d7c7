-- The neighbour's Sunday. He watches the football on the television, steps
-- into his slippers, waters the flowers in the garden with his hose, polishes
-- his car in the garage and goes out through the garage to the street for the
-- paper, which leaves the house to the hero for a while; then back to the
-- television. He notices nothing while he watches the match, while he
-- polishes the car with his nose to the paint, and nothing while he is out.
-- At each thing he has a record for, his own script there sees whether a
-- trick was played on it.
local process = GetProcess()
local level = GetGame()
local kelmo = GetMan("Kelmo")

-- He has arrived and stopped, and no script of his own is running.
local function idle()
  return kelmo:GetStateName() == "Stand" and not process:isManBuzi("Kelmo")
end

local function settle(limit)
  local waited = 0.3
  process:SleepScript(0.3)
  while waited < limit and not idle() do
    process:SleepScript(0.25)
    waited = waited + 0.25
  end
end

local function visit(thing, pause)
  kelmo:GoThing(thing)
  settle(40)
  process:SleepScript(pause)
end

local function walk(x, y, location, pause)
  kelmo:GoPoint(x, y, location)
  settle(40)
  process:SleepScript(pause)
end

-- A pause in which he sees nothing.
local function busy(seconds)
  level:SetEnemySeeHero(false)
  process:SleepScript(seconds)
  level:SetEnemySeeHero(true)
end

local function football()
  walk(330, 520, "LivingRoom", 0)
  kelmo:PlaySound("Sound\\Mans\\Kelmo\\unknown.wav")
  busy(12)
  visit("slippers", 1)
end

local function garden()
  visit("hose", 1)
  walk(640, 560, "Garden", 1)
end

local function garage()
  visit("car", 0)
  busy(5)
end

local function street()
  walk(540, 450, "Garage", 0.5)
  kelmo:PlaySound("Sound\\Doors\\wood_open.wav")
  level:SetEnemySeeHero(false)
  kelmo:SetVisible(false)
  process:SleepScript(37)
  -- A grunt at the door warns the hero that he is coming back.
  kelmo:PlaySound("Sound\\Mans\\Kelmo\\unknown.wav")
  process:SleepScript(3)
  kelmo:SetVisible(true)
  kelmo:PlaySound("Sound\\Doors\\wood_close.wav")
  level:SetEnemySeeHero(true)
  process:SleepScript(1)
end

if kelmo ~= nil then
  process:SleepScript(3)
  while true do
    football()
    garden()
    garage()
    street()
    -- Home through the garden, where he has a look round.
    walk(500, 560, "Garden", 2)
  end
end
