-- The hero hides behind the barrel, out of the neighbour's sight, until the
-- player sends him somewhere else.
Hide("barrel", "Season1\\Levels\\Level0\\Anim\\Things\\")
