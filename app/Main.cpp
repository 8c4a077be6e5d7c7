// The game's program entry. It reads no argument and no environment
// variable: everything comes from the files in the current directory.
#include "app/RunGame.h"
#include "platform/window/Process.h"

int main() { return RunGame(GetModuleHandle(nullptr)); }
