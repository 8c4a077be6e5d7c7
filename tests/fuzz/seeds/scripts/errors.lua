GetGame():SetManControl(1)
SendMessage(5)
GetThing('Nothing'):SetActiv(true)
