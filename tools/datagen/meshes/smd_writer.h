#pragma once
// Skeletal actors as text .smd files: a bone tree, a skeleton section of key
// frames (bone position and rotation about x, y, z in radians, relative to the
// parent bone) and, for the reference file, triangles whose vertices each
// follow one bone rigidly.

#include <QVector3D>

#include <filesystem>
#include <string>
#include <vector>

namespace datagen::meshes {

struct SmdBone {
  std::string name;
  int parent = -1;
};

struct SmdPose {  // one bone in one frame, relative to its parent
  QVector3D pos;
  QVector3D rot;  // radians about x, y, z (applied x first)
};

struct SmdVertex {
  int bone = 0;
  QVector3D pos;  // model frame, bind pose
  QVector3D normal;
  float u = 0, v = 0;
};

struct SmdTriangle {
  std::string material;  // texture file name
  SmdVertex v[3];
};

struct SmdFile {
  std::vector<SmdBone> bones;
  std::vector<std::vector<SmdPose>> frames;  // frames[t][bone]
  std::vector<SmdTriangle> triangles;        // empty for an animation file
};

std::string encodeSmd(const SmdFile& smd);
void writeSmd(const std::filesystem::path& file, const SmdFile& smd);

}  // namespace datagen::meshes
