#include "headless_host.h"

#include <cstdlib>

namespace fs = std::filesystem;

namespace shelltest {

Shell::Shell(const fs::path& folder, fs::path config) : previousFolder(fs::current_path()) {
  fs::current_path(folder);
  configPath = config.empty() ? tempFolder("config") / "config.ini" : config;
  game::TFormOptions options;
  options.configPath = configPath;
  options.clock = &clock;
  form = std::make_unique<game::TFormMain>(host, options);
}

Shell::~Shell() {
  form.reset();
  fs::current_path(previousFolder);
}

void Shell::run(double seconds) {
  const int steps = int(seconds / 0.025 + 0.5);
  for (int i = 0; i < steps; ++i) {
    clock.advance(0.025);
    form->runOnce();
  }
}

void Shell::command(const std::string& word) {
  form->screenCommand = word;
  run(0.025);
}

void Shell::skipCinematic() {
  host.press(platform::vk::Escape);
  run(0.025);
  host.release(platform::vk::Escape);
  run(0.05);
}

void Shell::skipCinematics() {
  for (int i = 0; i < 3 && form->cinematicPlaying; ++i) skipCinematic();
}

bool Shell::clickLine(const std::string& menu, const std::string& command) {
  game::TMenu* m = form->getMenu(menu);
  if (!m || !m->isOpen()) return false;
  run(1);  // the lines slide into place
  for (int i = 0; game::TMenuLine* line = m->line(i); ++i) {
    if (line->command != command) continue;
    host.click((line->hitRect.left + line->hitRect.right) / 2, (line->hitRect.top + line->hitRect.bottom) / 2);
    run(0.05);
    return true;
  }
  return false;
}

fs::path distFolder() { return TARVEX_DIST_DIR; }

fs::path tempFolder(const std::string& name) {
  const char* tmp = std::getenv("TMPDIR");
  fs::path p = fs::path(tmp && *tmp ? tmp : "/tmp") / name;
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

fs::path linkedProgramFolder(const std::string& name, const std::set<std::string>& leaveOutData) {
  const fs::path folder = tempFolder(name);
  for (const char* sub : {"atlas", "music"}) fs::create_directory_symlink(distFolder() / sub, folder / sub);
  fs::create_directories(folder / "data");
  for (const auto& e : fs::directory_iterator(distFolder() / "data"))
    if (!leaveOutData.count(e.path().filename().string()))
      fs::create_symlink(e.path(), folder / "data" / e.path().filename());
  return folder;
}

std::filesystem::path campaignProgramFolder(const std::string& name, const std::set<std::string>& leaveOutData) {
  namespace fs = std::filesystem;
  const fs::path dist = distFolder();
  const fs::path folder = linkedProgramFolder(name, leaveOutData);
  fs::remove(folder / "atlas");
  fs::create_directories(folder / "atlas");
  for (const auto& e : fs::directory_iterator(dist / "atlas")) {
    const std::string file = e.path().filename().string();
    if (file == "start.ini")
      fs::copy_file(e.path(), folder / "atlas" / file);
    else if (file != "campaign.ini" && !file.starts_with("Slot"))
      fs::create_symlink(e.path(), folder / "atlas" / file);
  }
  return folder;
}

}  // namespace shelltest
