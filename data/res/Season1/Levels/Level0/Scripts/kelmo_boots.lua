-- The neighbour pulls on his boots: a snowball in one makes him hop and shake his fist.
local kelmo = GetMan()
local body = GetControlMan()
local process = GetProcess()
local thing = GetThing("boots")
Found = Found or {}
if kelmo == nil or body == nil or thing == nil then
  return
end
if thing:FindThing("snow") == 1 and not Found["boots"] then
  Found["boots"] = true
  kelmo:PlaySound("Sound\\Tricks\\splash.wav")
  process:SleepScript(1.2)
  kelmo:PlaySound("Sound\\Tricks\\angry.wav")
  process:SleepScript(0.8)
  kelmo:PlaySound("Sound\\Mans\\Kelmo\\show_kulak.wav")
  body:StartAnim("Season0\\Mans\\Kelmo\\show_kulak")
  SendMessage("Kelmo found the trick on the boots")
else
  -- He pulls on his warm boots.
  process:SleepScript(1.5)
end
