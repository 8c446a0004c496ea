#pragma once
// A timed list of steps for unattended runs (TARVEX_SCRIPT), used by the
// display tests: "<ms> <step>; ..." with the milliseconds counted from the
// end of start-up; a step is "skip" (ends a running cinematic), "shot <file>"
// (a PNG of the next drawn frame), "quit", or a screen command.

#include <string>
#include <vector>

namespace tarvex {

struct ScriptStep {
  double at = 0;  // seconds after start-up
  std::string action;
  std::string argument;
};

// Throws std::runtime_error on a step without a time.
std::vector<ScriptStep> parseScript(const std::string& text);

// Writes RGBA pixels (rows from the top) as a PNG; false when it cannot.
bool writePng(const std::string& path, int width, int height, const unsigned char* rgba);

}  // namespace tarvex
