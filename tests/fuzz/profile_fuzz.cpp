// The profile reader behind every .ini file: parse, look every key up, edit, write out.
#include <string>

#include "common/profile_file.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  common::ProfileFile file = common::ProfileFile::fromText(text);
  for (const std::string& section : file.sections()) {
    for (const std::string& key : file.keys(section)) {
      file.readString(section, key, "");
      file.readInteger(section, key, 0);
      file.readReal(section, key, 0);
      file.readBool(section, key, false);
    }
    file.keyExists(section, "Name");
  }
  file.writeInteger("General", "Size", 31);
  file.eraseKey("General", "Name");
  file.eraseSection("1");
  common::ProfileFile::fromText(file.text()).sections();
  return 0;
}
