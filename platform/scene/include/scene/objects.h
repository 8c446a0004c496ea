#pragma once
// The scene-object kinds: primitives, lines, sprites, proxies, lights, cameras,
// sky domes, lens flares and the blur effect.

#include <string>
#include <vector>

#include "scene/base_scene_object.h"
#include "scene/material.h"

// An object drawn with a material.
class TGLSceneObject : public TGLBaseSceneObject {
 public:
  TGLMaterial Material;
};

// Box centred on the origin; sizes along local X, Y, Z.
class TGLCube : public TGLSceneObject {
 public:
  float CubeWidth = 1, CubeHeight = 1, CubeDepth = 1;
  bool RayCastIntersect(const glm::vec3& start, const glm::vec3& dir, TRayHit* hit) const override;
};

class TGLSphere : public TGLSceneObject {
 public:
  float Radius = 0.5f;
  int Slices = 16, Stacks = 16;
  bool RayCastIntersect(const glm::vec3& start, const glm::vec3& dir, TRayHit* hit) const override;
};

// Rectangle in the local XY plane facing +Z (drawn from both sides); the
// texture repeats XTiles x YTiles times.
class TGLPlane : public TGLSceneObject {
 public:
  float Width = 1, Height = 1;
  int XTiles = 1, YTiles = 1;
  bool RayCastIntersect(const glm::vec3& start, const glm::vec3& dir, TRayHit* hit) const override;
};

// Along local Y from -Height/2 to +Height/2, like a standing can.
class TGLCylinder : public TGLSceneObject {
 public:
  float Height = 1, TopRadius = 0.5f, BottomRadius = 0.5f;
  int Slices = 16, Stacks = 1;
  bool Sides = true, Top = true, Bottom = true;
};

// Arrow along local +Z, centred on the origin, head at +Height/2.
class TGLArrowLine : public TGLSceneObject {
 public:
  float Height = 1, TopRadius = 0.1f, BottomRadius = 0.1f;
  float TopArrowHeadHeight = 0.5f, TopArrowHeadRadius = 0.2f;
  int Slices = 8;
};

struct TGLLinesNode {
  glm::vec3 Position{0};
  glm::vec4 Color{1, 1, 1, 1};
};

enum class TLineSplineMode { lsmLines, lsmCubicSpline };
enum class TLineNodesAspect { lnaInvisible, lnaAxes, lnaCube };

// A polyline through its nodes, in the object's frame.
class TGLLines : public TGLBaseSceneObject {
 public:
  std::vector<TGLLinesNode> Nodes;
  float LineWidth = 2;
  glm::vec4 LineColor{1, 1, 1, 1};
  bool UseNodeColorForLines = false;  // loUseNodeColorForLines
  bool AntiAliased = false;           // kept for the callers; core GL draws plain lines
  TLineSplineMode SplineMode = TLineSplineMode::lsmLines;
  TLineNodesAspect NodesAspect = TLineNodesAspect::lnaAxes;  // node markers are not drawn
  int Division = 10;                                         // segments per span of a spline
  void AddNode(float x, float y, float z) { Nodes.push_back({{x, y, z}, LineColor}); }
  void AddNode(const glm::vec3& p, const glm::vec4& color) { Nodes.push_back({p, color}); }
  // The drawn polyline (splines evaluated), positions and colours in the object's frame.
  void Polyline(std::vector<TGLLinesNode>& out) const;
};

// A camera-facing rectangle centred on its position.
class TGLSprite : public TGLSceneObject {
 public:
  float Width = 1, Height = 1;
  float Rotation = 0;  // degrees, in the screen plane
};

struct TSpriteAnimation {
  std::string Name;
  int StartFrame = 0, EndFrame = 0;
  int FrameWidth = 64, FrameHeight = 64;
  std::string LibMaterialName;
};

enum class TSpriteAnimationMode { samNone, samPlayOnce, samLoop };

// A sprite that plays frames laid out left to right, top to bottom in its
// material's texture; its size is the frame size divided by PixelRatio.
class TGLAnimatedSprite : public TGLBaseSceneObject {
 public:
  TGLMaterialLibrary* MaterialLibrary = nullptr;
  std::vector<TSpriteAnimation> Animations;
  int AnimationIndex = 0;
  TSpriteAnimationMode AnimationMode = TSpriteAnimationMode::samNone;
  float FrameRate = 10;
  float PixelRatio = 100;
  float Rotation = 0;
  int Frame = 0;  // current frame number
  void DoProgress(const TProgressTimes& times) override;
  const TSpriteAnimation* CurrentAnimation() const;
  float SpriteWidth() const;
  float SpriteHeight() const;

 private:
  double frameTime_ = 0;
  bool started_ = false;
};

// Draws its master's geometry (and the master's children) in its own frame.
class TGLProxyObject : public TGLBaseSceneObject {
 public:
  ~TGLProxyObject() override;
  TGLBaseSceneObject* MasterObject() const { return master_; }
  void SetMasterObject(TGLBaseSceneObject* master);
  bool RayCastIntersect(const glm::vec3& start, const glm::vec3& dir, TRayHit* hit) const override;

