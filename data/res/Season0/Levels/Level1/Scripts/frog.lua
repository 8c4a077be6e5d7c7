-- The hero takes the frog from its lily pad into his backpack.
local hero = GetMan()
local thing = GetThing("frog")
if hero ~= nil and thing ~= nil and thing:GetActiv() then
  hero:AddThing("frog")
  thing:SetActiv(false)
  hero:PlaySound("Sound\\Tricks\\take.wav")
end
