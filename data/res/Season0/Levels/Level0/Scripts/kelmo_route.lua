-- The neighbour's rounds: the telephone rings in the hall and he answers it
-- at length, then he goes to the kitchen to look at his birthday cake and to
-- raid the fridge, and back to the hall. Once the bedroom is unlocked he
-- also checks his bed every other round. At each thing he has a record for,
-- his own script there sees whether a trick was played on it.
local process = GetProcess()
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

local function ring()
  if phone:FindThing("glue") == 0 then
    phone:SetAnimationLoop(anims .. "telephone_ring")
  end
  phone:SetSound("Sound\\Tricks\\phone_ring.wav")
end

if kelmo ~= nil and phone ~= nil then
  process:SleepScript(4)
  local round = 0
  while true do
    round = round + 1
    ring()
    visit("telephone", 10)
    walk(700, 560, "Hall", 3)
    visit("cake", 4)
    walk(245, 540, "Kitchen", 6)
    walk(700, 560, "Kitchen", 2)
    if BedroomOpen and round % 2 == 0 then
      visit("bed", 5)
    end
  end
end
