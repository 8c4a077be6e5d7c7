-- The hero hides in the wardrobe: he stands behind its door, out of the
-- neighbour's sight, until the player sends him somewhere else.
Hide("wardrobe", "Season0\\Levels\\Level0\\Anim\\Things\\")
