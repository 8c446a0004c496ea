#pragma once
// Draws a scene through a camera into the current OpenGL 3.3 core context.
// The only code that calls GL. Create, use and destroy it with the context
// current; it keeps uploaded meshes and textures between frames.

#include <cstdint>
#include <memory>
#include <vector>

#include "scene/scene.h"

class TGLRenderer {
 public:
  TGLRenderer();  // compiles its shaders; throws std::runtime_error on failure
  ~TGLRenderer();
  TGLRenderer(const TGLRenderer&) = delete;
  TGLRenderer& operator=(const TGLRenderer&) = delete;

  glm::vec4 BackgroundColor{0, 0, 0, 1};
  glm::vec4 SceneAmbient{0.2f, 0.2f, 0.2f, 1};
  // Lights of one object (at most 8): parallel lights first, then the omni
  // lights that add most to it.
  int MaxLights = 8;

  // One frame into the viewport (0, 0, width, height) of the bound framebuffer:
  // opaque objects, sky behind them, lines, transparent objects and particles far to near,
  // lens flares, blur, then the HUD objects in tree order. With the scene's
  // object-based culling, objects whose bounds lie outside the view, or
  // behind nearer opaque faces, are left out.
  void Render(TGLScene& scene, const TGLCamera& camera, int width, int height);

  struct Statistics {
    int drawCalls = 0;
    int meshInstances = 0;
    int culled = 0;
    int occluded = 0;  // opaque mesh parts left out behind nearer opaque faces
    int lights = 0;
  };
  const Statistics& LastFrame() const { return stats_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  Statistics stats_;
};

// The pixels of the bound framebuffer's (0, 0, width, height), RGBA, rows
// from the top (for screenshots).
std::vector<std::uint8_t> ReadFramebufferRGBA(int width, int height);
