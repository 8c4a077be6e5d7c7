/*
 * Gives window, canvas and back buffer one size; fields not listed keep their in-class defaults,
 * such as 60 fps.
 */
#include "engine/kernel/KernelParams.h"

KernelParams::KernelParams(HINSTANCE programInstance, IApplication* app, const Point2DF& size, bool full)
    : application(app),
      windowSize(size),
      canvasSize(size),
      backBufferSize(size),
      fullScreen(full),
      mouseType("WindowsMouse"),
      instance(programInstance)
{
}
