#pragma once
// Building blocks of the cinematic scripts: key-frame tracks sampled from
// smooth paths, and the script text (the format the game reads: counts,
// camera keys of camera and target position, model blocks of position and
// orientation quaternion; "." as separator).

#include <functional>
#include <string>
#include <vector>

namespace datagen::texts {

struct P3 {
  double x = 0, y = 0, z = 0;
};
P3 operator+(P3 a, P3 b);
P3 operator-(P3 a, P3 b);
P3 operator*(P3 a, double s);
P3 lerp(P3 a, P3 b, double t);

struct Quat {
  double x = 0, y = 0, z = 0, w = 1;
};
// Heading about +z (0 faces +x), then pitch (nose up positive), then bank,
// all in degrees.
Quat orientation(double headingDeg, double pitchDeg = 0, double bankDeg = 0);

// Smooth 0..1 easing (zero slope at both ends).
double ease(double t);

// A Catmull-Rom curve through the points, t in 0..1 spread evenly over the
// segments; the ends are held.
P3 spline(const std::vector<P3>& points, double t);

struct ModelTrack {
  std::string name;
  bool isStatic = false;
  std::vector<P3> positions;
  std::vector<Quat> orientations;
};

class CinematicScript {
 public:
  CinematicScript(std::string title, std::string comment, int frames);

  int frames() const { return frames_; }
  // A moving camera: f(k) gives camera and target of key k.
  void camera(const std::function<void(int k, P3& eye, P3& target)>& f);
  void staticCamera(P3 eye, P3 target);
  void staticModel(const std::string& name, P3 at, Quat q = {});
  void movingModel(const std::string& name, const std::function<void(int k, P3& at, Quat& q)>& f);

  const std::vector<ModelTrack>& models() const { return models_; }
  std::string text() const;

 private:
  std::string title_, comment_;
  int frames_;
  bool cameraStatic_ = true;
  std::vector<P3> eyes_, targets_;
  std::vector<ModelTrack> models_;
};

}  // namespace datagen::texts
