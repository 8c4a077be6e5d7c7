-- The hero hides in the kitchen's pantry: he stands among the jars behind
-- its door, out of the neighbour's sight, until the player sends him
-- somewhere else.
Hide("pantry", "Season0\\Levels\\Level0\\Anim\\Things\\")
