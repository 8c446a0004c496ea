#include "scene/actor.h"

#include <filesystem>
#include <initializer_list>
#include <map>
#include <sstream>
#include <stdexcept>

#include <glm/gtc/quaternion.hpp>

#include "common/paths.h"

namespace {

struct SmdFile {
  struct Node {
    int id;
    std::string name;
    int parent;
  };
  std::vector<Node> nodes;
  std::vector<std::map<int, TBonePose>> frames;  // by node id
  struct Vertex {
    int bone;
    glm::vec3 p, n;
    glm::vec2 uv;
    std::vector<std::pair<int, float>> links;
  };
  std::vector<std::pair<std::string, std::vector<Vertex>>> triangles;  // material, 3 vertices
};

[[noreturn]] void smdFail(const std::string& file, int line, const std::string& why) {
  throw std::runtime_error("Cannot load actor \"" + file + "\": line " + std::to_string(line) + ": " + why);
}

// Poses kept for all frames of all bones (24 bytes each): a few thousand in
// the game's actors; a file asking more is broken.
constexpr size_t kMaxPoses = 1000000;

bool allModelCoordinates(std::initializer_list<float> values) {
  for (float v : values)
    if (!isModelCoordinate(v)) return false;
  return true;
}

std::string trimmed(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

SmdFile parseSmd(const std::string& text, const std::string& file) {
  SmdFile f;
  std::istringstream in(text);
  std::string line;
  int no = 0;
  enum { None, Nodes, Skeleton, Triangles } section = None;
  std::string material;
  std::vector<SmdFile::Vertex> tri;
  while (std::getline(in, line)) {
    ++no;
    std::string t = trimmed(line);
    if (t.empty() || t.rfind("//", 0) == 0) continue;
    if (section == None) {
      if (t.rfind("version", 0) == 0) continue;
      if (t == "nodes")
        section = Nodes;
      else if (t == "skeleton")
        section = Skeleton;
      else if (t == "triangles")
        section = Triangles;
      else
        smdFail(file, no, "unknown section \"" + t + "\"");
      continue;
    }
    if (t == "end") {
      if (section == Triangles && !tri.empty()) smdFail(file, no, "a triangle is incomplete");
      section = None;
      continue;
    }
    std::istringstream ls(t);
    if (section == Nodes) {
      SmdFile::Node n;
      ls >> n.id;
      std::string rest;
      std::getline(ls, rest);
      size_t q1 = rest.find('"'), q2 = rest.rfind('"');
      if (!ls.eof() && ls.fail()) smdFail(file, no, "bad node line");
      if (q1 == std::string::npos || q2 == q1) smdFail(file, no, "a node name is not quoted");
      n.name = rest.substr(q1 + 1, q2 - q1 - 1);
      std::istringstream ps(rest.substr(q2 + 1));
      if (!(ps >> n.parent)) smdFail(file, no, "a node has no parent number");
      f.nodes.push_back(n);
    } else if (section == Skeleton) {
      if (t.rfind("time", 0) == 0) {
        f.frames.emplace_back();
        continue;
      }
      if (f.frames.empty()) smdFail(file, no, "a bone pose comes before the first time line");
      int id;
      TBonePose p;
      if (!(ls >> id >> p.Position.x >> p.Position.y >> p.Position.z >> p.Rotation.x >> p.Rotation.y >> p.Rotation.z))
        smdFail(file, no, "bad bone pose");
      if (!allModelCoordinates({p.Position.x, p.Position.y, p.Position.z, p.Rotation.x, p.Rotation.y, p.Rotation.z}))
        smdFail(file, no, "a bone pose is beyond 1000000");
      f.frames.back()[id] = p;
    } else {
      if (tri.empty() && material.empty()) {
        material = t;
        continue;
      }
      SmdFile::Vertex v;
      if (!(ls >> v.bone >> v.p.x >> v.p.y >> v.p.z >> v.n.x >> v.n.y >> v.n.z >> v.uv.x >> v.uv.y))
        smdFail(file, no, "bad triangle vertex");
      if (!allModelCoordinates({v.p.x, v.p.y, v.p.z, v.n.x, v.n.y, v.n.z, v.uv.x, v.uv.y}))
        smdFail(file, no, "a vertex number is beyond 1000000");
      int links = 0;
      if (ls >> links)
        for (int i = 0; i < links; ++i) {
          int b;
          float w;
          if (!(ls >> b >> w)) smdFail(file, no, "bad vertex weight");
          if (!(w >= 0 && w <= 1e6f)) smdFail(file, no, "a vertex weight is not within 0 and 1000000");
          v.links.push_back({b, w});
        }
      tri.push_back(v);
      if (tri.size() == 3) {
        f.triangles.push_back({material, tri});
        tri.clear();
        material.clear();
      }
    }
  }
  if (section != None) smdFail(file, no, "the file ends inside a section");
  return f;
}

void checkPoseCount(size_t bones, size_t frames, const std::string& file) {
  if (bones != 0 && frames > kMaxPoses / bones)
    smdFail(file, 0, std::to_string(frames) + " frames of " + std::to_string(bones) + " bones are too many");
}

glm::mat4 poseMatrix(const TBonePose& p) {
  glm::quat q = glm::angleAxis(p.Rotation.z, glm::vec3(0, 0, 1)) * glm::angleAxis(p.Rotation.y, glm::vec3(0, 1, 0)) *
                glm::angleAxis(p.Rotation.x, glm::vec3(1, 0, 0));
  glm::mat4 m = glm::mat4_cast(q);
  m[3] = glm::vec4(p.Position, 1);
  return m;
}

std::string readText(const std::string& fileName) {
  try {
    return common::readFile(fileName);
  } catch (const std::exception&) {
    throw std::runtime_error("Cannot load actor \"" + fileName + "\": the file cannot be read");
  }
}

}  // namespace

void TActorAnimation::MakeSkeletalTranslationStatic(const std::vector<int>& parents) {
  if (Frames.empty()) return;
  for (size_t b = 0; b < parents.size(); ++b) {
    if (parents[b] != -1 || b >= Frames[0].size()) continue;
    for (auto& frame : Frames) frame[b].Position = Frames[0][b].Position;
  }
}

void TGLActor::LoadFromFile(const std::string& fileName) { LoadFromText(readText(fileName), fileName); }

void TGLActor::AddDataFromFile(const std::string& fileName) { AddDataFromText(readText(fileName), fileName); }

void TGLActor::LoadFromText(const std::string& text, const std::string& fileName) {
  SmdFile f = parseSmd(text, fileName);
  if (f.nodes.empty()) smdFail(fileName, 0, "no nodes");
  if (f.frames.empty()) smdFail(fileName, 0, "no skeleton");
  checkPoseCount(f.nodes.size(), f.frames.size(), fileName);
  std::map<int, int> idToBone;
  std::vector<Bone> bones;
  for (const auto& n : f.nodes) {
    idToBone[n.id] = static_cast<int>(bones.size());
    bones.push_back({n.name, -1});
  }
  for (size_t i = 0; i < f.nodes.size(); ++i) {
    int p = f.nodes[i].parent;
    if (p >= 0) {
      auto it = idToBone.find(p);
      if (it == idToBone.end()) smdFail(fileName, 0, "node \"" + f.nodes[i].name + "\" has an unknown parent");
      bones[i].Parent = it->second;
    }
  }
  Bones = std::move(bones);
  TActorAnimation anim;
  anim.Name = std::filesystem::path(fileName).stem().string();
  for (const auto& fr : f.frames) {
    std::vector<TBonePose> poses(Bones.size());
    for (const auto& [id, pose] : fr) {
      auto it = idToBone.find(id);
      if (it != idToBone.end()) poses[it->second] = pose;
    }
    anim.Frames.push_back(std::move(poses));
  }
  Animations.clear();
  Animations.push_back(std::move(anim));

  // Bind pose: the first skeleton frame.
  std::vector<glm::mat4> bind(Bones.size());
  for (size_t b = 0; b < Bones.size(); ++b) {
    glm::mat4 local = poseMatrix(Animations[0].Frames[0][b]);
    bind[b] = Bones[b].Parent >= 0 ? bind[Bones[b].Parent] * local : local;
  }
  inverseBind_.resize(Bones.size());
  for (size_t b = 0; b < Bones.size(); ++b) inverseBind_[b] = glm::inverse(bind[b]);

  // Mesh: vertices as written, one face group per material.
  TMeshObject mesh;
  mesh.Name = anim.Name;
  bindVertices_.clear();
  bindNormals_.clear();
  influences_.clear();
  std::map<std::string, size_t> groupOf;
  std::string folder = std::filesystem::path(fileName).parent_path().string();
  for (const auto& [material, verts] : f.triangles) {
    auto g = groupOf.find(material);
    if (g == groupOf.end()) {
      g = groupOf.emplace(material, mesh.FaceGroups.size()).first;
      mesh.FaceGroups.push_back({material, {}});
      bool known = MaterialLibrary && MaterialLibrary->LibMaterialByName(material);
      if (!known && !MeshMaterials.LibMaterialByName(material)) {
        TGLLibMaterial* m = MeshMaterials.Add(material);
        if (auto found = findModelTexture(folder, material)) {
          m->Material.Texture.Image->LoadFromFile(*found);
          m->Material.Texture.Disabled = false;
          m->Material.Texture.TextureMode = TGLTextureMode::tmModulate;
        }
      }
    }
    for (const auto& v : verts) {
      Influence inf;
      if (v.links.empty()) {
        auto it = idToBone.find(v.bone);
        inf.bone[0] = it == idToBone.end() ? 0 : it->second;
        inf.weight[0] = 1;
      } else {
        float total = 0;
        for (size_t k = 0; k < v.links.size() && k < 4; ++k) {
          auto it = idToBone.find(v.links[k].first);
          inf.bone[k] = it == idToBone.end() ? 0 : it->second;
          inf.weight[k] = v.links[k].second;
          total += v.links[k].second;
        }
        if (total > 0)
          for (float& w : inf.weight) w /= total;
      }
      mesh.FaceGroups[g->second].Indices.push_back(static_cast<std::uint32_t>(bindVertices_.size()));
      bindVertices_.push_back(v.p);
      bindNormals_.push_back(glm::length(v.n) > 0 ? glm::normalize(v.n) : glm::vec3(0, 0, 1));
      mesh.TexCoords.push_back(glm::vec2(v.uv.x, 1.0f - v.uv.y));
      influences_.push_back(inf);
    }
  }
  mesh.Vertices = bindVertices_;
  mesh.Normals = bindNormals_;
  MeshObjects.clear();
  MeshObjects.push_back(std::move(mesh));
  current_ = 0;
  frame_ = 0;
  frameTime_ = 0;
  applyPose();
  // Bounds of the bind pose, padded so moving limbs stay inside for culling.
  boundsChanged();
  glm::vec3 pad = (boundsMax_ - boundsMin_) * 0.5f;
  boundsMin_ -= pad;
  boundsMax_ += pad;
}

void TGLActor::AddDataFromText(const std::string& text, const std::string& fileName) {
  if (Bones.empty()) throw std::runtime_error("Cannot add animation \"" + fileName + "\": the actor has no skeleton");
  SmdFile f = parseSmd(text, fileName);
  checkPoseCount(Bones.size(), f.frames.size(), fileName);
  std::map<int, int> idToBone;
  for (const auto& n : f.nodes) {
    int b = BoneIndex(n.name);
    if (b >= 0) idToBone[n.id] = b;
  }
  TActorAnimation anim;
  anim.Name = std::filesystem::path(fileName).stem().string();
  for (const auto& fr : f.frames) {
    // Bones the file does not move keep their rest pose.
    std::vector<TBonePose> poses = Animations[0].Frames[0];
    for (const auto& [id, pose] : fr) {
      auto it = idToBone.find(id);
      if (it != idToBone.end()) poses[it->second] = pose;
    }
    anim.Frames.push_back(std::move(poses));
  }
  if (anim.Frames.empty()) smdFail(fileName, 0, "no skeleton frames");
  Animations.push_back(std::move(anim));
}

int TGLActor::BoneIndex(const std::string& name) const {
  for (size_t i = 0; i < Bones.size(); ++i)
    if (Bones[i].Name == name) return static_cast<int>(i);
  return -1;
}

void TGLActor::MakeSkeletalTranslationStatic(int animationIndex) {
  if (animationIndex < 0 || animationIndex >= static_cast<int>(Animations.size())) return;
  std::vector<int> parents;
  for (const Bone& b : Bones) parents.push_back(b.Parent);
  Animations[animationIndex].MakeSkeletalTranslationStatic(parents);
}

void TGLActor::SwitchToAnimation(int index, bool) {
  if (index < 0 || index >= static_cast<int>(Animations.size())) return;
  current_ = index;
  frame_ = 0;
  frameTime_ = 0;
  applyPose();
}

int TGLActor::FrameCount() const {
  if (Animations.empty()) return 0;
  return static_cast<int>(Animations[current_].Frames.size());
}

void TGLActor::SetCurrentFrame(int frame) {
  int n = FrameCount();
  frame_ = n > 0 ? std::clamp(frame, 0, n - 1) : 0;
  frameTime_ = 0;
  applyPose();
}

void TGLActor::DoProgress(const TProgressTimes& times) {
  TGLBaseMesh::DoProgress(times);
  int n = FrameCount();
  if (n <= 1 || AnimationMode == TActorAnimationMode::aamNone || FrameInterval <= 0) return;
  double interval = FrameInterval / 1000.0;
  frameTime_ += times.deltaTime;
  while (frameTime_ >= interval) {
    frameTime_ -= interval;
    if (frame_ + 1 < n)
      ++frame_;
    else if (AnimationMode == TActorAnimationMode::aamLoop)
      frame_ = 0;
    else
      frameTime_ = 0;
  }
  applyPose();
}

glm::mat4 TGLActor::BoneMatrix(int bone) const {
  if (bone < 0 || bone >= static_cast<int>(pose_.size())) return glm::mat4(1.0f);
  return pose_[bone];
}

void TGLActor::applyPose() {
  if (Animations.empty() || Bones.empty() || Animations[current_].Frames.empty()) return;
  const auto& frames = Animations[current_].Frames;
  int n = static_cast<int>(frames.size());
  int f0 = std::clamp(frame_, 0, n - 1);
  int f1 = f0 + 1 < n ? f0 + 1 : (AnimationMode == TActorAnimationMode::aamLoop ? 0 : f0);
  float t = FrameInterval > 0 ? float(frameTime_ / (FrameInterval / 1000.0)) : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  pose_.resize(Bones.size());
  for (size_t b = 0; b < Bones.size(); ++b) {
    glm::mat4 a = poseMatrix(frames[f0][b]), c = poseMatrix(frames[f1][b]);
    glm::quat qa = glm::quat_cast(glm::mat3(a)), qc = glm::quat_cast(glm::mat3(c));
    glm::mat4 local = glm::mat4_cast(glm::slerp(qa, qc, t));
    local[3] = glm::vec4(glm::mix(glm::vec3(a[3]), glm::vec3(c[3]), t), 1);
    pose_[b] = Bones[b].Parent >= 0 ? pose_[Bones[b].Parent] * local : local;
  }
  if (MeshObjects.empty()) return;
  TMeshObject& mesh = MeshObjects[0];
  for (size_t i = 0; i < bindVertices_.size(); ++i) {
    const Influence& inf = influences_[i];
    glm::vec3 p(0), nrm(0);
    for (int k = 0; k < 4; ++k) {
      if (inf.weight[k] == 0) continue;
      glm::mat4 skin = pose_[inf.bone[k]] * inverseBind_[inf.bone[k]];
      p += inf.weight[k] * glm::vec3(skin * glm::vec4(bindVertices_[i], 1));
      nrm += inf.weight[k] * glm::vec3(skin * glm::vec4(bindNormals_[i], 0));
    }
    mesh.Vertices[i] = p;
    mesh.Normals[i] = glm::length(nrm) > 0 ? glm::normalize(nrm) : glm::vec3(0, 0, 1);
  }
  geometryVersion_ = nextGeometryVersion();
}
