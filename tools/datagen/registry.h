#pragma once
// datagen's command and writer registry. Each area of the data tool registers
// itself from its own source file with a static DatagenRegistration.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace datagen {

// "--key value" pairs and bare "--flag"s after the command word.
class Args {
 public:
  // Throws UsageError on a stray word.
  static Args parse(int argc, char** argv, int first);
  bool has(const std::string& key) const { return values_.count(key) != 0; }
  std::string get(const std::string& key, const std::string& def = "") const;
  // Throws UsageError when present but not an integer.
  long long getInt(const std::string& key, long long def) const;
  // Throws UsageError when missing.
  std::string require(const std::string& key) const;
  // Throws UsageError naming any key not in `allowed`.
  void allowOnly(const std::vector<std::string>& allowed) const;

 private:
  std::map<std::string, std::string> values_;
};

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Command {
  std::string name;
  std::string usage;  // one line: "city --out DIR [--seed S] ..."
  std::function<int(const Args&)> run;
};

// A writer of part of the program folder, run by "datagen all" in `order`
// (lower first): pictures and texts before the bundled atlas that needs them.
struct Writer {
  std::string name;
  int order;
  std::function<void(const std::filesystem::path& programFolder)> write;
};

std::vector<Command>& commands();
std::vector<Writer>& writers();

struct DatagenRegistration {
  explicit DatagenRegistration(Command c) { commands().push_back(std::move(c)); }
  explicit DatagenRegistration(Writer w) { writers().push_back(std::move(w)); }
};

// Writer orders used by the areas.
inline constexpr int kOrderPictures = 100;  // generator tiles, textures, HUD pictures
inline constexpr int kOrderTexts = 200;     // menus, phrases, cars.ini, names, cinematics, fonts
inline constexpr int kOrderModels = 300;    // meshes and actors
inline constexpr int kOrderAudio = 400;     // samples and music
inline constexpr int kOrderAtlas = 900;     // bundled SingleCity and campaign (needs data/)

}  // namespace datagen
