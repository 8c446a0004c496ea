#include "models/workshop.h"

namespace datagen::models {

Workshop::Workshop(const std::string& name, const std::string& texture, int cells, int cellPixels,
                   const std::string& materialName)
    : atlas_(cells, cellPixels) {
  kit_.name = name;
  kit_.textureFile = texture;
  meshes::Material m;
  m.name = materialName.empty() ? name + "MAT" : materialName;
  m.texture = texture;
  kit_.model.materials.push_back(m);
  obj_.name = name;
  builder_ = std::make_unique<meshes::MeshBuilder>(obj_);
}

Kit Workshop::finish() {
  kit_.model.objects.push_back(std::move(obj_));
  if (!kit_.textureFile.empty()) kit_.texture = atlas_.image();
  return std::move(kit_);
}

}  // namespace datagen::models
