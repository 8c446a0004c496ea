#pragma once
// The fuzzers' regression inputs, tests/fuzz/regressions/<reader>/<name>, for
// the readers' own tests.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace testsupport {

inline std::filesystem::path regressionPath(const std::string& reader, const std::string& name) {
  return std::filesystem::path(TARVEX_SOURCE_DIR) / "tests" / "fuzz" / "regressions" / reader / name;
}

inline std::string regressionInput(const std::string& reader, const std::string& name) {
  std::ifstream in(regressionPath(reader, name), std::ios::binary);
  if (!in) throw std::runtime_error("missing regression input " + regressionPath(reader, name).string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace testsupport
