-- The hero takes the pot of pink paint into his backpack.
local hero = GetMan()
local thing = GetThing("paint")
if hero ~= nil and thing ~= nil and thing:GetActiv() then
  hero:AddThing("paint")
  thing:SetActiv(false)
  hero:PlaySound("Sound\\Tricks\\take.wav")
end
