-- The hero hides among the coats in the cupboard, out of the neighbour's
-- sight, until the player sends him somewhere else.
Hide("cupboard", "Season1\\Levels\\Level0\\Anim\\Things\\")
