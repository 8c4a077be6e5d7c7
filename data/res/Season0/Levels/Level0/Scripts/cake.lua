-- The hero peppers the birthday cake, when he holds the pepper.
local hero = GetMan()
local body = GetControlMan()
local thing = GetThing("cake")
if hero == nil or body == nil or thing == nil then
  return
end
if hero:GetChosenThingName() == "pepper" and thing:FindThing("pepper") == 0 then
  hero:DelThing("pepper")
  thing:AddThing("pepper")
  thing:SetAnimationLoop("Season0\\Levels\\Level0\\Anim\\Things\\cake_peppered")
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
