#include "screen_script.h"

#include <sstream>
#include <stdexcept>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace tarvex {

std::vector<ScriptStep> parseScript(const std::string& text) {
  std::vector<ScriptStep> steps;
  std::stringstream all(text);
  std::string item;
  while (std::getline(all, item, ';')) {
    std::istringstream in(item);
    ScriptStep s;
    double ms = 0;
    if (!(in >> ms)) {
      if (item.find_first_not_of(" \t\r\n") == std::string::npos) continue;
      throw std::runtime_error("TARVEX_SCRIPT: a step without its time: " + item);
    }
    s.at = ms / 1000;
    in >> s.action;
    std::getline(in >> std::ws, s.argument);
    steps.push_back(s);
  }
  return steps;
}

bool writePng(const std::string& path, int width, int height, const unsigned char* rgba) {
  return stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4) != 0;
}

}  // namespace tarvex
