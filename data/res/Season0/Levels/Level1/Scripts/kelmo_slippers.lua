-- The neighbour steps into his slippers: a frog in one makes him jump and shake his fist.
if FindTrick("slippers", "frog", "Sound\\Tricks\\splash.wav") == false then
  -- He wriggles his toes in his slippers.
  GetProcess():SleepScript(1)
end
