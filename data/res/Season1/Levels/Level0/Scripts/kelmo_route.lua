-- The neighbour's winter chores. He pulls on his boots and his fur hat in the
-- entrance and goes out through the front door to shovel the snow, which
-- leaves the house to the hero for a while; then he goes down to the cellar
-- to stoke the boiler and up to the attic to look through his telescope, and
-- comes back to the entrance. He notices nothing while he is out, while he
-- has his head in the boiler and while he looks through the telescope. At
-- each thing he has a record for, his own script there sees whether a trick
-- was played on it.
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

local function shovel()
  visit("boots", 0)
  visit("hat", 0)
  walk(512, 440, "Entrance", 0.5)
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

local function boiler()
  walk(690, 525, "Cellar", 0)
  kelmo:PlaySound("Sound\\Mans\\Kelmo\\unknown.wav")
  busy(8)
  walk(520, 560, "Cellar", 1)
end

local function stars()
  -- He clears his throat at the foot of the attic stairs before he goes up.
  walk(780, 560, "Entrance", 0)
  kelmo:PlaySound("Sound\\Mans\\Kelmo\\unknown.wav")
  process:SleepScript(3)
  visit("telescope", 0)
  busy(10)
  walk(420, 560, "Attic", 1)
end

if kelmo ~= nil then
  process:SleepScript(4)
  while true do
    shovel()
    boiler()
    stars()
    walk(600, 560, "Entrance", 2)
  end
end
