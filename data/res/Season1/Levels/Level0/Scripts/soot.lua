-- The hero takes the bag of soot into his backpack.
local hero = GetMan()
local thing = GetThing("soot")
if hero ~= nil and thing ~= nil and thing:GetActiv() then
  hero:AddThing("soot")
  thing:SetActiv(false)
  hero:PlaySound("Sound\\Tricks\\take.wav")
end
