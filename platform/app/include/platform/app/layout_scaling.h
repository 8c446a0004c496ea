#pragma once
// A layout of one size shown in a window of another: scaled as large as it
// fits with its aspect kept, centred, bars beside it (or above and below).
// The game lays out and hit-tests in layout pixels; the window reports and
// takes the pointer in its own pixels.

#include <glm/vec2.hpp>

namespace platform {

struct TViewRect {
  int x = 0;  // from the window's left
  int y = 0;  // from the window's top
  int width = 0;
  int height = 0;
  bool operator==(const TViewRect&) const = default;
};

class TLayoutScaling {
 public:
  // The identity for a layout as large as its window.
  TLayoutScaling() = default;
  TLayoutScaling(glm::ivec2 layoutSize, glm::ivec2 windowSize);

  glm::ivec2 layoutSize() const { return layout_; }
  glm::ivec2 windowSize() const { return window_; }
  // Where the layout is drawn in the window.
  const TViewRect& view() const { return view_; }
  bool scaled() const { return layout_ != window_; }

  // A window pixel as a layout pixel (the pixel whose area holds it); a
  // point on a bar gives a layout point beyond the edge.
  glm::ivec2 toLayout(glm::ivec2 windowPixel) const;
  // The window pixel at the centre of a layout pixel.
  glm::ivec2 toWindow(glm::ivec2 layoutPixel) const;

 private:
  glm::ivec2 layout_{0};
  glm::ivec2 window_{0};
  TViewRect view_;
};

}  // namespace platform
