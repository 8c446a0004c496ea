// datagen: writes the program folder's data/, music/ and bundled atlas/.
//   datagen all --out DIR          every writer, in order
//   datagen <command> [options]    one command (see usage)

#include "common/random.h"
#include "registry.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>

namespace fs = std::filesystem;
using namespace datagen;

namespace {

void printUsage() {
  std::fprintf(stderr, "usage: datagen <command> [options]\n  all --out DIR\n");
  auto list = commands();
  std::sort(list.begin(), list.end(), [](const Command& a, const Command& b) { return a.name < b.name; });
  for (const auto& c : list) std::fprintf(stderr, "  %s\n", c.usage.c_str());
}

int runAll(const Args& args) {
  args.allowOnly({"out", "only"});
  fs::path out = args.require("out");
  fs::create_directories(out / "data");
  fs::create_directories(out / "music");
  fs::create_directories(out / "atlas");
  auto list = writers();
  std::stable_sort(list.begin(), list.end(), [](const Writer& a, const Writer& b) { return a.order < b.order; });
  std::string only = args.get("only");
  for (const auto& w : list) {
    if (!only.empty() && w.name != only) continue;
    RandomSeed(20261226);  // every writer reproducible on its own
    w.write(out);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    printUsage();
    return 2;
  }
  std::string name = argv[1];
  try {
    Args args = Args::parse(argc, argv, 2);
    if (name == "all") return runAll(args);
    for (const auto& c : commands())
      if (c.name == name) return c.run(args);
    std::fprintf(stderr, "datagen: unknown command '%s'\n", name.c_str());
    printUsage();
    return 2;
  } catch (const UsageError& e) {
    std::fprintf(stderr, "datagen %s: %s\n", name.c_str(), e.what());
    printUsage();
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "datagen %s: %s\n", name.c_str(), e.what());
    return 1;
  }
}
