#pragma once
// Moves the X pointer as another client would (a tablet, a remote desktop,
// xdotool): an absolute warp, with no relative motion. False without X.
bool warpPointerOnScreen(int x, int y);
