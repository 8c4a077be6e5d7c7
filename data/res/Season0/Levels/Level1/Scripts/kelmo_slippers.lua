-- The neighbour steps into his slippers: a frog in one makes him jump and shake his fist.
local kelmo = GetMan()
local body = GetControlMan()
local process = GetProcess()
local thing = GetThing("slippers")
Found = Found or {}
if kelmo == nil or body == nil or thing == nil then
  return
end
if thing:FindThing("frog") == 1 and not Found["slippers"] then
  Found["slippers"] = true
  kelmo:PlaySound("Sound\\Tricks\\splash.wav")
  process:SleepScript(1.2)
  kelmo:PlaySound("Sound\\Tricks\\angry.wav")
  process:SleepScript(0.8)
  kelmo:PlaySound("Sound\\Mans\\Kelmo\\show_kulak.wav")
  body:StartAnim("Season0\\Mans\\Kelmo\\show_kulak")
  SendMessage("Kelmo found the trick on the slippers")
else
  -- He wriggles his toes in his slippers.
  process:SleepScript(1)
end
