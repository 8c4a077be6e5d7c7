-- The neighbour looks through his telescope: the soot round its eyepiece gives him a black eye.
local kelmo = GetMan()
local body = GetControlMan()
local process = GetProcess()
local thing = GetThing("telescope")
Found = Found or {}
if kelmo == nil or body == nil or thing == nil then
  return
end
if thing:FindThing("soot") == 1 and not Found["telescope"] then
  Found["telescope"] = true
  kelmo:PlaySound("Sound\\Tricks\\angry.wav")
  process:SleepScript(1.2)
  kelmo:PlaySound("Sound\\Tricks\\angry.wav")
  process:SleepScript(0.8)
  kelmo:PlaySound("Sound\\Mans\\Kelmo\\show_kulak.wav")
  body:StartAnim("Season0\\Mans\\Kelmo\\show_kulak")
  SendMessage("Kelmo found the trick on the telescope")
else
  -- He adjusts his telescope.
  process:SleepScript(1)
end
