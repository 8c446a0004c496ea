#include "meshes/smd_writer.h"

#include "common/paths.h"

#include <cstdio>
#include <stdexcept>

namespace datagen::meshes {

namespace {

std::string num(float f) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6f", double(f));
  std::string s = buf;
  if (s == "-0.000000") s = "0.000000";
  return s;
}

}  // namespace

std::string encodeSmd(const SmdFile& smd) {
  std::string out = "version 1\nnodes\n";
  for (size_t i = 0; i < smd.bones.size(); ++i)
    out += std::to_string(i) + " \"" + smd.bones[i].name + "\" " + std::to_string(smd.bones[i].parent) + "\n";
  out += "end\nskeleton\n";
  for (size_t t = 0; t < smd.frames.size(); ++t) {
    if (smd.frames[t].size() != smd.bones.size()) throw std::runtime_error("smd frame without every bone");
    out += "time " + std::to_string(t) + "\n";
    for (size_t b = 0; b < smd.bones.size(); ++b) {
      const SmdPose& p = smd.frames[t][b];
      out += std::to_string(b) + " " + num(p.pos.x()) + " " + num(p.pos.y()) + " " + num(p.pos.z()) + " " +
             num(p.rot.x()) + " " + num(p.rot.y()) + " " + num(p.rot.z()) + "\n";
    }
  }
  out += "end\n";
  if (!smd.triangles.empty()) {
    out += "triangles\n";
    for (const auto& t : smd.triangles) {
      out += t.material + "\n";
      for (const auto& v : t.v)
        out += std::to_string(v.bone) + " " + num(v.pos.x()) + " " + num(v.pos.y()) + " " + num(v.pos.z()) + " " +
               num(v.normal.x()) + " " + num(v.normal.y()) + " " + num(v.normal.z()) + " " + num(v.u) + " " + num(v.v) +
               "\n";
    }
    out += "end\n";
  }
  return out;
}

void writeSmd(const std::filesystem::path& file, const SmdFile& smd) {
  common::writeFileAtomically(file, encodeSmd(smd));
}

}  // namespace datagen::meshes
