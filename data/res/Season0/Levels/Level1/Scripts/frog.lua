-- The hero takes the frog from its lily pad into his backpack.
Take("frog")
