#pragma once
// The candidate names of campaign cities, written as data/citynames.txt.

#include <string>
#include <vector>

namespace datagen::campaign {

const std::vector<std::string>& cityNameList();
// The file's text: one name a line, CR LF.
std::string cityNamesText();

}  // namespace datagen::campaign
