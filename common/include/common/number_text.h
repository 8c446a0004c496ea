#pragma once
// Number text shared by both programs' files: reals are written as the
// single-precision value widened to double, at most 15 significant digits,
// shortest form, "." as separator; readers take "." or ",".

#include <optional>
#include <string>

namespace common {

std::string formatReal(float value);
std::string formatReal(double value);

// Parses a whole string (surrounding blanks allowed) as a real with "." or ","
// as separator; nullopt when it is not a number.
std::optional<double> parseReal(const std::string& text);
// Parses a whole string (surrounding blanks allowed) as a decimal integer.
std::optional<long long> parseInteger(const std::string& text);

double parseRealOr(const std::string& text, double def);
long long parseIntegerOr(const std::string& text, long long def);

}  // namespace common
