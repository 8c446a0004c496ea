// A picture (BMP, JPEG or PNG) loaded into an image as every texture is.
#include <algorithm>
#include <cstdint>

#include "fuzz_support.h"
#include "scene/material.h"

namespace {

std::uint32_t be16(const unsigned char* p) { return std::uint32_t(p[0]) << 8 | p[1]; }
std::uint32_t be32(const unsigned char* p) { return be16(p) << 16 | be16(p + 2); }
std::int32_t le32(const unsigned char* p) {
  return std::int32_t(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                      std::uint32_t(p[3]) << 24);
}

// The pixels the header declares within the cap of 16384 a side (0 when it
// cannot tell, or past the cap, which the loader refuses), and for a JPEG the
// count of its scans.
struct Declared {
  std::uint64_t pixels = 0;
  int scans = 0;
};

std::uint64_t pixelsWithinCap(std::int64_t w, std::int64_t h) {
  w = w < 0 ? -w : w;
  h = h < 0 ? -h : h;
  return w <= 16384 && h <= 16384 ? std::uint64_t(w * h) : 0;
}

Declared declared(const unsigned char* d, size_t n) {
  Declared r;
  if (n >= 24 && d[0] == 0x89 && d[1] == 'P') r.pixels = pixelsWithinCap(be32(d + 16), be32(d + 20));
  if (n >= 26 && d[0] == 'B' && d[1] == 'M') {
    r.pixels = pixelsWithinCap(le32(d + 18), le32(d + 22));
  }
  if (n >= 4 && d[0] == 0xFF && d[1] == 0xD8)
    for (size_t i = 2; i + 9 < n; ++i) {
      if (d[i] != 0xFF) continue;
      const unsigned char m = d[i + 1];
      if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC)
        r.pixels = std::max(r.pixels, pixelsWithinCap(be16(d + i + 5), be16(d + i + 7)));
      if (m == 0xDA) ++r.scans;
    }
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  const Declared header = declared(data, size);
  if (fuzz::knownFault(header.pixels > (std::uint64_t(1) << 26),
                       "a picture of more than 64 M pixels decodes whatever its file size (pixel budget)") ||
      fuzz::knownFault(header.scans > 100, "a progressive JPEG of hundreds of scans decodes for seconds"))
    return 0;
  const auto path = fuzz::writeInput("data/picture.jpg", data, size);
  fuzz::expectCleanRefusal({"picture.jpg"}, [&] {
    TGLImage image;
    image.LoadFromFile(path.string());
  });
  return 0;
}
