-- The hero tucks the frog into the neighbour's slipper, when he holds it.
local hero = GetMan()
local body = GetControlMan()
local thing = GetThing("slippers")
if hero == nil or body == nil or thing == nil then
  return
end
if hero:GetChosenThingName() == "frog" and thing:FindThing("frog") == 0 then
  hero:DelThing("frog")
  thing:AddThing("frog")
  thing:SetAnimationLoop("Season0\\Levels\\Level1\\Anim\\Things\\slippers_frog")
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
