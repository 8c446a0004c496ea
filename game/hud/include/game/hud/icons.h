#pragma once
// The HUD icon and cursor materials of GLMatLibIcons: each is named like its
// picture data/<name>.jpg and drawn with the picture's luminance as alpha
// (black transparent, white opaque).

#include <array>
#include <filesystem>
#include <string>

#include <glm/vec2.hpp>

#include "scene/material.h"

namespace game {

// The icons start-up adds, in order. The first three are the materials of
// the not-allowed mark, the menu cursor and the Moon map's city picture.
inline constexpr std::array<const char*, 18> kIconNames = {
    "iconNO",
    "iconCUR",
    "unknown",
    "iconSpaceport",
    "iconHangar",
    "iconGarage",
    "iconBuyBuggy",
    "iconBuyRapid",
    "iconBuyTractor",
    "iconBuyPatrol",
    "iconBuyLunochod",
    "iconBuyPolice",
    "iconBuyMachinegun",
    "iconBuyRocket",
    "iconBuyMortar",
    "iconCURmachinegun",
    "iconCURrocket",
    "iconCURmortar",
};

// True for the three weapon cursors, whose texture mixes in the texture
// environment colour (the reload state) instead of replacing.
bool isWeaponCursorIcon(const std::string& name);

// Where a cursor icon points, as a share of its width and height from its
// top-left corner: the tip of the menu arrow "iconCUR" (drawn at (10, 8) of
// its 128 x 128 picture), the centre of the weapon crosshairs and others.
glm::vec2 cursorHotSpot(const std::string& iconName);

// The centre at which to draw a cursor sprite of `size` showing `iconName`
// so that its hot spot lies on the pointer at `pointer`.
glm::vec2 cursorSpriteCentre(glm::vec2 pointer, glm::vec2 size, const std::string& iconName);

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
