#pragma once
// Reads a city file's text back into its general keys and cells, checking the
// exact line layout on the way, so tests can look at what a game would read.

#include "generator/city_types.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace citytest {

struct CellView {
  std::string structure;
  int orientation = -2;
  bool road = false;
};

struct CityFileView {
  std::vector<std::string> lines;  // without the CR LF
  std::map<std::string, std::string> general;
  int size = -1;
  std::vector<std::vector<CellView>> cells;  // cells[x][y]

  const CellView& at(int x, int y) const { return cells.at(size_t(x)).at(size_t(y)); }
  int integer(const std::string& key) const { return std::stoi(general.at(key)); }
};

// Splits at CR LF; fails the test on a bare CR or LF or a missing final CR LF.
inline std::vector<std::string> splitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "text does not end with CR LF";
      break;
    }
    std::string line = text.substr(start, end - start);
    if (line.find_first_of("\r\n") != std::string::npos) ADD_FAILURE() << "bare CR or LF in '" << line << "'";
    lines.push_back(line);
    start = end + 2;
  }
  return lines;
}

inline std::string valueAfter(const std::string& line, const std::string& key) {
  EXPECT_EQ(line.rfind(key + "=", 0), 0u) << "expected key " << key << " in line '" << line << "'";
  return line.size() > key.size() ? line.substr(key.size() + 1) : std::string();
}

// Parses and checks the layout: the 14 general lines in their order, then the
// cell sections x outer, y inner, four lines each.
inline CityFileView parseCityFile(const std::string& text) {
  CityFileView v;
  v.lines = splitCrLf(text);
  static const char* kKeys[] = {"Size",       "Hillness",   "Rebels",      "Landmark",     "Landmark name",
                                "Landmark X", "Landmark Y", "Fakecarname", "Fakegunindex", "Hangar NW",
                                "Hangar NE",  "Hangar SE",  "Hangar SW"};
  if (v.lines.size() < 14) {
    ADD_FAILURE() << "only " << v.lines.size() << " lines";
    return v;
  }
  EXPECT_EQ(v.lines[0], "[General]");
  for (int i = 0; i < 13; ++i) v.general[kKeys[i]] = valueAfter(v.lines[size_t(i + 1)], kKeys[i]);
  v.size = std::stoi(v.general["Size"]);
  const int n = v.size + 1;
  EXPECT_EQ(v.lines.size(), size_t(14 + 4 * n * n));
  if (v.lines.size() != size_t(14 + 4 * n * n)) return v;
  v.cells.assign(size_t(n), std::vector<CellView>(size_t(n)));
  size_t i = 14;
  for (int x = 0; x < n; ++x) {
    for (int y = 0; y < n; ++y) {
      std::string section = "[";
      section += std::to_string(x);
      section += 'x';
      section += std::to_string(y);
      section += ']';
      EXPECT_EQ(v.lines[i], section);
      CellView& c = v.cells[size_t(x)][size_t(y)];
      c.structure = valueAfter(v.lines[i + 1], "Structure");
      c.orientation = std::stoi(valueAfter(v.lines[i + 2], "Orientation"));
      std::string road = valueAfter(v.lines[i + 3], "Road");
      EXPECT_TRUE(road == "0" || road == "1") << road;
      c.road = road == "1";
      i += 4;
    }
  }
  return v;
}

}  // namespace citytest
