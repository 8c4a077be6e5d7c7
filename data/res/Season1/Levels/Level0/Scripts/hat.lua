-- The hero fills the neighbour's fur hat with flour, when he holds a scoop.
PlayTrick("hat", "flour", "Season1\\Levels\\Level0\\Anim\\Things\\hat_flour", "Sound\\Tricks\\shake.wav")
