#pragma once
// The HUD message line and the word wrap shared with the menu lines.
//
// The message line is a HUD text whose TagFloat holds the seconds its message
// has left. A message rises to its resting line while time is left and sinks
// below the bottom edge once it runs out; its text stays until replaced.

#include <string>

#include "scene/hud.h"

namespace game {

// Width of `text` in the HUD text's bitmap font, unscaled: the sum of the
// glyph widths plus the font's spacing per character; 0 without a font.
int hudFontWidth(const TGLHUDText& hudText, const std::string& text);

// Wraps `text` for a HUD text on a window `windowWidth` pixels wide: lines
// break after the word that makes them wider than 0.8 of the room right of
// the text's left edge (so a line may pass that width by one word), every
// line after a break starts with its space, and each line, the last one too,
// ends with a carriage return (13). The empty text gives a lone "\r".
std::string splitString(const std::string& text, const TGLHUDText& hudText, int windowWidth);

// Shows `text` for `seconds` in the message line. Dropped while the current
// message has more than 0.1 s left. A text wider (scaled) than the room right
// of the line's left edge is word-wrapped; a narrower one stays one line.
void addMessage(TGLHUDText& message, const std::string& text, float seconds, int windowWidth);

// One frame of the message line: while time is left it counts down and the
// line rises at a tenth of the window height per second to `messageRestY`;
// afterwards it sinks the same way until it is at the bottom edge.
void progressMessage(TGLHUDText& message, float deltaTime, float messageRestY, int windowHeight);

}  // namespace game
