#include "x_pointer.h"

#include <X11/Xlib.h>

bool warpPointerOnScreen(int x, int y) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, x, y);
  XCloseDisplay(d);
  return true;
}
