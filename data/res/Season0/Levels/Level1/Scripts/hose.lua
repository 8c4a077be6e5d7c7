-- The hero stops up the garden hose's nozzle with the cork, when he holds it.
PlayTrick("hose", "cork", "Season0\\Levels\\Level1\\Anim\\Things\\hose_corked", "Sound\\Tricks\\shake.wav")
