-- The hero takes a snowball from the heap of snow into his backpack.
Take("snow")
