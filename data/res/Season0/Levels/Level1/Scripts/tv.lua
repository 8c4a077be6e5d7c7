-- Nothing the hero carries is any use on the television: he shrugs.
local hero = GetMan()
local body = GetControlMan()
if hero ~= nil and body ~= nil then
  hero:PlaySound("Sound\\Mans\\Pilko\\unknown.wav")
  body:StartAnim("Season0\\Mans\\Pilko\\unknown")
end
