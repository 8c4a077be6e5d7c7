-- The hero stuffs the snowball into the neighbour's boot, when he holds it.
PlayTrick("boots", "snow", "Season1\\Levels\\Level0\\Anim\\Things\\boots_snow", "Sound\\Tricks\\shake.wav")
