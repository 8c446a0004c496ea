#pragma once
// The one decoder of the game's pictures: BMP (our own reader), JPEG
// (libjpeg-turbo) and PNG (libpng), told apart by their first bytes, decoded
// to RGBA8 with rows from the top. A picture's declared size is checked
// against the file's size, a cap of kMaxPictureSide a side and a budget of
// kMaxPicturePixels in all before any pixel memory is allocated.

#include <cstdint>
#include <string>
#include <vector>

constexpr int kMaxPictureSide = 16384;
// The largest pictures either program makes are 1024 x 1024 (a Size-31 city's
// GROUND.bmp, the dirt textures, detailmap.jpg): sixteen times that, 64 MB
// decoded, is the most one picture may hold.
constexpr long long kMaxPicturePixels = 16LL * 1024 * 1024;
// A file larger than the budget's pixels could take at 32 bits, plus headers.
constexpr long long kMaxPictureFileBytes = kMaxPicturePixels * 4 + 65536;

struct TDecodedPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4
};

// Throws std::runtime_error "Cannot load picture "<fileName>": <why>".
TDecodedPicture decodePicture(const std::string& bytes, const std::string& fileName);
