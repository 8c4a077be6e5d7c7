-- The hero hides behind the curtain: he stands behind its folds, out of the
-- neighbour's sight, until the player sends him somewhere else.
local hero = GetMan()
local process = GetProcess()
local curtain = GetThing("curtain")
if hero == nil or curtain == nil then
  return
end
local anims = "Season0\\Levels\\Level1\\Anim\\Things\\"
local rustle = "Sound\\Tricks\\creak.wav"
local pose = "Season0\\Mans\\Pilko\\stand_front"
curtain:SetAnimationLoop(anims .. "curtain_hidden")
hero:SetVisibleForMans(false)
hero:InBoxEx(pose, rustle, pose, "", pose, rustle, 0)
process:SleepScript(0.1)
while hero:GetStateName() == "ManInBox" do
  process:SleepScript(0.2)
end
curtain:SetAnimationLoop(anims .. "curtain")
hero:SetVisibleForMans(true)
