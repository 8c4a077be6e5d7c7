-- The hero hides in the wardrobe: he stands behind its door, out of the
-- neighbour's sight, until the player sends him somewhere else.
local hero = GetMan()
local process = GetProcess()
local wardrobe = GetThing("wardrobe")
if hero == nil or wardrobe == nil then
  return
end
local anims = "Season0\\Levels\\Level0\\Anim\\Things\\"
local creak = "Sound\\Tricks\\creak.wav"
local pose = "Season0\\Mans\\Pilko\\stand_front"
wardrobe:SetAnimationLoop(anims .. "wardrobe_hidden")
hero:SetVisibleForMans(false)
hero:InBoxEx(pose, creak, pose, "", pose, creak, 0)
process:SleepScript(0.1)
while hero:GetStateName() == "ManInBox" do
  process:SleepScript(0.2)
end
wardrobe:SetAnimationLoop(anims .. "wardrobe")
hero:SetVisibleForMans(true)
