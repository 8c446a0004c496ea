#pragma once
// Windows bitmap files as the game and the generator exchange them:
// uncompressed, 24 bits per pixel, rows bottom-up and padded to 4 bytes.

#include <QImage>

#include <filesystem>
#include <string>

namespace generator {

// The bytes of a 24-bit Windows bitmap of `picture` (alpha is dropped).
std::string encodeBmp24(const QImage& picture);

// Writes `picture` as a 24-bit Windows bitmap through a temporary file and a
// rename. Throws std::runtime_error naming the path.
void saveBmp24(const QImage& picture, const std::filesystem::path& path);

// Reads any bitmap Qt can read as 32-bit RGB; a null image when it cannot.
QImage loadPicture(const std::filesystem::path& path);

}  // namespace generator
