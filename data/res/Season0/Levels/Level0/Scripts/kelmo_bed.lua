-- The neighbour checks his bed: finding it soaked makes him furious.
local kelmo = GetMan()
local body = GetControlMan()
local process = GetProcess()
local thing = GetThing("bed")
Found = Found or {}
if kelmo == nil or body == nil or thing == nil then
  return
end
if thing:FindThing("bucket") == 1 and not Found["bed"] then
  Found["bed"] = true
  kelmo:PlaySound("Sound\\Tricks\\splash.wav")
  process:SleepScript(1.2)
  kelmo:PlaySound("Sound\\Tricks\\angry.wav")
  process:SleepScript(0.8)
  kelmo:PlaySound("Sound\\Mans\\Kelmo\\show_kulak.wav")
  body:StartAnim("Season0\\Mans\\Kelmo\\show_kulak")
  SendMessage("Kelmo found the trick on the bed")
else
  -- He pats his bed.
  process:SleepScript(1)
end
