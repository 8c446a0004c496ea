#include "registry.h"

#include "common/number_text.h"

#include <algorithm>

namespace datagen {

Args Args::parse(int argc, char** argv, int first) {
  Args a;
  for (int i = first; i < argc; ++i) {
    std::string word = argv[i];
    if (word.rfind("--", 0) != 0 || word.size() < 3) throw UsageError("unexpected argument '" + word + "'");
    std::string key = word.substr(2);
    if (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) {
      a.values_[key] = argv[++i];
    } else {
      a.values_[key] = "";
    }
  }
  return a;
}

std::string Args::get(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  return it == values_.end() ? def : it->second;
}

long long Args::getInt(const std::string& key, long long def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  auto v = common::parseInteger(it->second);
  if (!v) throw UsageError("--" + key + " needs a whole number, not '" + it->second + "'");
  return *v;
}

std::string Args::require(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end() || it->second.empty()) throw UsageError("--" + key + " is required");
  return it->second;
}

void Args::allowOnly(const std::vector<std::string>& allowed) const {
  for (const auto& [k, v] : values_)
    if (std::find(allowed.begin(), allowed.end(), k) == allowed.end()) throw UsageError("unknown option --" + k);
}

std::vector<Command>& commands() {
  static std::vector<Command> list;
  return list;
}

std::vector<Writer>& writers() {
  static std::vector<Writer> list;
  return list;
}

}  // namespace datagen
