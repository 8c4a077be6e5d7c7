-- The neighbour looks through his telescope: the soot round its eyepiece gives him a black eye.
if FindTrick("telescope", "soot", "Sound\\Tricks\\angry.wav") == false then
  -- He adjusts his telescope.
  GetProcess():SleepScript(1)
end
