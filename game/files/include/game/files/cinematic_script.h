#pragma once
// Cinematic scripts data/<name>.txt: one value per line.
//   title; comment; model count M; ignored; key-frame count F; ignored;
//   camera mode ("static" or any other word for a moving camera);
//   camera keys (1 when static, else F): camera x, y, z, target x, y, z;
//   M model blocks: name, mode ("static" or other), then 1 or F keys of
//   x, y, z and the orientation quaternion x, y, z, w.
// Counts are strict integers; every other number goes through the
// locale-free number reader with fallback 0.

#include <filesystem>
#include <string>
#include <vector>

namespace game::files {

struct CinVector {
  float x = 0, y = 0, z = 0;
};

struct CinQuaternion {
  float x = 0, y = 0, z = 0, w = 1;
};

struct CinematicModel {
  std::string name;  // mesh data/<name>.3ds, texture data/<name>.jpg
  bool isStatic = false;
  std::vector<CinVector> positions;         // 1 when static, else F
  std::vector<CinQuaternion> orientations;  // as written, not normalised
};

struct CinematicScript {
  std::string title;
  int frameCount = 0;  // F
  bool cameraStatic = false;
  std::vector<CinVector> cameraPositions;  // 1 when static, else F
  std::vector<CinVector> targetPositions;
  std::vector<CinematicModel> models;
};

// `source` names the script in errors. Throws std::runtime_error when a
// count is not an integer ("'%s' is not a valid integer value") or negative,
// when the rest of the file cannot hold the keys a count asks for, when a
// number is beyond single precision, or when a model name is not a plain
// file name.
CinematicScript parseCinematicScript(const std::string& text, const std::string& source);
// A missing file is a std::runtime_error naming it.
CinematicScript readCinematicScript(const std::filesystem::path& path);

// The script path of a cinematic: "data/" + name + ".txt".
std::filesystem::path cinematicPath(const std::string& name);

}  // namespace game::files
