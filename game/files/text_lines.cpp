#include "game/files/text_lines.h"

#include "common/number_text.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace game::files {

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::optional<std::string> readTextFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

LineReader::LineReader(const std::string& text, std::string source)
    : lines_(splitLines(text)), source_(std::move(source)) {}

std::string LineReader::next() {
  ++pos_;
  return pos_ <= lines_.size() ? lines_[pos_ - 1] : std::string();
}

void LineReader::skip(int count) {
  for (int i = 0; i < count; ++i) next();
}

long long LineReader::nextInteger() {
  std::string line = next();
  auto v = common::parseInteger(line);
  if (!v)
    throw std::runtime_error(source_ + ", line " + std::to_string(pos_) + ": '" + line +
                             "' is not a valid integer value");
  return *v;
}

}  // namespace game::files
