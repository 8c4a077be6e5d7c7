-- The hero empties the bucket of water into the neighbour's bed, when he holds it.
local hero = GetMan()
local body = GetControlMan()
local thing = GetThing("bed")
if hero == nil or body == nil or thing == nil then
  return
end
if hero:GetChosenThingName() == "bucket" and thing:FindThing("bucket") == 0 then
  hero:DelThing("bucket")
  thing:AddThing("bucket")
  thing:SetAnimationLoop("Season0\\Levels\\Level0\\Anim\\Things\\bed_wet")
  hero:PlaySound("Sound\\Tricks\\splash.wav")
  GetGame():SubNumTricks()
  -- The last trick ends the level with the hero's joy; the level plays it.
  if GetGame():GetNumTricks() > 0 then
    hero:PlaySound("Sound\\Mans\\Pilko\\happy.wav")
    body:StartAnim("Season0\\Mans\\Pilko\\happy")
  end
else
  hero:PlaySound("Sound\\Mans\\Pilko\\unknown.wav")
  body:StartAnim("Season0\\Mans\\Pilko\\unknown")
end
