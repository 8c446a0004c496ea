#pragma once
// Conversion between UTF-8 (Korvane's windows) and code page 1250 (the files).

#include <string>

namespace common {

// Characters with no code page 1250 form become '?'.
std::string utf8ToCp1250(const std::string& utf8);
std::string cp1250ToUtf8(const std::string& cp1250);

}  // namespace common
