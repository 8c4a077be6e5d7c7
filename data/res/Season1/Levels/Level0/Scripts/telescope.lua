-- The hero rubs soot round the telescope's eyepiece, when he holds the bag.
PlayTrick("telescope", "soot", "Season1\\Levels\\Level0\\Anim\\Things\\telescope_sooty", "Sound\\Tricks\\shake.wav")
