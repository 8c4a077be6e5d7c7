-- The hero stops up the garden hose's nozzle with the cork, when he holds it.
local hero = GetMan()
local body = GetControlMan()
local thing = GetThing("hose")
if hero == nil or body == nil or thing == nil then
  return
end
if hero:GetChosenThingName() == "cork" and thing:FindThing("cork") == 0 then
  hero:DelThing("cork")
  thing:AddThing("cork")
  thing:SetAnimationLoop("Season0\\Levels\\Level1\\Anim\\Things\\hose_corked")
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
