-- The hero splashes pink paint over the neighbour's car, when he holds the pot.
PlayTrick("car", "paint", "Season0\\Levels\\Level1\\Anim\\Things\\car_painted", "Sound\\Tricks\\splash.wav")
