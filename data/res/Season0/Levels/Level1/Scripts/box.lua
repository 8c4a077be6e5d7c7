-- The hero hides in the big box: he stands inside behind its flaps, out of
-- the neighbour's sight, until the player sends him somewhere else.
Hide("box", "Season0\\Levels\\Level1\\Anim\\Things\\")
