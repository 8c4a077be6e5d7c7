-- The hero hides in the big box: he stands inside behind its flaps, out of
-- the neighbour's sight, until the player sends him somewhere else.
local hero = GetMan()
local process = GetProcess()
local box = GetThing("box")
if hero == nil or box == nil then
  return
end
local anims = "Season0\\Levels\\Level1\\Anim\\Things\\"
local rustle = "Sound\\Tricks\\creak.wav"
local pose = "Season0\\Mans\\Pilko\\stand_front"
box:SetAnimationLoop(anims .. "box_hidden")
hero:SetVisibleForMans(false)
hero:InBoxEx(pose, rustle, pose, "", pose, rustle, 0)
process:SleepScript(0.1)
while hero:GetStateName() == "ManInBox" do
  process:SleepScript(0.2)
end
box:SetAnimationLoop(anims .. "box")
hero:SetVisibleForMans(true)
