#include "generator/campaign.h"

#include "common/paths.h"
#include "common/profile_file.h"

#include <stdexcept>

namespace generator {

namespace {

// Names the atlas folder already uses for its own files.
constexpr std::array<const char*, 11> kReservedNames = {
    "SingleCity",           "start", "campaign", "moon", "Slot1", "Slot2", "Slot3", "Slot4", "Slot5",
    kRebelHeadquartersName, "none"};

constexpr size_t kMaxNameLength = 40;

// Empty when the name is usable, else why not.
std::string nameProblem(const std::string& name) {
  if (name.size() > kMaxNameLength) return "is longer than 40 characters";
  if (name.front() == ' ' || name.back() == ' ' || name.front() == '\t' || name.back() == '\t')
    return "has surrounding blanks";
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7f) return "holds a control character";
    if (c >= 0x80) return "holds a character outside ASCII";
    if (std::string("/\\[]:*?\"<>|=;").find(static_cast<char>(c)) != std::string::npos)
      return std::string("holds the character '") + static_cast<char>(c) + "'";
  }
  if (name == "." || name == "..") return "is not a file name";
  for (const char* reserved : kReservedNames)
    if (common::equalsNoCase(name, reserved)) return "is reserved for the atlas folder's own files";
  return {};
}

}  // namespace

void TCampaignGenerator::loadCityNames(const std::filesystem::path& file) {
  std::string text;
  try {
    text = common::readFile(file);
  } catch (const std::exception&) {
    throw std::runtime_error("cannot read the city name list " + file.string());
  }
  std::array<std::string, kCityNameCount> names;
  size_t pos = 0;
  for (int line = 0; line < kCityNameCount && pos < text.size(); ++line) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string name = text.substr(pos, end - pos);
    if (!name.empty() && name.back() == '\r') name.pop_back();
    pos = end + 1;
    if (name.empty()) continue;
    std::string problem = nameProblem(name);
    if (problem.empty())
      for (int k = 0; k < line && problem.empty(); ++k)
        if (names[k] != name && common::equalsNoCase(names[k], name))
          problem = "differs from \"" + names[k] + "\" only in letter case";
    if (!problem.empty())
      throw std::runtime_error(file.string() + " line " + std::to_string(line + 1) + ": the city name \"" + name +
                               "\" " + problem);
    names[line] = name;
  }
  cityNames = names;
  cityNamesSource = file.string();
}

void TCampaignGenerator::loadMoonBaseIcon(const std::filesystem::path& file) {
  QImage icon;
  if (!icon.load(QString::fromStdString(file.string())) || icon.isNull())
    throw std::runtime_error("cannot open the city marker picture " + file.string());
  moonBaseIcon = icon;
}

}  // namespace generator
