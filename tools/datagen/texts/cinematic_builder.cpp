#include "texts/cinematic_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace datagen::texts {

P3 operator+(P3 a, P3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
P3 operator-(P3 a, P3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
P3 operator*(P3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
P3 lerp(P3 a, P3 b, double t) { return a + (b - a) * t; }

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

Quat mul(Quat a, Quat b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Quat axisAngle(double ax, double ay, double az, double deg) {
  double h = deg * kDeg / 2, s = std::sin(h);
  return {ax * s, ay * s, az * s, std::cos(h)};
}

std::string num(double v) {
  if (std::fabs(v) < 5e-5) v = 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", v);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

}  // namespace

Quat orientation(double headingDeg, double pitchDeg, double bankDeg) {
  // Nose up is a negative turn about +y for a body facing +x.
  return mul(mul(axisAngle(0, 0, 1, headingDeg), axisAngle(0, 1, 0, -pitchDeg)), axisAngle(1, 0, 0, bankDeg));
}

double ease(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

P3 spline(const std::vector<P3>& p, double t) {
  if (p.empty()) return {};
  if (p.size() == 1) return p[0];
  t = std::clamp(t, 0.0, 1.0);
  double s = t * static_cast<double>(p.size() - 1);
  size_t i = std::min(static_cast<size_t>(s), p.size() - 2);
  double u = s - static_cast<double>(i);
  P3 p0 = p[i == 0 ? 0 : i - 1], p1 = p[i], p2 = p[i + 1], p3 = p[std::min(i + 2, p.size() - 1)];
  double u2 = u * u, u3 = u2 * u;
  auto c = [&](double a, double b, double cc, double d) {
    return 0.5 * (2 * b + (-a + cc) * u + (2 * a - 5 * b + 4 * cc - d) * u2 + (-a + 3 * b - 3 * cc + d) * u3);
  };
  return {c(p0.x, p1.x, p2.x, p3.x), c(p0.y, p1.y, p2.y, p3.y), c(p0.z, p1.z, p2.z, p3.z)};
}

CinematicScript::CinematicScript(std::string title, std::string comment, int frames)
    : title_(std::move(title)), comment_(std::move(comment)), frames_(frames) {}

void CinematicScript::camera(const std::function<void(int, P3&, P3&)>& f) {
  cameraStatic_ = false;
  eyes_.assign(frames_, {});
  targets_.assign(frames_, {});
  for (int k = 0; k < frames_; ++k) f(k, eyes_[k], targets_[k]);
}

void CinematicScript::staticCamera(P3 eye, P3 target) {
  cameraStatic_ = true;
  eyes_ = {eye};
  targets_ = {target};
}

void CinematicScript::staticModel(const std::string& name, P3 at, Quat q) {
  models_.push_back({name, true, {at}, {q}});
}

void CinematicScript::movingModel(const std::string& name, const std::function<void(int, P3&, Quat&)>& f) {
  ModelTrack m{name, false, std::vector<P3>(frames_), std::vector<Quat>(frames_)};
  for (int k = 0; k < frames_; ++k) f(k, m.positions[k], m.orientations[k]);
  models_.push_back(std::move(m));
}

std::string CinematicScript::text() const {
  std::string out;
  auto line = [&](const std::string& s) { out += s + "\r\n"; };
  line(title_);
  line(comment_);
  line(std::to_string(models_.size()));
  line("key frames:");
  line(std::to_string(frames_));
  line("camera:");
  line(cameraStatic_ ? "static" : "moving");
  for (size_t k = 0; k < eyes_.size(); ++k) {
    for (double v : {eyes_[k].x, eyes_[k].y, eyes_[k].z}) line(num(v));
    for (double v : {targets_[k].x, targets_[k].y, targets_[k].z}) line(num(v));
  }
  for (const auto& m : models_) {
    line(m.name);
    line(m.isStatic ? "static" : "moving");
    for (size_t k = 0; k < m.positions.size(); ++k) {
      const P3& p = m.positions[k];
      const Quat& q = m.orientations[k];
      for (double v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) line(num(v));
    }
  }
  return out;
}

}  // namespace datagen::texts
