#pragma once
// An offscreen frame of the game's layout size, for a window larger than the
// layout: the scene is drawn into it at the layout's size, then shown scaled
// in a rectangle of the window's framebuffer with black bars around it.
// Create, use and destroy it with the context current.

class TLayoutFrame {
 public:
  TLayoutFrame() = default;
  ~TLayoutFrame();
  TLayoutFrame(const TLayoutFrame&) = delete;
  TLayoutFrame& operator=(const TLayoutFrame&) = delete;

  // Binds the frame (colour, depth and stencil) of width x height for
  // drawing and reading; made or remade when the size changes.
  void bind(int width, int height);
  // Binds the window's framebuffer again, clears it black and draws the
  // frame scaled into (x, y, w, h), counted from the window's top-left.
  void present(int windowWidth, int windowHeight, int x, int y, int w, int h);

 private:
  unsigned fbo_ = 0, colour_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};
