-- The hero takes a scoop of flour into his backpack.
Take("flour")
