// An .smd actor (pedestrian, boss): the reference pose, the same file added as
// an animation, and every frame of it played.
#include <string>

#include "fuzz_support.h"
#include "scene/actor.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  const auto path = fuzz::writeInput("data/actor.smd", data, size);
  // A texture it names that cannot be loaded is reported by its own name.
  fuzz::expectCleanRefusal({"actor.smd", "/data/"}, [&] {
    TGLActor actor;
    actor.LoadFromFile(path.string());
    actor.AddDataFromFile(path.string());
    actor.MakeSkeletalTranslationStatic(1);
    actor.SwitchToAnimation(1);
    for (int frame = 0; frame < actor.FrameCount() && frame < 64; ++frame) {
      actor.SetCurrentFrame(frame);
      actor.BoneMatrix(0);
    }
  });
  return 0;
}
