-- The hero takes the pot of pink paint into his backpack.
Take("paint")
