-- The list of chores is only for reading: the hero shrugs.
local hero = GetMan()
local body = GetControlMan()
if hero ~= nil and body ~= nil then
  hero:PlaySound("Sound\\Mans\\Pilko\\unknown.wav")
  body:StartAnim("Season0\\Mans\\Pilko\\unknown")
end
