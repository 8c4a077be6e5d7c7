-- The neighbour comes to his birthday cake: a peppered one makes him sneeze and shake his fist.
local kelmo = GetMan()
local body = GetControlMan()
local process = GetProcess()
local thing = GetThing("cake")
Found = Found or {}
if kelmo == nil or body == nil or thing == nil then
  return
end
if thing:FindThing("pepper") == 1 and not Found["cake"] then
  Found["cake"] = true
  kelmo:PlaySound("Sound\\Tricks\\sneeze.wav")
  process:SleepScript(1.2)
  kelmo:PlaySound("Sound\\Tricks\\angry.wav")
  process:SleepScript(0.8)
  kelmo:PlaySound("Sound\\Mans\\Kelmo\\show_kulak.wav")
  body:StartAnim("Season0\\Mans\\Kelmo\\show_kulak")
  SendMessage("Kelmo found the trick on the cake")
else
  -- He admires his cake.
  process:SleepScript(1)
end
