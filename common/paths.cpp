#include "common/paths.h"

#include "common/profile_file.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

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

void writeFileAtomically(const fs::path& path, const std::string& data) {
  fs::path dir = path.parent_path();
  std::random_device rd;
  // Built piecewise: GCC 12 warns falsely (-Wrestrict) on one long concatenation.
  std::string name = ".";
  name += path.filename().string();
  name += ".tmp";
  name += std::to_string(getpid());
  name += '_';
  name += std::to_string(rd());
  fs::path tmp = (dir.empty() ? fs::path(".") : dir) / name;
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("Cannot create file " + path.string());
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    out.flush();
    if (!out) {
      out.close();
      std::error_code ignored;
      fs::remove(tmp, ignored);
      throw std::runtime_error("Cannot write file " + path.string());
    }
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(tmp, ignored);
    throw std::runtime_error("Cannot write file " + path.string() + ": " + ec.message());
  }
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("Cannot open file " + path.string());
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace common
