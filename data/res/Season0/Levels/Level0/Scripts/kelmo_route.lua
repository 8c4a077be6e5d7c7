-- The neighbour's rounds. The telephone rings in the hall and he answers it;
-- he goes to the kitchen to look at his birthday cake and to raid the fridge,
-- and then steps out into the garden through the kitchen's back door for a
-- while, which leaves the house to the hero. Once the bedroom is unlocked he
-- also checks his bed every other round. He notices nothing while he talks on
-- the telephone or has his head in the fridge, and nothing while he is out.
-- At each thing he has a record for, his own script there sees whether a
-- trick was played on it.
local process = GetProcess()
local level = GetGame()
local kelmo = GetMan("Kelmo")
local phone = GetThing("telephone")
local anims = "Season0\\Levels\\Level0\\Anim\\Things\\"
Found = Found or {}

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

local function ring()
  if phone:FindThing("glue") == 0 then
    phone:SetAnimationLoop(anims .. "telephone_ring")
  end
  phone:SetSound("Sound\\Tricks\\phone_ring.wav")
end

local function telephone()
  ring()
  visit("telephone", 0)
  busy(10)
  walk(700, 560, "Hall", 2)
end

local function kitchen()
  visit("cake", 3)
  walk(245, 540, "Kitchen", 0)
  busy(6)
end

local function garden()
  walk(70, 560, "Kitchen", 0.5)
  kelmo:PlaySound("Sound\\Doors\\wood_open.wav")
  level:SetEnemySeeHero(false)
  kelmo:SetVisible(false)
  -- Long enough for the kitchen's four things and the way back out; a grunt
  -- at the back door warns the hero that he is coming in again.
  process:SleepScript(57)
  kelmo:PlaySound("Sound\\Mans\\Kelmo\\unknown.wav")
  process:SleepScript(3)
  kelmo:SetVisible(true)
  kelmo:PlaySound("Sound\\Doors\\wood_close.wav")
  level:SetEnemySeeHero(true)
  process:SleepScript(1)
end

if kelmo ~= nil and phone ~= nil then
  process:SleepScript(3)
  local round = 0
  while true do
    round = round + 1
    telephone()
    if BedroomOpen and round % 2 == 0 then
      -- A grunt by the bedroom door warns the hero that he is coming in.
      kelmo:PlaySound("Sound\\Mans\\Kelmo\\unknown.wav")
      process:SleepScript(3)
      visit("bed", 4)
    end
    kitchen()
    garden()
  end
end
