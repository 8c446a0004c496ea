#pragma once
// A model kit: a mesh and the texture atlas its coordinates point into,
// built together so that the two always agree.

#include "meshes/mesh.h"

#include <QImage>

#include <string>
#include <vector>

namespace datagen::models {

struct Kit {
  std::string name;  // file stem: data/<name>.3ds
  meshes::Model model;
  QImage texture;           // empty when the model carries no picture of its own
  std::string textureFile;  // data/<textureFile>, written with the kit
};

// Every model of the game, in a fixed order, each with its texture.
std::vector<Kit> allKits();

// The names of all models (file stems), for tests and the contact sheet.
std::vector<std::string> modelNames();

// Single builders.
Kit groundKit(int n);                      // ground3 .. ground31
Kit carKit(const std::string& car);        // body
Kit wheelKit(const std::string& car);      // <car>wheel
Kit weaponKit(const std::string& weapon);  // machinegun, rocketlauncher, mortarlauncher
std::vector<Kit> propKits();               // cinground, barrier, turret, roof, logo, cardepot, shuttle
std::vector<Kit> ragdollKits();            // head..leg, BOSShead..BOSSleg
std::vector<Kit> structureKits();          // <S>LOW and <S>HIGH

// The structure names that have LOW and HIGH models.
const std::vector<std::string>& structureNames();
// The car type names in car-type order.
const std::vector<std::string>& carNames();

}  // namespace datagen::models
