-- The neighbour comes to polish his car: pink paint all over it makes him furious.
if FindTrick("car", "paint", "Sound\\Tricks\\splash.wav") == false then
  -- He polishes his car until it shines.
  GetProcess():SleepScript(1)
end
