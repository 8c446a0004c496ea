#pragma once
// The phrase list data/Phr<language>.txt: phrase k is line k counted from 0.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace game::files {

class PhraseList {
 public:
  PhraseList() = default;
  explicit PhraseList(std::vector<std::string> lines, std::string source = "phrase list")
      : lines_(std::move(lines)), source_(std::move(source)) {}

  // `source` names the list in errors.
  static PhraseList parse(const std::string& text, const std::string& source = "phrase list");
  // A missing file throws std::runtime_error "Cannot open file <path>".
  static PhraseList read(const std::filesystem::path& path);

  std::size_t size() const { return lines_.size(); }
  // Throws std::runtime_error "List index out of bounds (<k>)" naming the
  // list past the end.
  const std::string& at(std::size_t k) const;
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
  std::string source_;
};

// The phrase list path of a language: "data/Phr" + language + ".txt".
std::filesystem::path phraseListPath(const std::string& language);

// The game needs at least this many phrases (0..67).
inline constexpr std::size_t kMinPhraseCount = 68;

}  // namespace game::files
