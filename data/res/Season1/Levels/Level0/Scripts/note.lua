-- The list of chores is only for reading: the hero shrugs.
Shrug()
