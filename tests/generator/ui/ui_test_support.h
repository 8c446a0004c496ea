#pragma once
// Shared pieces of the window tests: the application object, boxes answered
// without blocking, and a temporary program folder with the data it needs.

#include "generator_ui/dialogs.h"
#include "generator_ui/generator_state.h"
#include "generator_ui/progress_window.h"

#include <QString>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace korvane::test {

// The one application object of the test process (offscreen).
void ensureApplication();

// A member that makes sure the application exists before the windows.
struct App {
  App() { ensureApplication(); }
};

// Notes what the window allows each time the generator lets messages run.
class WatchingProgress : public TFormProgress {
 public:
  std::function<void()> onMessages;
  void processMessages() override {
    if (onMessages) onMessages();
    TFormProgress::processMessages();
  }
};

struct ShownBox {
  std::string kind;  // "warning", "information", "confirm", "error"
  QString text;
};

class RecordingDialogs final : public TDialogs {
 public:
  std::vector<ShownBox> shown;
  bool confirmAnswer = true;

  void warning(QWidget*, const QString& text) override { shown.push_back({"warning", text}); }
  void information(QWidget*, const QString& text) override { shown.push_back({"information", text}); }
  bool confirm(QWidget*, const QString& text) override {
    shown.push_back({"confirm", text});
    return confirmAnswer;
  }
  void error(QWidget*, const QString& text) override { shown.push_back({"error", text}); }

  int count(const std::string& kind) const;
};

// A fresh folder laid out as the program folder: data/ with plain stand-ins
// for the pictures and the name list, an empty atlas/. Removed with the object.
class ProgramFolder {
 public:
  ProgramFolder();
  ~ProgramFolder();
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path atlas() const { return path_ / "atlas"; }
  void writeConfig(const std::string& text) const;

 private:
  std::filesystem::path path_;
};

// Gives the state the stand-in tile pictures (dirt large enough for every size).
void loadTiles(TGeneratorState& state);

std::string readText(const std::filesystem::path& file);

}  // namespace korvane::test

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
