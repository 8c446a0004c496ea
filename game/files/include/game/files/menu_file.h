#pragma once
// The menu file data/Tvx2<language>.txt: the menus of the interface, each a
// name and its lines (text, parameter key, command, hint, size, position,
// colour), one value per text line:
//   2 ignored lines, the menu count; per menu: 2 ignored, name, 1 ignored,
//   line count; per line: 1 ignored, text, parameter key, command, hint,
//   size, x, y, red, green, blue.

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace game::files {

// One menu line as read.
struct TMenuInfo {
  std::string text;
  std::string command;
  std::string param;  // parameter key; a leading '0' makes the line display-only
  std::string hint;   // "NONE": no hint
  bool selectable = true;
  std::int32_t size = 0;  // text scale in 1/24000 of the window height
  std::int32_t x = 0;     // on a virtual 800 x 600 screen
  std::int32_t y = 0;
  float red = 0, green = 0, blue = 0;  // 0..1
};

struct MenuDefinition {
  std::string name;
  std::vector<TMenuInfo> infos;
};

class MenuFile {
 public:
  // Parses the text of a menu file; `source` names it in errors. Throws
  // std::runtime_error on a count or number that is not an integer ("'%s'
  // is not a valid integer value"), a name that is no identifier ("''%s''
  // is not a valid component name") or a name given twice regardless of
  // case ("A component named %s already exists").
  static MenuFile parse(const std::string& text, const std::string& source);
  // Reads data/Tvx2<language>.txt or any path; a missing file is an error
  // naming it.
  static MenuFile read(const std::filesystem::path& path);

  const std::string& source() const { return source_; }
  const std::vector<MenuDefinition>& menus() const { return menus_; }

  // The menu of that name (exact, case-sensitive), nullptr when none.
  const MenuDefinition* find(const std::string& name) const;
  // As find; a missing menu throws std::runtime_error naming menu and file.
  const MenuDefinition& require(const std::string& name) const;

 private:
  std::string source_;
  std::vector<MenuDefinition> menus_;
  // Index into menus_ by the name in lower case: names are unique regardless
  // of case, so the exact name, when there, is the one at its folded name.
  std::unordered_map<std::string, std::size_t> byFoldedName_;
};

// Letters, digits and underscores, not beginning with a digit.
bool isValidIdentifier(const std::string& name);

// The name with its letters A..Z in lower case, as names are compared.
std::string foldedName(const std::string& name);

// The menu path of a language: "data/Tvx2" + language + ".txt".
std::filesystem::path menuFilePath(const std::string& language);

}  // namespace game::files
