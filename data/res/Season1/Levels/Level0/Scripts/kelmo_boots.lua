-- The neighbour pulls on his boots: a snowball in one makes him hop and shake his fist.
if FindTrick("boots", "snow", "Sound\\Tricks\\splash.wav") == false then
  -- He pulls on his warm boots.
  GetProcess():SleepScript(1.5)
end
