#include "common/profile_file.h"

#include "common/number_text.h"
#include "common/paths.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace common {

namespace {

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// "[name]" -> name; nullopt for other lines.
std::optional<std::string> sectionName(const std::string& line) {
    std::string t = trim(line);
    if (t.size() < 2 || t.front() != '[') return std::nullopt;
    size_t close = t.find(']');
    if (close == std::string::npos) return std::nullopt;
    return trim(t.substr(1, close - 1));
}

struct KeyLine {
    std::string key;
    std::string value;
};

std::optional<KeyLine> keyLine(const std::string& line) {
    std::string t = trim(line);
    if (t.empty() || t[0] == ';' || t[0] == '[') return std::nullopt;
    size_t eq = t.find('=');
    if (eq == std::string::npos) return std::nullopt;
    return KeyLine{trim(t.substr(0, eq)), trim(t.substr(eq + 1))};
}

}  // namespace

bool equalsNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

ProfileFile::ProfileFile(std::filesystem::path path) : path_(std::move(path)) {
    std::ifstream in(path_, std::ios::binary);
    if (in) {
        std::ostringstream ss;
        ss << in.rdbuf();
        parse(ss.str());
    }
}

ProfileFile ProfileFile::fromText(const std::string& text) {
    ProfileFile f;
    f.parse(text);
    return f;
}

void ProfileFile::parse(const std::string& text) {
    lines_.clear();
    size_t start = 0;
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines_.push_back(std::move(line));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
}

size_t ProfileFile::findSection(const std::string& section) const {
    for (size_t i = 0; i < lines_.size(); ++i) {
        auto name = sectionName(lines_[i]);
        if (name && equalsNoCase(*name, section)) return i;
    }
    return std::string::npos;
}

size_t ProfileFile::sectionEnd(size_t sectionLine) const {
    size_t i = sectionLine + 1;
    while (i < lines_.size() && !sectionName(lines_[i])) ++i;
    return i;
}

size_t ProfileFile::findKey(size_t sectionLine, const std::string& key) const {
    size_t end = sectionEnd(sectionLine);
    for (size_t i = sectionLine + 1; i < end; ++i) {
        auto kv = keyLine(lines_[i]);
        if (kv && equalsNoCase(kv->key, key)) return i;
    }
    return std::string::npos;
}

std::optional<std::string> ProfileFile::readRaw(const std::string& section, const std::string& key) const {
    size_t s = findSection(section);
    if (s == std::string::npos) return std::nullopt;
    size_t k = findKey(s, key);
    if (k == std::string::npos) return std::nullopt;
    return keyLine(lines_[k])->value;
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

bool ProfileFile::sectionExists(const std::string& section) const {
    return findSection(section) != std::string::npos;
}

bool ProfileFile::keyExists(const std::string& section, const std::string& key) const {
    return readRaw(section, key).has_value();
}

std::vector<std::string> ProfileFile::sections() const {
    std::vector<std::string> out;
    for (const auto& line : lines_) {
        auto name = sectionName(line);
        if (!name) continue;
        bool seen = false;
        for (const auto& o : out) seen = seen || equalsNoCase(o, *name);
        if (!seen) out.push_back(*name);
    }
    return out;
}

std::vector<std::string> ProfileFile::keys(const std::string& section) const {
    std::vector<std::string> out;
    size_t s = findSection(section);
    if (s == std::string::npos) return out;
    size_t end = sectionEnd(s);
    for (size_t i = s + 1; i < end; ++i)
        if (auto kv = keyLine(lines_[i])) out.push_back(kv->key);
    return out;
}

void ProfileFile::writeString(const std::string& section, const std::string& key, const std::string& value) {
    std::string line = key + "=" + value;
    size_t s = findSection(section);
    if (s == std::string::npos) {
        lines_.push_back("[" + section + "]");
        lines_.push_back(line);
    } else if (size_t k = findKey(s, key); k != std::string::npos) {
        // Keep the key's own spelling, replace only the value.
        std::string t = lines_[k];
        lines_[k] = trim(t.substr(0, t.find('='))) + "=" + value;
    } else {
        // After the section's last non-blank line.
        size_t end = sectionEnd(s);
        size_t at = end;
        while (at > s + 1 && trim(lines_[at - 1]).empty()) --at;
        lines_.insert(lines_.begin() + static_cast<long>(at), line);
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
    size_t s = findSection(section);
    if (s == std::string::npos) return;
    lines_.erase(lines_.begin() + static_cast<long>(s), lines_.begin() + static_cast<long>(sectionEnd(s)));
    changed();
}

void ProfileFile::eraseKey(const std::string& section, const std::string& key) {
    size_t s = findSection(section);
    if (s == std::string::npos) return;
    size_t k = findKey(s, key);
    if (k == std::string::npos) return;
    lines_.erase(lines_.begin() + static_cast<long>(k));
    changed();
}

void ProfileFile::changed() {
    if (!defer_ && !path_.empty()) flush();
}

std::string ProfileFile::text() const {
    std::string out;
    for (const auto& l : lines_) {
        out += l;
        out += "\r\n";
    }
    return out;
}

void ProfileFile::flush() const {
    if (path_.empty()) throw std::runtime_error("profile file has no path to save to");
    writeFileAtomically(path_, text());
}

void ProfileFile::saveAs(const std::filesystem::path& path) const {
    writeFileAtomically(path, text());
}

}  // namespace common
