-- The hero splashes pink paint over the neighbour's car, when he holds the pot.
local hero = GetMan()
local body = GetControlMan()
local thing = GetThing("car")
if hero == nil or body == nil or thing == nil then
  return
end
if hero:GetChosenThingName() == "paint" and thing:FindThing("paint") == 0 then
  hero:DelThing("paint")
  thing:AddThing("paint")
  thing:SetAnimationLoop("Season0\\Levels\\Level1\\Anim\\Things\\car_painted")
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
