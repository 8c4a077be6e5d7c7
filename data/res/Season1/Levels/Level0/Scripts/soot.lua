-- The hero takes the bag of soot into his backpack.
Take("soot")
