#pragma once
// The cinematic player: a script data/<name>.txt of camera and model key
// frames, played one key frame per cinematicFrameTime of frame time.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "scene/scene.h"

namespace game {

class TFormMain;

struct TCinObject {
  TGLFreeForm* model = nullptr;      // none for the camera
  std::vector<glm::vec3> positions;  // camera: camera positions
  std::vector<glm::vec3> rotations;  // model: angles in degrees about x, y, z; camera: targets
  bool isStatic = false;
};

class TCinematic {
 public:
  // Loads and starts a cinematic. A script or model that cannot be loaded
  // throws after the partial cinematic was cleared away: no cinematic runs,
  // the cadencer runs, the cursor shows.
  static TCinematic* Create(TFormMain& form, const std::string& name, bool loop, bool blur, const glm::vec3& origin);
  void progress(float deltaTime);
  // Ends the cinematic and frees it; clears `cinematic` when it names this one.
  void finish();

  int frameCount = 0;
  int frame = 1;
  int objectCount = 0;
  bool loop = false;
  float timeAcc = 0;
  std::vector<TCinObject> objects;  // slots 1..M; slot 0 stays empty
  TCinObject camera;
  TGLBlur* blur = nullptr;

 private:
  explicit TCinematic(TFormMain& form) : form_(form) {}
  ~TCinematic() = default;
  void load(const std::string& name, bool wantBlur, const glm::vec3& origin);
  void clearScene();
  void showKey(int k);
  TFormMain& form_;
};

// Angles in degrees about x, y and z whose turns pitch, turn, roll (in that
// order, about the object's own axes) give the orientation of the quaternion.
glm::vec3 quaternionToAngles(const glm::vec4& xyzw);
// Orients an object by such angles from the rest orientation.
void orientByAngles(TGLBaseSceneObject& object, const glm::vec3& angles);

// --- the cinematic unit's globals ---
extern TCinematic* cinematic;
extern float cinematicFrameTime;
extern float startX, startY, startZ, startHeading;
extern std::string startCarName, startGunName;

}  // namespace game
