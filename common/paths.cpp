#include "common/paths.h"

#include "common/profile_file.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace common {

fs::path executableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return fs::current_path();
  return exe.parent_path();
}

fs::path enterProgramFolder() {
  fs::path folder = executableFolder();
  fs::current_path(folder);
  return folder;
}

std::optional<fs::path> findFileNoCase(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  fs::path exact = folder / name;
  if (fs::exists(exact, ec)) return exact;
  fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end;
  if (ec) return std::nullopt;
  for (; it != end; it.increment(ec)) {
    if (ec) break;
    std::string entry = it->path().filename().string();
    if (equalsNoCase(entry, name)) return folder / entry;
  }
  return std::nullopt;
}

std::string baseFileName(const std::string& name) {
  const size_t cut = name.find_last_of("/\\");
  std::string base = cut == std::string::npos ? name : name.substr(cut + 1);
  if (base == "." || base == "..") base.clear();
  return base;
}

bool isCityName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

fs::path resolveNoCase(const fs::path& path) {
  fs::path current;
  bool first = true;
  for (const auto& part : path) {
    if (first && path.is_absolute()) {
      current = part;
      first = false;
      continue;
    }
    first = false;
    std::string s = part.string();
    if (s == "." || s == "..") {
      current /= part;
      continue;
    }
    auto found = findFileNoCase(current, s);
    if (!found) return path;
    current = *found;
  }
  return current;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("Cannot open file " + path.string());
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace common
