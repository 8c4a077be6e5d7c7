#pragma once

// Everything the kernel calls of the window system, in one include.

#include "platform/window/KeyState.h"
#include "platform/window/MessagePump.h"
#include "platform/window/Process.h"
#include "platform/window/Window.h"
#include "platform/window/WinTypes.h"
