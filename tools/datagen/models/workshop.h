#pragma once
// Builds one kit: a single mesh object, its texture atlas and one material
// that names the texture.

#include "meshes/mesh.h"
#include "models/kit.h"
#include "textures/paint.h"

#include <memory>
#include <string>

namespace datagen::models {

class Workshop {
 public:
  // texture: file name of the atlas picture ("" for none); cells x cells of cellPixels each.
  Workshop(const std::string& name, const std::string& texture, int cells, int cellPixels,
           const std::string& materialName = "");
  meshes::MeshBuilder& b() { return *builder_; }
  textures::Atlas& atlas() { return atlas_; }
  Kit finish();

 private:
  Kit kit_;
  textures::Atlas atlas_;
  meshes::MeshObject obj_;
  std::unique_ptr<meshes::MeshBuilder> builder_;
};

}  // namespace datagen::models
