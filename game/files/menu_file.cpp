#include "game/files/menu_file.h"

#include "common/profile_file.h"
#include "game/files/text_lines.h"

#include <stdexcept>

namespace game::files {

bool isValidIdentifier(const std::string& name) {
  if (name.empty()) return false;
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  if (!letter(name[0])) return false;
  for (char c : name)
    if (!letter(c) && !(c >= '0' && c <= '9')) return false;
  return true;
}

std::string foldedName(const std::string& name) {
  std::string folded = name;
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return folded;
}

std::filesystem::path menuFilePath(const std::string& language) {
  return std::filesystem::path("data") / ("Tvx2" + language + ".txt");
}

MenuFile MenuFile::parse(const std::string& text, const std::string& source) {
  MenuFile file;
  file.source_ = source;
  LineReader in(text, source);
  in.skip(2);
  long long menuCount = in.nextInteger();
  for (long long m = 0; m < menuCount; ++m) {
    MenuDefinition menu;
    in.skip(2);
    menu.name = in.next();
    if (!isValidIdentifier(menu.name))
      throw std::runtime_error(source + ", line " + std::to_string(in.lineNumber()) + ": ''" + menu.name +
                               "'' is not a valid component name");
    if (!file.byFoldedName_.emplace(foldedName(menu.name), file.menus_.size()).second)
      throw std::runtime_error(source + ", line " + std::to_string(in.lineNumber()) + ": A component named " +
                               menu.name + " already exists");
    in.skip(1);
    long long lineCount = in.nextInteger();
    if (lineCount < 0) lineCount = 0;
    for (long long j = 0; j < lineCount; ++j) {
      TMenuInfo info;
      in.skip(1);
      info.text = in.next();
      info.param = in.next();
      // An empty key has no first character to test: the line stays selectable.
      info.selectable = info.param.empty() || info.param[0] != '0';
      info.command = in.next();
      info.hint = in.next();
      info.size = static_cast<std::int32_t>(in.nextInteger());
      info.x = static_cast<std::int32_t>(in.nextInteger());
      info.y = static_cast<std::int32_t>(in.nextInteger());
      info.red = static_cast<float>(in.nextInteger()) / 255.0f;
      info.green = static_cast<float>(in.nextInteger()) / 255.0f;
      info.blue = static_cast<float>(in.nextInteger()) / 255.0f;
      menu.infos.push_back(std::move(info));
    }
    file.menus_.push_back(std::move(menu));
  }
  return file;
}

MenuFile MenuFile::read(const std::filesystem::path& path) {
  auto text = readTextFile(path);
  if (!text) throw std::runtime_error("Cannot open file " + path.string());
  return parse(*text, path.string());
}

const MenuDefinition* MenuFile::find(const std::string& name) const {
  const auto it = byFoldedName_.find(foldedName(name));
  if (it == byFoldedName_.end() || menus_[it->second].name != name) return nullptr;
  return &menus_[it->second];
}

const MenuDefinition& MenuFile::require(const std::string& name) const {
  const MenuDefinition* m = find(name);
  if (!m) throw std::runtime_error("menu '" + name + "' is missing from " + source_);
  return *m;
}

}  // namespace game::files
