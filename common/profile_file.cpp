#include "common/profile_file.h"

#include "common/number_text.h"
#include "common/paths.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace common {

namespace {

// The C locale's white space, whatever locale the program runs in.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && isBlank(s[b])) ++b;
  while (e > b && isBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

char foldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The index key of a section or key name.
std::string folded(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = foldCase(c);
  return out;
}

// "[name]" -> name; nullopt for other lines.
std::optional<std::string_view> sectionName(std::string_view line) {
  std::string_view t = trim(line);
  if (t.size() < 2 || t.front() != '[') return std::nullopt;
  size_t close = t.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return trim(t.substr(1, close - 1));
}

struct KeyLine {
  std::string_view key;
  std::string_view value;
};

std::optional<KeyLine> keyLine(std::string_view line) {
  std::string_view t = trim(line);
  if (t.empty() || t[0] == ';' || t[0] == '[') return std::nullopt;
  size_t eq = t.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return KeyLine{trim(t.substr(0, eq)), trim(t.substr(eq + 1))};
}

}  // namespace

bool equalsNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (foldCase(a[i]) != foldCase(b[i])) return false;
  return true;
}

ProfileFile::ProfileFile(std::filesystem::path path) : path_(std::move(path)) {
  std::ifstream in(path_, std::ios::binary);
  std::string text;
  if (in) {
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
  }
  parse(text);
}

ProfileFile ProfileFile::fromText(const std::string& text) {
  ProfileFile f;
  f.parse(text);
  return f;
}

