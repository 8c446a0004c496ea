#include "common/codepage.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace common {

namespace {

std::string convert(const std::string& in, const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1))
    throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
  std::string out;
  out.resize(in.size() * 4 + 16);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  while (srcLeft > 0) {
    size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    if (r != static_cast<size_t>(-1)) break;
    if (errno == EILSEQ || errno == EINVAL) {
      // Unconvertible or broken input: one '?' per skipped byte sequence.
      if (dstLeft == 0) break;
      *dst++ = '?';
      --dstLeft;
      // Skip a whole UTF-8 sequence when reading UTF-8.
      size_t skip = 1;
      if (std::string(from) == "UTF-8") {
        unsigned char c = static_cast<unsigned char>(*src);
        skip = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (skip > srcLeft) skip = srcLeft;
      }
      src += skip;
      srcLeft -= skip;
    } else {
      break;
    }
  }
  out.resize(out.size() - dstLeft);
  iconv_close(cd);
  return out;
}

}  // namespace

std::string utf8ToCp1250(const std::string& utf8) { return convert(utf8, "CP1250", "UTF-8"); }
std::string cp1250ToUtf8(const std::string& cp1250) { return convert(cp1250, "UTF-8", "CP1250"); }

}  // namespace common
