-- The neighbour turns on his garden hose: a stopped-up nozzle bursts and soaks him.
local kelmo = GetMan()
local body = GetControlMan()
local process = GetProcess()
local thing = GetThing("hose")
Found = Found or {}
if kelmo == nil or body == nil or thing == nil then
  return
end
if thing:FindThing("cork") == 1 and not Found["hose"] then
  Found["hose"] = true
  kelmo:PlaySound("Sound\\Tricks\\splash.wav")
  process:SleepScript(1.2)
  kelmo:PlaySound("Sound\\Tricks\\angry.wav")
  process:SleepScript(0.8)
  kelmo:PlaySound("Sound\\Mans\\Kelmo\\show_kulak.wav")
  body:StartAnim("Season0\\Mans\\Kelmo\\show_kulak")
  SendMessage("Kelmo found the trick on the hose")
else
  -- He waters his flower bed.
  process:SleepScript(4)
end
