#pragma once
// Skeletal actors from .smd files: the first file gives the mesh, the skeleton
// and animation 0; further files add animations, matched to the skeleton by
// bone name. Skinning runs on the CPU; MeshObjects hold the current pose.

#include <string>
#include <vector>

#include "scene/mesh.h"

struct TBonePose {
  glm::vec3 Position{0};
  glm::vec3 Rotation{0};  // radians about x, then y, then z
};

struct TActorAnimation {
  std::string Name;
  std::vector<std::vector<TBonePose>> Frames;  // [frame][bone of the actor]
  // Keeps the root bones at their first frame's position so the motion plays in place.
  void MakeSkeletalTranslationStatic(const std::vector<int>& parents);
};

enum class TActorAnimationMode { aamNone, aamPlayOnce, aamLoop };

class TGLActor : public TGLBaseMesh {
 public:
  struct Bone {
    std::string Name;
    int Parent = -1;
  };
  std::vector<Bone> Bones;
  std::vector<TActorAnimation> Animations;
  TActorAnimationMode AnimationMode = TActorAnimationMode::aamLoop;
  int FrameInterval = 100;  // milliseconds per frame

  // Throws std::runtime_error naming the file and the fault.
  void LoadFromFile(const std::string& fileName);
  void AddDataFromFile(const std::string& fileName);  // appends one animation
  void LoadFromText(const std::string& text, const std::string& fileName);
  void AddDataFromText(const std::string& text, const std::string& fileName);
  void MakeSkeletalTranslationStatic(int animationIndex);
  void SwitchToAnimation(int index, bool smooth = false);
  int CurrentAnimation() const { return current_; }
  int CurrentFrame() const { return frame_; }
  void SetCurrentFrame(int frame);
  int FrameCount() const;
  void DoProgress(const TProgressTimes& times) override;
  // Absolute matrix of a bone in the actor's frame for the current pose.
  glm::mat4 BoneMatrix(int bone) const;
  int BoneIndex(const std::string& name) const;

 private:
  struct Influence {
    int bone[4] = {0, 0, 0, 0};
    float weight[4] = {0, 0, 0, 0};
  };
  void applyPose();
  std::vector<glm::vec3> bindVertices_, bindNormals_;
  std::vector<Influence> influences_;
  std::vector<glm::mat4> inverseBind_, pose_;
  int current_ = 0;
  int frame_ = 0;
  double frameTime_ = 0;  // seconds into the current frame
};
