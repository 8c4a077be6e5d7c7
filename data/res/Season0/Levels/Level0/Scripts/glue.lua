-- The hero takes the tube of glue into his backpack.
local hero = GetMan()
local thing = GetThing("glue")
if hero ~= nil and thing ~= nil and thing:GetActiv() then
  hero:AddThing("glue")
  thing:SetActiv(false)
  hero:PlaySound("Sound\\Tricks\\take.wav")
end
