#pragma once
// File-system helpers shared by both programs.

#include "common/atomic_write.h"

#include <filesystem>
#include <optional>
#include <string>

namespace common {

// The folder that holds the running executable.
std::filesystem::path executableFolder();

// Makes the executable's folder the current directory; returns it.
std::filesystem::path enterProgramFolder();

// Finds `name` in `folder` without regard to letter case; the exact name wins.
std::optional<std::filesystem::path> findFileNoCase(const std::filesystem::path& folder, const std::string& name);

// The last component of a file name taken from a file's contents, with "/"
// or "\\" as separator, so such a name never leads out of the folder it is
// looked up in: "..\\maps\\skin.jpg" gives "skin.jpg". Empty for a name
// that ends in a separator, "." or "..".
std::string baseFileName(const std::string& name);

// A city's name becomes file names in the atlas folder ("<name>.ini",
// "<name>GROUND.bmp", ...) and nothing else: not empty, not "." or "..",
// and no "/" or "\\".
bool isCityName(const std::string& name);

// Resolves a relative path component by component without regard to case.
// Returns the path as given when nothing on disk matches.
std::filesystem::path resolveNoCase(const std::filesystem::path& path);

// Reads a whole file; throws std::runtime_error naming the path when it cannot.
std::string readFile(const std::filesystem::path& path);

}  // namespace common
