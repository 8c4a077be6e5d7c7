-- The hero hides behind the sofa in the hall: he stands at its back, out of
-- the neighbour's sight, until the player sends him somewhere else.
Hide("sofa", "Season0\\Levels\\Level0\\Anim\\Things\\")
