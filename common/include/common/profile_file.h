#pragma once
// INI ("profile") files with the semantics of the platform's private-profile
// functions: section and key names match without regard to case, the first
// matching section and key win, missing entries or malformed numbers give the
// caller's default, and writing keeps every other line as it was.
// Sections and keys are indexed once when read, so look-ups do not scan.

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace common {

class ProfileFile {
 public:
  // Loads the file if it exists; a missing file reads as empty.
  explicit ProfileFile(std::filesystem::path path);

  // Parses text already in memory (no file behind it until saveAs).
  static ProfileFile fromText(const std::string& text);

  const std::filesystem::path& path() const { return path_; }

  std::optional<std::string> readRaw(const std::string& section, const std::string& key) const;
  std::string readString(const std::string& section, const std::string& key, const std::string& def) const;
  int readInteger(const std::string& section, const std::string& key, int def) const;
  double readReal(const std::string& section, const std::string& key, double def) const;
  bool readBool(const std::string& section, const std::string& key, bool def) const;

  bool sectionExists(const std::string& section) const;
  bool keyExists(const std::string& section, const std::string& key) const;
  // Section names in file order (first spelling of each).
  std::vector<std::string> sections() const;
  // Key names of the first matching section, in file order.
  std::vector<std::string> keys(const std::string& section) const;

  // Writes go to memory and, unless deferred, straight to the file (as the
  // platform's profile functions do). Throws std::runtime_error naming the
  // path when the file cannot be written.
  void writeString(const std::string& section, const std::string& key, const std::string& value);
  void writeInteger(const std::string& section, const std::string& key, long long value);
  void writeReal(const std::string& section, const std::string& key, float value);
  void writeBool(const std::string& section, const std::string& key, bool value);
  void eraseSection(const std::string& section);
  void eraseKey(const std::string& section, const std::string& key);

  // Batches writes: nothing reaches the file until flush().
  void setDeferWrites(bool defer) { defer_ = defer; }
  void flush() const;
  void saveAs(const std::filesystem::path& path) const;

  // The whole text with CR LF line ends.
  std::string text() const;

 private:
  // One "[name]" line and the lines after it up to the next one. The lines
  // before the first section form a section without header, never found.
  struct Section {
    std::string header;              // the line as read; empty for the leading lines
    std::string name;                // its name as written (first spelling)
    std::vector<std::string> lines;  // the lines that follow the header
    // Case-folded key -> index in `lines` of its first key line. Kept for
    // the first section of each name only: later ones are never looked up.
    std::unordered_map<std::string, size_t> keys;
  };

  ProfileFile() = default;
  void parse(const std::string& text);
  // Rebuilds sections and indexes from whole lines.
  void parseLines(const std::vector<std::string>& lines);
  std::vector<std::string> lineList() const;
  void appendLine(std::string line);
  void indexSections();
  static void indexKeys(Section& section);
  void changed();
  const Section* findSection(const std::string& section) const;
  Section* findSection(const std::string& section);
  // Index in section.lines of its first key line named `key`, or npos.
  static size_t findKey(const Section& section, const std::string& key);

  std::filesystem::path path_;
  std::vector<Section> sections_ = std::vector<Section>(1);  // [0] holds the lines before the first header
  std::unordered_map<std::string, size_t> firstSection_;     // case-folded name -> index in sections_
  bool defer_ = false;
};

// Case-insensitive ASCII comparison used for section and key names.
bool equalsNoCase(const std::string& a, const std::string& b);

}  // namespace common
