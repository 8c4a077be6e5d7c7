-- The hero stuffs the snowball into the neighbour's boot, when he holds it.
local hero = GetMan()
local body = GetControlMan()
local thing = GetThing("boots")
if hero == nil or body == nil or thing == nil then
  return
end
if hero:GetChosenThingName() == "snow" and thing:FindThing("snow") == 0 then
  hero:DelThing("snow")
  thing:AddThing("snow")
  thing:SetAnimationLoop("Season1\\Levels\\Level0\\Anim\\Things\\boots_snow")
  hero:PlaySound("Sound\\Tricks\\shake.wav")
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
