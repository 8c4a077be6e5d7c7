-- The hero takes the cork into his backpack.
local hero = GetMan()
local thing = GetThing("cork")
if hero ~= nil and thing ~= nil and thing:GetActiv() then
  hero:AddThing("cork")
  thing:SetActiv(false)
  hero:PlaySound("Sound\\Tricks\\take.wav")
end