void ProfileFile::parse(const std::string& text) {
  sections_.assign(1, Section{});
  size_t start = 0;
  while (start < text.size()) {
    size_t nl = text.find('\n', start);
    size_t end = nl == std::string::npos ? text.size() : nl;
    if (end > start && text[end - 1] == '\r') --end;
    appendLine(text.substr(start, end - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  indexSections();
}

void ProfileFile::parseLines(const std::vector<std::string>& lines) {
  sections_.assign(1, Section{});
  for (const auto& line : lines) appendLine(line);
  indexSections();
}

// Adds a line at the end of the file; indexes nothing.
void ProfileFile::appendLine(std::string line) {
  if (auto name = sectionName(line)) {
    Section section;
    section.name = std::string(*name);
    section.header = std::move(line);
    sections_.push_back(std::move(section));
  } else {
    sections_.back().lines.push_back(std::move(line));
  }
}

void ProfileFile::indexSections() {
  firstSection_.clear();
  for (size_t i = 1; i < sections_.size(); ++i) {
    if (!firstSection_.emplace(folded(sections_[i].name), i).second) continue;
    if (sections_[i].keys.empty()) indexKeys(sections_[i]);
  }
}

void ProfileFile::indexKeys(Section& section) {
  section.keys.clear();
  for (size_t i = 0; i < section.lines.size(); ++i)
    if (auto kv = keyLine(section.lines[i])) section.keys.emplace(folded(kv->key), i);
}

const ProfileFile::Section* ProfileFile::findSection(const std::string& section) const {
  auto found = firstSection_.find(folded(section));
  return found == firstSection_.end() ? nullptr : &sections_[found->second];
}

ProfileFile::Section* ProfileFile::findSection(const std::string& section) {
  return const_cast<Section*>(std::as_const(*this).findSection(section));
}

size_t ProfileFile::findKey(const Section& section, const std::string& key) {
  auto found = section.keys.find(folded(key));
  return found == section.keys.end() ? std::string::npos : found->second;
}

std::optional<std::string> ProfileFile::readRaw(const std::string& section, const std::string& key) const {
  const Section* s = findSection(section);
  if (!s) return std::nullopt;
  size_t k = findKey(*s, key);
  if (k == std::string::npos) return std::nullopt;
  return std::string(keyLine(s->lines[k])->value);
}

std::string ProfileFile::readString(const std::string& section, const std::string& key, const std::string& def) const {
  auto v = readRaw(section, key);
  return v ? *v : def;
}

int ProfileFile::readInteger(const std::string& section, const std::string& key, int def) const {
  auto v = readRaw(section, key);
  if (!v) return def;
  auto n = parseInteger(*v);
  if (!n || *n < INT32_MIN || *n > INT32_MAX) return def;
  return static_cast<int>(*n);
}

double ProfileFile::readReal(const std::string& section, const std::string& key, double def) const {
  auto v = readRaw(section, key);
  if (!v) return def;
  auto r = parseReal(*v);
  return r ? *r : def;
}

bool ProfileFile::readBool(const std::string& section, const std::string& key, bool def) const {
  return readInteger(section, key, def ? 1 : 0) != 0;
}

bool ProfileFile::sectionExists(const std::string& section) const { return findSection(section) != nullptr; }

bool ProfileFile::keyExists(const std::string& section, const std::string& key) const {
  const Section* s = findSection(section);
  return s && findKey(*s, key) != std::string::npos;
}

std::vector<std::string> ProfileFile::sections() const {
  std::vector<std::string> out;
  for (size_t i = 1; i < sections_.size(); ++i)
    if (firstSection_.at(folded(sections_[i].name)) == i) out.push_back(sections_[i].name);
  return out;
}

std::vector<std::string> ProfileFile::keys(const std::string& section) const {
  std::vector<std::string> out;
  const Section* s = findSection(section);
  if (!s) return out;
  for (const auto& line : s->lines)
    if (auto kv = keyLine(line)) out.emplace_back(kv->key);
  return out;
}

void ProfileFile::writeString(const std::string& section, const std::string& key, const std::string& value) {
  std::string line = key + "=" + value;
  Section* s = findSection(section);
  if (!s) {
    // Through the reader's own rules: a name such as "a]b" reads back as
    // "a", and may then name an earlier section.
    const size_t first = sections_.size();
    appendLine("[" + section + "]");
    appendLine(std::move(line));
    for (size_t i = first; i < sections_.size(); ++i)
      if (firstSection_.emplace(folded(sections_[i].name), i).second) indexKeys(sections_[i]);
  } else if (size_t k = findKey(*s, key); k != std::string::npos) {
    // Keep the key's own spelling, replace only the value.
    const std::string& old = s->lines[k];
    s->lines[k] = std::string(trim(std::string_view(old).substr(0, old.find('=')))) + "=" + value;
  } else {
    // After the section's last non-blank line; only blank lines move.
    size_t at = s->lines.size();
    while (at > 0 && trim(s->lines[at - 1]).empty()) --at;
    if (sectionName(line)) {
      // A key written as "[x]" starts a section of its own when read.
      s->lines.insert(s->lines.begin() + static_cast<long>(at), std::move(line));
      parseLines(lineList());
    } else {
      if (auto kv = keyLine(line)) s->keys.emplace(folded(kv->key), at);
      s->lines.insert(s->lines.begin() + static_cast<long>(at), std::move(line));
    }
  }
  changed();
}

void ProfileFile::writeInteger(const std::string& section, const std::string& key, long long value) {
  writeString(section, key, std::to_string(value));
}

void ProfileFile::writeReal(const std::string& section, const std::string& key, float value) {
  writeString(section, key, formatReal(value));
}

void ProfileFile::writeBool(const std::string& section, const std::string& key, bool value) {
  writeString(section, key, value ? "1" : "0");
}

void ProfileFile::eraseSection(const std::string& section) {
  auto found = firstSection_.find(folded(section));
  if (found == firstSection_.end()) return;
  sections_.erase(sections_.begin() + static_cast<long>(found->second));
  indexSections();  // a later section of the same name now comes first
  changed();
}

void ProfileFile::eraseKey(const std::string& section, const std::string& key) {
  Section* s = findSection(section);
  if (!s) return;
  size_t k = findKey(*s, key);
  if (k == std::string::npos) return;
  s->lines.erase(s->lines.begin() + static_cast<long>(k));
  indexKeys(*s);
  changed();
}

void ProfileFile::changed() {
  if (!defer_ && !path_.empty()) flush();
}

std::vector<std::string> ProfileFile::lineList() const {
  std::vector<std::string> out;
  for (size_t i = 0; i < sections_.size(); ++i) {
    if (i > 0) out.push_back(sections_[i].header);
    out.insert(out.end(), sections_[i].lines.begin(), sections_[i].lines.end());
  }
  return out;
}

std::string ProfileFile::text() const {
  std::string out;
  auto add = [&out](const std::string& line) {
    out += line;
    out += "\r\n";
  };
  for (size_t i = 0; i < sections_.size(); ++i) {
    if (i > 0) add(sections_[i].header);
    for (const auto& line : sections_[i].lines) add(line);
  }
  return out;
}

void ProfileFile::flush() const {
  if (path_.empty()) throw std::runtime_error("profile file has no path to save to");
  writeFileAtomically(path_, text());
}

void ProfileFile::saveAs(const std::filesystem::path& path) const { writeFileAtomically(path, text()); }

}  // namespace common
