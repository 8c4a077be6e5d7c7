-- The hero takes the pepper shaker into his backpack.
local hero = GetMan()
local thing = GetThing("pepper")
if hero ~= nil and thing ~= nil and thing:GetActiv() then
  hero:AddThing("pepper")
  thing:SetActiv(false)
  hero:PlaySound("Sound\\Tricks\\take.wav")
end
