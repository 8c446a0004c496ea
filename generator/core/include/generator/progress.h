#pragma once
// How long generator runs report to the user. Korvane's progress window
// implements it; tools and tests use the silent NullProgress.

#include <string>

namespace generator {

class TProgress {
 public:
  virtual ~TProgress() = default;
  // Texts are UTF-8.
  virtual void setTaskText(const std::string& text) {}
  virtual void setTaskBar(int percent) {}
  virtual void setMainText(const std::string& text) {}
  virtual void setMainBar(int percent) {}
  // Lets pending window messages run (Cancel clicks among them).
  virtual void processMessages() {}
  virtual bool cancelRequested() const { return false; }
};

class NullProgress final : public TProgress {};

// The process-wide silent instance.
TProgress& nullProgress();

}  // namespace generator
