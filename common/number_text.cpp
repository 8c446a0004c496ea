#include "common/number_text.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace common {

namespace {

std::string trimmed(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

}  // namespace

std::string formatReal(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", value);
  std::string s = buf;
  // Locale-proof: the separator is always ".".
  for (char& c : s)
    if (c == ',') c = '.';
  return s;
}

std::string formatReal(float value) { return formatReal(static_cast<double>(value)); }

std::optional<double> parseReal(const std::string& text) {
  std::string t = trimmed(text);
  if (t.empty()) return std::nullopt;
  for (char& c : t)
    if (c == ',') c = '.';
  // Only plain decimal notation with an optional exponent.
  for (char c : t)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      return std::nullopt;
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(t.c_str(), &end);
  if (end != t.c_str() + t.size() || errno == ERANGE) return std::nullopt;
  return v;
}

std::optional<long long> parseInteger(const std::string& text) {
  std::string t = trimmed(text);
  if (t.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(t.c_str(), &end, 10);
  if (end != t.c_str() + t.size() || errno == ERANGE) return std::nullopt;
  return v;
}

double parseRealOr(const std::string& text, double def) {
  auto v = parseReal(text);
  return v ? *v : def;
}

long long parseIntegerOr(const std::string& text, long long def) {
  auto v = parseInteger(text);
  return v ? *v : def;
}

}  // namespace common
