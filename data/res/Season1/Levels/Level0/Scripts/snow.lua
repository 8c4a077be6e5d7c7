-- The hero takes a snowball from the heap of snow into his backpack.
local hero = GetMan()
local thing = GetThing("snow")
if hero ~= nil and thing ~= nil and thing:GetActiv() then
  hero:AddThing("snow")
  thing:SetActiv(false)
  hero:PlaySound("Sound\\Tricks\\take.wav")
end
