#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace fuzz {

namespace {

void removeWorkFolder() {
  std::error_code ignored;
  fs::remove_all(workFolder(), ignored);
}

[[noreturn]] void finding(const std::string& what) {
  std::fprintf(stderr, "fuzz finding: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace

const fs::path& workFolder() {
  // Kept on the heap: a static path would be destroyed before the exit
  // handler that removes the folder runs.
  static const fs::path* folder = [] {
    // A fresh folder of its own: a run that ends without its exit handlers
    // (a finding, a timeout) leaves its folder behind.
    std::string name = (fs::temp_directory_path() / "tarvex-fuzz-XXXXXX").string();
    if (!mkdtemp(name.data())) finding("cannot make a work folder under " + fs::temp_directory_path().string());
    auto* path = new fs::path(name);
    std::atexit(removeWorkFolder);
    return path;
  }();
  return *folder;
}

fs::path writeInput(const std::string& name, const std::uint8_t* data, std::size_t size) {
  const fs::path path = workFolder() / name;
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  if (!out) finding("cannot write the input file " + path.string());
  return path;
}

fs::path writeInput(const std::string& name, const std::string& bytes) {
  return writeInput(name, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

void expectCleanRefusal(const std::vector<std::string>& names, const std::function<void()>& read) {
  try {
    read();
  } catch (const std::runtime_error& e) {
    const std::string what = e.what();
    bool named = names.empty();
    for (const std::string& name : names) named = named || what.find(name) != std::string::npos;
    if (!named) finding("the error names none of " + names.front() + " and the files it refers to: " + what);
  } catch (const std::exception& e) {
    finding(std::string("unexpected exception: ") + e.what());
  }
}

}  // namespace fuzz
