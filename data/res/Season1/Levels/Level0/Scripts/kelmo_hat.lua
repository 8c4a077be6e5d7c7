-- The neighbour puts on his fur hat: the flour in it covers him white and makes him sneeze.
if FindTrick("hat", "flour", "Sound\\Tricks\\sneeze.wav") == false then
  -- He puts on his fur hat.
  GetProcess():SleepScript(1)
end
