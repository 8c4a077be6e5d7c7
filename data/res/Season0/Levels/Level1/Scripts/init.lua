-- The second level's start: every thing gets its picture, the things the
-- hero can carry get their backpack pictures, and the neighbour starts his
-- Sunday rounds. Every door and room is open from the start.
local level = "Season0\\Levels\\Level1\\"
local things = level .. "Anim\\Things\\"
local backpack = level .. "Anim\\Backpack\\"

for _, name in ipairs({"tv", "slippers", "cork", "hose", "frog", "paint", "car", "box", "curtain"}) do
  local thing = GetThing(name)
  if thing ~= nil then
    thing:SetAnimationLoop(things .. name)
    thing:SetActiv(true)
  end
end

for _, name in ipairs({"cork", "frog", "paint"}) do
  local thing = GetThing(name)
  if thing ~= nil then
    thing:SetBackpackAnimation(backpack .. name)
  end
end

-- Shared by the level's scripts: the tricks the neighbour has already found.
Found = {}

GetGame():SetEnemySeeHero(true)
-- The functions the level's scripts share, defined before the rounds start.
GetProcess():RunScript("Scripts\\common")
GetProcess():RunScript(level .. "Scripts\\kelmo_route")
