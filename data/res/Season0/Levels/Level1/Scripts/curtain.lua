-- The hero hides behind the curtain: he stands behind its folds, out of the
-- neighbour's sight, until the player sends him somewhere else.
Hide("curtain", "Season0\\Levels\\Level1\\Anim\\Things\\")
