-- The neighbour puts on his fur hat: the flour in it covers him white and makes him sneeze.
local kelmo = GetMan()
local body = GetControlMan()
local process = GetProcess()
local thing = GetThing("hat")
Found = Found or {}
if kelmo == nil or body == nil or thing == nil then
  return
end
if thing:FindThing("flour") == 1 and not Found["hat"] then
  Found["hat"] = true
  kelmo:PlaySound("Sound\\Tricks\\sneeze.wav")
  process:SleepScript(1.2)
  kelmo:PlaySound("Sound\\Tricks\\angry.wav")
  process:SleepScript(0.8)
  kelmo:PlaySound("Sound\\Mans\\Kelmo\\show_kulak.wav")
  body:StartAnim("Season0\\Mans\\Kelmo\\show_kulak")
  SendMessage("Kelmo found the trick on the hat")
else
  -- He puts on his fur hat.
  process:SleepScript(1)
end
