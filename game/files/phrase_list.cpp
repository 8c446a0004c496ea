#include "game/files/phrase_list.h"

#include "game/files/text_lines.h"

#include <stdexcept>

namespace game::files {

PhraseList PhraseList::parse(const std::string& text, const std::string& source) {
  return PhraseList(splitLines(text), source);
}

PhraseList PhraseList::read(const std::filesystem::path& path) {
  auto text = readTextFile(path);
  if (!text) throw std::runtime_error("Cannot open file " + path.string());
  return parse(*text, path.string());
}

const std::string& PhraseList::at(std::size_t k) const {
  if (k >= lines_.size()) throw std::runtime_error(source_ + ": List index out of bounds (" + std::to_string(k) + ")");
  return lines_[k];
}

std::filesystem::path phraseListPath(const std::string& language) {
  return std::filesystem::path("data") / ("Phr" + language + ".txt");
}

}  // namespace game::files
