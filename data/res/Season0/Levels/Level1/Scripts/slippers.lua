-- The hero tucks the frog into the neighbour's slipper, when he holds it.
PlayTrick("slippers", "frog", "Season0\\Levels\\Level1\\Anim\\Things\\slippers_frog", "Sound\\Tricks\\splash.wav")
