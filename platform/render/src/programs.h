#pragma once
// Shader programs, one variant per combination of what a draw needs. A
// software rasterizer runs both sides of every branch, and a shader that may
// discard loses the early depth test, so each variant leaves out at compile
// time what its draws do without (textures, specular light, light loops,
// discard).

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

namespace render {

GLuint compileProgram(const char* vertexSource, const char* fragmentSource, const char* what);

// Light slots of a frame (parallel lights first).
constexpr int kLightSlots = 32;

// What one lit mesh draw asks of its program.
struct MeshShaderKey {
  bool lighting = true;
  bool specular = false;   // a shininess above zero
  bool alphaTest = false;  // fragments below half alpha are dropped
  bool texture2 = false;   // a second texture multiplies the colour
  int texMode = -1;        // -1 untextured, else decal, modulate, blend, replace
  int parallelLights = 0;  // parallel lights, summed per vertex
  int pixelLights = 0;     // most omni lights an instance of the draw sums per fragment
  int vertexLights = 0;    // and per vertex
  std::uint32_t packed() const;
};

// The lit mesh program: instanced model matrices and light lists (slots,
// -1 after the last).
struct MeshProgram {
  GLuint id = 0;
  GLint viewProj, eye, matAmbient, matDiffuse, matEmission, matSpecular, shininess, sceneAmbient;
  GLint lightPos, lightAmbient, lightDiffuse, lightSpecular, lightAtt;
  GLint uvTransform, uv2Transform, envColor, alphaTest;
  std::uint64_t frameSet = 0;  // the frame whose lights and camera it holds
  void build(const MeshShaderKey& key);
};

// The flat program: coloured, textured vertices already placed (HUD, sprites, lines, particles).
struct FlatProgram {
  GLuint id = 0;
  GLint mvp, envColor, alphaTest;
  void build(int texMode, bool alphaTest);
};

// Programs built on first use and kept until the cache goes.
class ProgramCache {
 public:
  ProgramCache() = default;
  ProgramCache(const ProgramCache&) = delete;
  ProgramCache& operator=(const ProgramCache&) = delete;
  ~ProgramCache();
  MeshProgram& mesh(const MeshShaderKey& key);
  FlatProgram& flat(int texMode, bool alphaTest);
  int built() const { return built_; }  // programs compiled so far
  // Every mesh program takes the camera and lights again at its next use.
  void forgetFrame();

 private:
  int built_ = 0;
  std::unordered_map<std::uint32_t, MeshProgram> mesh_;
  FlatProgram flat_[5][2];  // [texMode + 1][alpha test]
};

}  // namespace render
