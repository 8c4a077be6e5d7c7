-- The hero rubs soot round the telescope's eyepiece, when he holds the bag.
local hero = GetMan()
local body = GetControlMan()
local thing = GetThing("telescope")
if hero == nil or body == nil or thing == nil then
  return
end
if hero:GetChosenThingName() == "soot" and thing:FindThing("soot") == 0 then
  hero:DelThing("soot")
  thing:AddThing("soot")
  thing:SetAnimationLoop("Season1\\Levels\\Level0\\Anim\\Things\\telescope_sooty")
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
