#pragma once
// A small, deterministic 3DS writer: main chunk, editor chunk with the
// materials (name, colours, texture map) and one named triangle mesh per
// object (vertices in stored order, texture coordinates, identity local
// matrix, faces with their material lists and smoothing groups).

#include "meshes/mesh.h"

#include <filesystem>
#include <string>

namespace datagen::meshes {

// Chunk identifiers used by the writer (and by readers of its files).
namespace tds {
inline constexpr uint16_t kMain = 0x4D4D;
inline constexpr uint16_t kVersion = 0x0002;
inline constexpr uint16_t kEditor = 0x3D3D;
inline constexpr uint16_t kMeshVersion = 0x3D3E;
inline constexpr uint16_t kMasterScale = 0x0100;
inline constexpr uint16_t kMaterial = 0xAFFF;
inline constexpr uint16_t kMaterialName = 0xA000;
inline constexpr uint16_t kAmbient = 0xA010;
inline constexpr uint16_t kDiffuse = 0xA020;
inline constexpr uint16_t kSpecular = 0xA030;
inline constexpr uint16_t kTextureMap = 0xA200;
inline constexpr uint16_t kMapFile = 0xA300;
inline constexpr uint16_t kPercent = 0x0030;
inline constexpr uint16_t kColor24 = 0x0011;
inline constexpr uint16_t kObject = 0x4000;
inline constexpr uint16_t kTriMesh = 0x4100;
inline constexpr uint16_t kVertices = 0x4110;
inline constexpr uint16_t kFaces = 0x4120;
inline constexpr uint16_t kFaceMaterials = 0x4130;
inline constexpr uint16_t kUVs = 0x4140;
inline constexpr uint16_t kSmoothing = 0x4150;
inline constexpr uint16_t kLocalMatrix = 0x4160;
}  // namespace tds

// The file's bytes. Throws std::runtime_error on an object over 65535 vertices or faces.
std::string encode3ds(const Model& model);
// Writes the file (atomically). Throws on failure.
void write3ds(const std::filesystem::path& file, const Model& model);

}  // namespace datagen::meshes
