#pragma once
// The HUD icon and cursor materials of GLMatLibIcons: each is named like its
// picture data/<name>.jpg and drawn with the picture's luminance as alpha
// (black transparent, white opaque).

#include <array>
#include <filesystem>
#include <string>

#include "scene/material.h"

namespace game {

// The icons start-up adds, in order. The first three are the materials of
// the not-allowed mark, the menu cursor and the Moon map's city picture.
inline constexpr std::array<const char*, 18> kIconNames = {
    "iconNO", "iconCUR", "unknown",
    "iconSpaceport", "iconHangar", "iconGarage",
    "iconBuyBuggy", "iconBuyRapid", "iconBuyTractor", "iconBuyPatrol", "iconBuyLunochod", "iconBuyPolice",
    "iconBuyMachinegun", "iconBuyRocket", "iconBuyMortar",
    "iconCURmachinegun", "iconCURrocket", "iconCURmortar",
};

// True for the three weapon cursors, whose texture mixes in the texture
// environment colour (the reload state) instead of replacing.
bool isWeaponCursorIcon(const std::string& name);

// Sets each pixel's alpha to its luminance; colours stay. The icons' pictures
// hold their final alpha this way; the renderer, which applies tiaLuminance
// at upload, gives the same result (and also covers pictures loaded later
// into an icon, such as the Moon map's city plan).
void luminanceToAlpha(TGLImage& image);

// Adds the icon material `name` with the picture <dataFolder>/<name>.jpg to
// the library. A missing or unreadable picture throws std::runtime_error
// naming the file; the library is then unchanged.
TGLLibMaterial* addIcon(TGLMaterialLibrary& library, const std::string& name,
                        const std::filesystem::path& dataFolder = "data");

}  // namespace game
