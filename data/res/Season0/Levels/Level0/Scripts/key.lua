-- The hero takes the key: it opens the bedroom's door from the hall, so he
-- can come back to the bedroom (and so can the neighbour).
local hero = GetMan()
local key = GetThing("key")
if hero ~= nil and key ~= nil and key:GetActiv() then
  hero:AddThing("key")
  key:SetActiv(false)
  hero:PlaySound("Sound\\Tricks\\take.wav")
  local door = GetDoor("hall_to_bedroom")
  if door ~= nil then
    door:SetOpen(true)
    BedroomOpen = true
  end
end
