#pragma once
// The one decoder of the game's pictures: BMP (our own reader), JPEG
// (libjpeg-turbo) and PNG (libpng), told apart by their first bytes, decoded
// to RGBA8 with rows from the top. A picture's declared size is checked
// against the file's size and a cap of kMaxPictureSide a side before any
// pixel memory is allocated.

#include <cstdint>
#include <string>
#include <vector>

constexpr int kMaxPictureSide = 16384;

struct TDecodedPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4
};

// Throws std::runtime_error "Cannot load picture "<fileName>": <why>".
TDecodedPicture decodePicture(const std::string& bytes, const std::string& fileName);
