-- The hero takes a scoop of flour into his backpack.
local hero = GetMan()
local thing = GetThing("flour")
if hero ~= nil and thing ~= nil and thing:GetActiv() then
  hero:AddThing("flour")
  thing:SetActiv(false)
  hero:PlaySound("Sound\\Tricks\\take.wav")
end
