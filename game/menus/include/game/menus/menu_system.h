#pragma once
// The menus of the game: built once from the language's menu file as
// children of the menu group, looked up by name, closed together, and the
// Escape navigation that follows from which menus are open.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game/files/menu_file.h"
#include "game/menus/menu.h"
#include "game/menus/menu_shell.h"

namespace game {

// The menus the game opens or writes by name; "Loading" needs a line 0.
extern const std::array<const char*, 28> kRequiredMenus;

// Throws std::runtime_error naming the first required menu that the file
// lacks, or "Loading" when it has no line.
void checkRequiredMenus(const files::MenuFile& file);

// What the Escape key does: pause the running level (the caller stops the
// game, hides the landmark icon and the HUD and the radar), and the screen
// command it writes, nullopt when it writes none.
struct TEscapeStep {
  bool pause = false;
  std::optional<std::string> command;
};

// The menus and their lines refer to the shell kept here: free the menus
// (freeMenus, as the form's close handler does) before this object goes.
class TMenuSystem {
 public:
  explicit TMenuSystem(TMenuShell shell) : shell_(std::move(shell)) {}
  TMenuSystem(const TMenuSystem&) = delete;
  TMenuSystem& operator=(const TMenuSystem&) = delete;

  TMenuShell& shell() { return shell_; }

  // Replaces all menus with those of the file. A menu named like one of
  // the form's components (letter case ignored) throws std::runtime_error
  // "A component named <name> already exists"; nothing is built then.
  void loadMenus(const files::MenuFile& file, const std::vector<std::string>& formComponentNames = {});
  // Reads <dataFolder>/Tvx2<language>.txt into the menus and
  // <dataFolder>/Phr<language>.txt into `phrases` (replacing its lines).
  void loadMenus(const std::string& language, std::vector<std::string>& phrases,
                 const std::vector<std::string>& formComponentNames = {},
                 const std::filesystem::path& dataFolder = "data");

  // The menu of that name (exact, case-sensitive), nullptr when none.
  TMenu* getMenu(const std::string& name) const;
  // As getMenu; a missing menu throws std::runtime_error naming it.
  TMenu& requireMenu(const std::string& name) const;
  // Whether a menu of that name exists and has its lines.
  bool isOpen(const std::string& name) const;
  // Hides every menu, first to last.
  void closeAllMenus();
  // One screen replaces another: closes all menus, then shows that one
  // (a missing menu throws as requireMenu does). Returns it.
  TMenu& showOnly(const std::string& name);
  // Shut-down: closes all menus, then frees them.
  void freeMenus();

  // Escape with these menus open: a running level pauses into the game menu
  // unless the car depot is open; then the last open menu of the navigation
  // table names the command.
  TEscapeStep escapeNavigation(bool gameRunning) const;

 private:
  TMenuShell shell_;
  // The menus built by loadMenus, in file order, and by name.
  std::vector<TMenu*> menus_;
  std::unordered_map<std::string, TMenu*> byName_;
};

}  // namespace game
