-- The neighbour answers the telephone: a glued receiver sticks to his hand and makes him furious.
local kelmo = GetMan()
local body = GetControlMan()
local process = GetProcess()
local thing = GetThing("telephone")
Found = Found or {}
if kelmo == nil or body == nil or thing == nil then
  return
end
if thing:FindThing("glue") == 1 and not Found["telephone"] then
  Found["telephone"] = true
  kelmo:PlaySound("Sound\\Tricks\\glue.wav")
  process:SleepScript(1.2)
  kelmo:PlaySound("Sound\\Tricks\\angry.wav")
  process:SleepScript(0.8)
  kelmo:PlaySound("Sound\\Mans\\Kelmo\\show_kulak.wav")
  body:StartAnim("Season0\\Mans\\Kelmo\\show_kulak")
  SendMessage("Kelmo found the trick on the telephone")
else
  -- He answers the ringing telephone (a glued one he has learnt to live with).
  if thing:FindThing("glue") == 0 then
    thing:SetAnimationLoop("Season0\\Levels\\Level0\\Anim\\Things\\telephone")
  end
  kelmo:PlaySound("Sound\\Mans\\Kelmo\\unknown.wav")
end
