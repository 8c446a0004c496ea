#pragma once
// Where the player's car gets its input: the key state by virtual-key code at
// the moment of polling, and the system cursor that mouse look puts back to
// the centre. The shell installs its source (the live key state); tests
// install one that presses keys.

class TPlayerInput {
 public:
  virtual ~TPlayerInput() = default;
  // Whether the key of virtual-key code vk is down now.
  virtual bool keyDown(int vk) const = 0;
  // Moves the system cursor to a window point (mouse look keeps it centred).
  virtual void setCursorPos(int x, int y) = 0;
};

// The source the player's car polls; nullptr: no key is down.
extern TPlayerInput* playerInput;
