#pragma once
// Line-by-line reading of the game's text files (menus, phrases, cinematic
// scripts): each line is taken whole, without trimming; CR LF, LF or a lone
// CR ends a line; reading past the end gives empty lines.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game::files {

// Splits text into lines; a final line end adds no empty line.
std::vector<std::string> splitLines(const std::string& text);

// The whole file, or nullopt when it cannot be opened.
std::optional<std::string> readTextFile(const std::filesystem::path& path);

class LineReader {
 public:
  LineReader(const std::string& text, std::string source);

  // The next line, empty past the end.
  std::string next();
  // Drops `count` lines.
  void skip(int count);
  // The next line as a decimal integer; throws std::runtime_error with
  // "'<line>' is not a valid integer value", naming the source and line.
  long long nextInteger();

  // 1-based number of the line last read.
  std::size_t lineNumber() const { return pos_; }
  // Lines not read yet.
  std::size_t remaining() const { return pos_ < lines_.size() ? lines_.size() - pos_ : 0; }
  const std::string& source() const { return source_; }

 private:
  std::vector<std::string> lines_;
  std::size_t pos_ = 0;
  std::string source_;
};

}  // namespace game::files
