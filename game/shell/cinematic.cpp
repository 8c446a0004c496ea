#include "game/shell/cinematic.h"

#include <cmath>
#include <exception>

#include "common/paths.h"
#include "game/files/cinematic_script.h"
#include "game/shell/form_main.h"

namespace game {

TCinematic* cinematic = nullptr;
float cinematicFrameTime = 0.06f;
float startX = 0, startY = 0, startZ = 0, startHeading = 0;
std::string startCarName, startGunName;

namespace {

constexpr float kDegrees = 57.29577951308232f;

glm::vec3 vec(const files::CinVector& v) { return {v.x, v.y, v.z}; }

}  // namespace

glm::vec3 quaternionToAngles(const glm::vec4& xyzw) {
  glm::vec4 q = xyzw;
  const float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (len > 0)
    q /= len;
  else
    q = {0, 0, 0, 1};
  const float x = q.x, y = q.y, z = q.z, w = q.w;
  // Rotation matrix, row r column c.
  const float m00 = 1 - 2 * (y * y + z * z), m01 = 2 * (x * y - z * w), m02 = 2 * (x * z + y * w);
  const float m11 = 1 - 2 * (x * x + z * z), m12 = 2 * (y * z - x * w);
  const float m21 = 2 * (y * z + x * w), m22 = 1 - 2 * (x * x + y * y);
  // m = Rx(a) Ry(b) Rz(c): pitch about x, then turn about the new y, then roll about the new z.
  const float sb = std::fmax(-1.0f, std::fmin(1.0f, m02));
  const float b = std::asin(sb);
  float a, c;
  if (std::fabs(sb) < 0.99999f) {
    a = std::atan2(-m12, m22);
    c = std::atan2(-m01, m00);
  } else {
    a = std::atan2(m21, m11);
    c = 0;
  }
  return glm::vec3(a, b, c) * kDegrees;
}

void orientByAngles(TGLBaseSceneObject& object, const glm::vec3& angles) {
  object.ResetRotations();
  object.Pitch(angles.x);
  object.Turn(angles.y);
  object.Roll(angles.z);
}

TCinematic* TCinematic::Create(TFormMain& form, const std::string& name, bool loop, bool blur,
                               const glm::vec3& origin) {
  auto* c = new TCinematic(form);
  c->loop = loop;
  try {
    c->load(name, blur, origin);
  } catch (...) {
    // Leave the game usable: nothing half-loaded, frames running.
    c->clearScene();
    form.cinematicPlaying = false;
    if (form.GLHUDcursor) form.GLHUDcursor->Visible = true;
    form.GLCadencer->setEnabled(true);
    delete c;
    throw;
  }
  return c;
}

void TCinematic::load(const std::string& name, bool wantBlur, const glm::vec3& origin) {
  TFormMain& f = form_;
  f.stopMusic();
  f.closeAllMenus();
  f.GLHUDcursor->Visible = false;
  if (wantBlur) {
    blur = f.GLDCCinematic->AddNewChild<TGLBlur>();
    blur->BlurLeft = blur->BlurTop = blur->BlurRight = blur->BlurBottom = 0.01f;
    blur->BlurDeltaTime = 0.06f;
    blur->Width = blur->Height = 16;
    blur->RenderWidth = blur->RenderHeight = 256;
  }
  f.GLCadencer->setEnabled(false);
  f.cinematicPlaying = true;
  f.GLViewer.Camera = f.GLCamCinematic;
  frame = 1;
  cinematicFrameTime = 0.06f;
  if (name == "story") {
    if (f.music()) f.music()->musicOn = true;
    cinematicFrameTime = 0.09f;
  }

  const files::CinematicScript script = files::readCinematicScript(common::resolveNoCase(files::cinematicPath(name)));
  frameCount = script.frameCount;
  objectCount = int(script.models.size());
  camera.isStatic = script.cameraStatic;
  const size_t slots = camera.isStatic ? 1 : size_t(frameCount) + 1;
  camera.positions.assign(slots, glm::vec3(0));
  camera.rotations.assign(slots, glm::vec3(0));
  for (size_t k = 0; k < script.cameraPositions.size() && k < slots; ++k) {
    camera.positions[k] = vec(script.cameraPositions[k]) + origin;
    camera.rotations[k] = vec(script.targetPositions[k]) + origin;
  }
  f.GLCamCinematic->Position = camera.positions[0];
  f.GLDCCinCamTarg->Position = camera.rotations[0];

  objects.assign(size_t(objectCount) + 1, TCinObject{});
  for (int j = 1; j <= objectCount; ++j) {
    const files::CinematicModel& m = script.models[size_t(j - 1)];
    TCinObject& o = objects[size_t(j)];
    o.model = f.GLDCCinematic->AddNewChild<TGLFreeForm>();
    o.model->Material.Texture.SetEnabled(true);
    o.model->Material.Texture.Image->LoadFromFile(common::resolveNoCase("data/" + m.name + ".jpg").string());
    o.model->Material.Texture.TextureMode = TGLTextureMode::tmModulate;
    o.model->LoadFromFile(common::resolveNoCase("data/" + m.name + ".3ds").string());
    o.isStatic = m.isStatic;
    const size_t n = o.isStatic ? 1 : size_t(frameCount) + 1;
    o.positions.assign(n, glm::vec3(0));
    o.rotations.assign(n, glm::vec3(0));
    for (size_t k = 0; k < m.positions.size() && k < n; ++k) {
      o.positions[k] = vec(m.positions[k]) + origin;
      const files::CinQuaternion& q = m.orientations[k];
      o.rotations[k] = quaternionToAngles({q.x, q.y, q.z, q.w});
    }
    o.model->Position = o.positions[0];
    orientByAngles(*o.model, o.rotations[0]);
  }
  f.GLCadencer->setEnabled(true);
  f.startMusic(name == "story");
}

void TCinematic::showKey(int k) {
  TFormMain& f = form_;
  if (!camera.isStatic && k < int(camera.positions.size())) {
    f.GLCamCinematic->Position = camera.positions[size_t(k)];
    f.GLDCCinCamTarg->Position = camera.rotations[size_t(k)];
  }
  for (int j = 1; j <= objectCount; ++j) {
    TCinObject& o = objects[size_t(j)];
    if (o.isStatic || !o.model || k >= int(o.positions.size())) continue;
    o.model->Position = o.positions[size_t(k)];
    orientByAngles(*o.model, o.rotations[size_t(k)]);
  }
}

void TCinematic::progress(float deltaTime) {
  timeAcc += deltaTime;
  if (!(timeAcc > cinematicFrameTime)) return;
  timeAcc -= cinematicFrameTime;
  ++frame;
  // Key F is not in the script: the last step finishes without showing it.
  if (!loop && frame >= frameCount) {
    finish();
    return;
  }
  showKey(frame);
  if (loop && frame >= frameCount - 1) frame = 1;
}

void TCinematic::clearScene() {
  camera.positions.clear();
  camera.rotations.clear();
  objects.clear();
  blur = nullptr;
  form_.GLDCCinematic->DeleteChildren();  // models and blur
}

void TCinematic::finish() {
  TFormMain& f = form_;
  clearScene();
  f.cinematicPlaying = false;
  if (cinematic == this) cinematic = nullptr;
  delete this;
  f.startMusic(false);
  f.GLHUDcursor->Visible = true;
}

}  // namespace game
