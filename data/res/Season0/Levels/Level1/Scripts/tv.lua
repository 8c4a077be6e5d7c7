-- Nothing the hero carries is any use on the television: he shrugs.
Shrug()
