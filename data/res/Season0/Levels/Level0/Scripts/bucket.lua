-- The hero takes the bucket of water into his backpack.
local hero = GetMan()
local thing = GetThing("bucket")
if hero ~= nil and thing ~= nil and thing:GetActiv() then
  hero:AddThing("bucket")
  thing:SetActiv(false)
  hero:PlaySound("Sound\\Tricks\\take.wav")
end
