-- The hero glues the receiver to the telephone, when he holds the glue.
local hero = GetMan()
local body = GetControlMan()
local thing = GetThing("telephone")
if hero == nil or body == nil or thing == nil then
  return
end
if hero:GetChosenThingName() == "glue" and thing:FindThing("glue") == 0 then
  hero:DelThing("glue")
  thing:AddThing("glue")
  thing:SetAnimationLoop("Season0\\Levels\\Level0\\Anim\\Things\\telephone_glued")
  hero:PlaySound("Sound\\Tricks\\glue.wav")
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
