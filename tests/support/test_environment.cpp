// Linked into every test executable: tests run headless and silent unless the
// caller's environment says otherwise, and each test process gets a temporary
// folder of its own (CTest runs every case as its own process, in parallel).
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

std::string g_tempFolder;

void removeTempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(g_tempFolder, ignored);
}

struct TestEnvironment {
  TestEnvironment() {
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const char* base = std::getenv("TMPDIR");
    g_tempFolder = std::string(base && *base ? base : "/tmp") + "/tarvex-test-" + std::to_string(getpid());
    std::error_code ec;
    std::filesystem::create_directories(g_tempFolder, ec);
    if (!ec) {
      setenv("TMPDIR", g_tempFolder.c_str(), 1);
      std::atexit(removeTempFolder);
    }
  }
} testEnvironment;

}  // namespace
