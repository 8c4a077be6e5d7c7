-- The hero takes the cork into his backpack.
Take("cork")
