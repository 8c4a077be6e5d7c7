-- The hero fills the neighbour's fur hat with flour, when he holds a scoop.
local hero = GetMan()
local body = GetControlMan()
local thing = GetThing("hat")
if hero == nil or body == nil or thing == nil then
  return
end
if hero:GetChosenThingName() == "flour" and thing:FindThing("flour") == 0 then
  hero:DelThing("flour")
  thing:AddThing("flour")
  thing:SetAnimationLoop("Season1\\Levels\\Level0\\Anim\\Things\\hat_flour")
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
