#pragma once
// The skeletal actors (pedestrian and boss, .smd) and the ragdoll part
// models they share their pictures with (walker.bmp, boss.bmp).

#include "meshes/smd_writer.h"
#include "models/kit.h"

#include <QImage>

#include <string>
#include <vector>

namespace datagen::models {

struct ActorFile {
  std::string name;  // file stem: data/<name>.smd
  meshes::SmdFile smd;
};

// pedestrian, pedWalk, boss, bosswalk, bossfire, bossTaunt.
std::vector<ActorFile> actorFiles();

// Frame counts of the animation files.
inline constexpr int kPedWalkFrames = 10;  // one stride cycle per second at 10 frames a second
inline constexpr int kBossWalkFrames = 16;
inline constexpr int kBossFireFrames = 8;
inline constexpr int kBossTauntFrames = 20;

QImage walkerPicture();  // data/walker.bmp
QImage bossPicture();    // data/boss.bmp

}  // namespace datagen::models
