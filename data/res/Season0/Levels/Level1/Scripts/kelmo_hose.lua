-- The neighbour turns on his garden hose: a stopped-up nozzle bursts and soaks him.
if FindTrick("hose", "cork", "Sound\\Tricks\\splash.wav") == false then
  -- He waters his flower bed.
  GetProcess():SleepScript(4)
end
