-- The neighbour comes to polish his car: pink paint all over it makes him furious.
local kelmo = GetMan()
local body = GetControlMan()
local process = GetProcess()
local thing = GetThing("car")
Found = Found or {}
if kelmo == nil or body == nil or thing == nil then
  return
end
if thing:FindThing("paint") == 1 and not Found["car"] then
  Found["car"] = true
  kelmo:PlaySound("Sound\\Tricks\\splash.wav")
  process:SleepScript(1.2)
  kelmo:PlaySound("Sound\\Tricks\\angry.wav")
  process:SleepScript(0.8)
  kelmo:PlaySound("Sound\\Mans\\Kelmo\\show_kulak.wav")
  body:StartAnim("Season0\\Mans\\Kelmo\\show_kulak")
  SendMessage("Kelmo found the trick on the car")
else
  -- He polishes his car until it shines.
  process:SleepScript(1)
end
