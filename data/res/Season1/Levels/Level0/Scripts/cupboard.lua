-- The hero hides among the coats in the cupboard, out of the neighbour's
-- sight, until the player sends him somewhere else.
local hero = GetMan()
local process = GetProcess()
local hideout = GetThing("cupboard")
if hero == nil or hideout == nil then
  return
end
local anims = "Season1\\Levels\\Level0\\Anim\\Things\\"
local creak = "Sound\\Tricks\\creak.wav"
local pose = "Season0\\Mans\\Pilko\\stand_front"
hideout:SetAnimationLoop(anims .. "cupboard_hidden")
hero:SetVisibleForMans(false)
hero:InBoxEx(pose, creak, pose, "", pose, creak, 0)
process:SleepScript(0.1)
while hero:GetStateName() == "ManInBox" do
  process:SleepScript(0.2)
end
hideout:SetAnimationLoop(anims .. "cupboard")
hero:SetVisibleForMans(true)
