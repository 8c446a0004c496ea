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
    // First-time work of the frame: shader programs compiled, textures and
    // meshes uploaded.
    int programsBuilt = 0;
    int texturesUploaded = 0;
    int meshesUploaded = 0;
    int newStates = 0;  // draw states met for the first time (the driver builds their variants)
  };
  const Statistics& LastFrame() const { return stats_; }

  // Makes ready, while a level loads, the first-time work its frames would
  // otherwise meet: every mesh and texture of the scene tree uploaded, hidden
  // masters included, and each shader program that its draws, the particles
  // and the sprites of the given libraries use (as billboards in the scene
  // or as HUD sprites) compiled and drawn once with each state a frame gives
  // it, so that the driver builds its own variants of the program now. Draws
  // into a corner of the bound framebuffer and clears it after; nothing of
  // it reaches a frame. What is uploaded by then stays until the next call.
  void Prepare(TGLScene& scene, int width, int height, const std::vector<const TGLMaterialLibrary*>& billboardLibraries,
               const std::vector<const TGLMaterialLibrary*>& hudLibraries);
  struct PrepareStatistics {
    double milliseconds = 0;
    int programsBuilt = 0;
    int texturesUploaded = 0;
    int meshesUploaded = 0;
    int draws = 0;  // states drawn for the first time
  };
  const PrepareStatistics& LastPrepare() const { return prepareStats_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  Statistics stats_;
  PrepareStatistics prepareStats_;
};

// The pixels of the bound framebuffer's (0, 0, width, height), RGBA, rows
// from the top (for screenshots).
std::vector<std::uint8_t> ReadFramebufferRGBA(int width, int height);
