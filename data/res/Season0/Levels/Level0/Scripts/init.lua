-- The first level's start: every thing gets its picture, the things the hero
-- can carry get their backpack pictures, and the neighbour starts his rounds.
-- The doors and rooms are as the level file opens them: the bedroom's door
-- from the hall stays locked until the hero takes the key in the kitchen, so
-- the hall and the kitchen have places of their own to hide in.
local level = "Season0\\Levels\\Level0\\"
local things = level .. "Anim\\Things\\"
local backpack = level .. "Anim\\Backpack\\"

for _, name in ipairs({"fridge", "cake", "pepper", "bucket", "key", "telephone", "vase", "glue", "bed", "wardrobe", "sofa",
                      "pantry"}) do
  local thing = GetThing(name)
  if thing ~= nil then
    thing:SetAnimationLoop(things .. name)
    thing:SetActiv(true)
  end
end

for _, name in ipairs({"pepper", "bucket", "key", "glue"}) do
  local thing = GetThing(name)
  if thing ~= nil then
    thing:SetBackpackAnimation(backpack .. name)
  end
end

-- Shared by the level's scripts: the tricks the neighbour has already found,
-- and whether the bedroom is open to him.
Found = {}
BedroomOpen = false

GetGame():SetEnemySeeHero(true)
-- The functions the level's scripts share (the hiding), defined before the
-- rounds start.
GetProcess():RunScript("Scripts\\common")
GetProcess():RunScript(level .. "Scripts\\kelmo_route")