 private:
  friend class TGLBaseSceneObject;
  TGLBaseSceneObject* master_ = nullptr;
};

enum class TLightStyle { lsOmni, lsParallel, lsSpot };  // a spot light shines like an omni light

class TGLLightSource : public TGLBaseSceneObject {
 public:
  TLightStyle LightStyle = TLightStyle::lsOmni;
  glm::vec4 Ambient{0, 0, 0, 1};
  glm::vec4 Diffuse{1, 1, 1, 1};
  glm::vec4 Specular{1, 1, 1, 1};
  float ConstAttenuation = 1, LinearAttenuation = 0, QuadraticAttenuation = 0;
  bool Shining = true;
  // Where a parallel light shines, in the light's frame.
  glm::vec3 SpotDirection{0, 0, -1};
};

// A camera looks along its Direction, or at TargetObject when set (its Up is
// the up hint). The larger viewport side spans
// 2 * atan(size * 25.4 / (96 * 4 * FocalLength * SceneScale)).
class TGLCamera : public TGLBaseSceneObject {
 public:
  TGLCamera();  // looks along -Z with Up +Y, like a GL camera
  TGLBaseSceneObject* TargetObject = nullptr;
  float FocalLength = 50;
  float DepthOfView = 100;
  float SceneScale = 1;
  float NearPlaneBias = 1;
  float NearPlane(int viewportWidth, int viewportHeight) const;
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix(int viewportWidth, int viewportHeight) const;
  // Ray from the camera through a screen point (x right, y down from the top-left), unit direction.
  void ScreenToWorldRay(float x, float y, int viewportWidth, int viewportHeight, glm::vec3* origin,
                        glm::vec3* direction) const;
  // Screen point of an absolute position; false when it lies behind the camera.
  bool WorldToScreen(const glm::vec3& p, int viewportWidth, int viewportHeight, glm::vec2* screen) const;
  float DistanceToTarget() const;
  // Moves the camera along the line to its target so the distance is multiplied by factor.
  void AdjustDistanceToTarget(float factor);
};

struct TSkyDomeBand {
  float StartAngle = 0, StopAngle = 90;  // degrees above the dome's equator
  glm::vec4 StartColor{0, 0, 0, 1}, StopColor{0, 0, 0, 1};
  int Slices = 12, Stacks = 1;
};

struct TSkyDomeStar {
  float RA = 0, Dec = 0;  // degrees; the dome's pole is its Direction
  float Magnitude = 3;
  glm::vec4 Color{1, 1, 1, 1};
};

// A sky at infinity around the camera, oriented by this object's rotation.
class TGLSkyDome : public TGLBaseSceneObject {
 public:
  std::vector<TSkyDomeBand> Bands;
  std::vector<TSkyDomeStar> Stars;
  bool Twinkle = false;
  // count stars of one colour at random places; topOnly keeps them above the equator.
  void AddRandomStars(int count, const glm::vec4& color, bool topOnly);
  static glm::vec3 StarDirection(const TSkyDomeStar& s);  // in the dome's frame
};

enum TFlareElement { feGlow = 1, feRing = 2, feStreaks = 4, feRays = 8, feSecondaries = 16 };

struct TFlareGradient {
  glm::vec4 From{1, 1, 1, 1}, To{1, 1, 1, 0};
};

// A glow drawn on the screen where its position projects; the glow and ray
// elements are drawn (ring, streaks and secondaries are not), never occluded.
class TGLLensFlare : public TGLBaseSceneObject {
 public:
  float Size = 50;  // pixels
  int Seed = 1465;
  int Resolution = 64;
  int NumStreaks = 4;
  float StreakWidth = 2;
  int Elements = feGlow | feRing | feStreaks | feRays | feSecondaries;
  TFlareGradient GlowGradient{{1, 1, 0.8f, 0.3f}, {1, 0.2f, 0, 0}};
  TFlareGradient RingGradient{{0.5f, 0.2f, 0, 0.1f}, {0.5f, 0.4f, 0, 0.1f}};
  TFlareGradient StreaksGradient{{1, 1, 1, 0.2f}, {0.2f, 0, 1, 0}};
  TFlareGradient RaysGradient{{1, 0.8f, 0.5f, 0.05f}, {0.5f, 0.2f, 0, 0}};
  bool AutoZTest = true;
  bool FlareIsNotOccluded = false;
};

// Motion blur for cinematics: the last frames are laid over the new one.
class TGLBlur : public TGLBaseSceneObject {
 public:
  float BlurLeft = 0.01f, BlurTop = 0.01f, BlurRight = 0.01f, BlurBottom = 0.01f;
  float BlurDeltaTime = 0.02f;
  float Width = 16, Height = 16;
  int RenderWidth = 256, RenderHeight = 256;
  float BlurAlpha = 0.8f;  // share of the previous picture kept

  // The kept picture is renewed once every BlurDeltaTime of progress, not every
  // frame, so the trail lasts as long at any frame rate.
  void DoProgress(const TProgressTimes& times) override;
  // True once per renewal; the renderer asks when it draws.
  bool TakeSnapshotDue() const;

 private:
  double sinceSnapshot_ = 0;
  mutable bool snapshotDue_ = true;
};
