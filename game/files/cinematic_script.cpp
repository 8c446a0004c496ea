#include "game/files/cinematic_script.h"

#include "game/files/car_specs.h"
#include "game/files/text_lines.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace game::files {

namespace {

constexpr int kCameraKeyLines = 6;  // camera x, y, z, target x, y, z
constexpr int kModelKeyLines = 7;   // x, y, z, quaternion x, y, z, w
constexpr int kModelHeadLines = 2;  // name, mode

[[noreturn]] void fail(const LineReader& in, const std::string& why) {
  throw std::runtime_error(in.source() + ", line " + std::to_string(in.lineNumber()) + ": " + why);
}

float number(LineReader& in) {
  const double v = readNumber(in.next(), 0.0);
  if (std::fabs(v) > std::numeric_limits<float>::max()) fail(in, "a number is out of range");
  return static_cast<float>(v);
}

CinVector vector3(LineReader& in) {
  CinVector v;
  v.x = number(in);
  v.y = number(in);
  v.z = number(in);
  return v;
}

int count(LineReader& in, const char* what) {
  long long n = in.nextInteger();
  // A script of millions of keys is a broken file, not a cinematic.
  if (n < 0 || n > 1000000) fail(in, std::string("bad ") + what + " count " + std::to_string(n));
  return static_cast<int>(n);
}

// Every key has its own lines: a count the rest of the file cannot hold is an
// error, so a short file never turns into millions of zero keys.
void needLines(const LineReader& in, long long items, long long linesEach, const std::string& what) {
  const long long need = items * linesEach;
  if (need > static_cast<long long>(in.remaining()))
    fail(in, std::to_string(items) + " " + what + " need " + std::to_string(need) + " lines, the file has " +
                 std::to_string(in.remaining()) + " more");
}

// A model name is a file name in data/, never a path.
void checkModelName(const LineReader& in, const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\:") != std::string::npos)
    fail(in, "the model name '" + name + "' is not a file name");
}

}  // namespace

CinematicScript parseCinematicScript(const std::string& text, const std::string& source) {
  CinematicScript s;
  LineReader in(text, source);
  s.title = in.next();
  in.skip(1);
  int models = count(in, "model");
  in.skip(1);
  s.frameCount = count(in, "key frame");
  in.skip(1);
  s.cameraStatic = in.next() == "static";
  int cameraKeys = s.cameraStatic ? 1 : s.frameCount;
  needLines(in, cameraKeys, kCameraKeyLines, "camera keys");
  for (int k = 0; k < cameraKeys; ++k) {
    s.cameraPositions.push_back(vector3(in));
    s.targetPositions.push_back(vector3(in));
  }
  // Each model has at least its name, its mode and one key.
  needLines(in, models, kModelHeadLines + kModelKeyLines, "models");
  for (int j = 0; j < models; ++j) {
    CinematicModel m;
    m.name = in.next();
    checkModelName(in, m.name);
    m.isStatic = in.next() == "static";
    int keys = m.isStatic ? 1 : s.frameCount;
    needLines(in, keys, kModelKeyLines, "keys of model '" + m.name + "'");
    for (int k = 0; k < keys; ++k) {
      m.positions.push_back(vector3(in));
      CinQuaternion q;
      q.x = number(in);
      q.y = number(in);
      q.z = number(in);
      q.w = number(in);
      m.orientations.push_back(q);
    }
    s.models.push_back(std::move(m));
  }
  return s;
}

CinematicScript readCinematicScript(const std::filesystem::path& path) {
  auto text = readTextFile(path);
  if (!text) throw std::runtime_error("Cannot open file " + path.string());
  return parseCinematicScript(*text, path.string());
}

std::filesystem::path cinematicPath(const std::string& name) { return std::filesystem::path("data") / (name + ".txt"); }

}  // namespace game::files
