#pragma once
// A main form without a window: keys and cursor set by the test, display
// modes that always work, no drawing, silent sound, a manual clock, and
// helpers to run the form's message loop for a while.

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/shell/form_main.h"
#include "platform/app/clock.h"
#include "platform/app/virtual_keys.h"

namespace shelltest {

class FakeKeys final : public platform::KeyStateSource {
 public:
  std::set<SDL_Scancode> down;
  std::uint32_t buttons = 0;
  bool scancodeDown(SDL_Scancode sc) const override { return down.count(sc) > 0; }
  std::uint32_t mouseButtons() const override { return buttons; }
};

class HeadlessHost : public game::TFormHost {
 public:
  FakeKeys keySource;
  platform::TKeyState keyState{keySource};
  glm::ivec2 cursor{0, 0};
  platform::TFormPlacement place;
  bool quit = false;
  int frames = 0;
  std::vector<std::string> errors;

  void press(int vk) { keySource.down.insert(platform::scancodeFromVk(vk)); }
  void release(int vk) { keySource.down.erase(platform::scancodeFromVk(vk)); }
  // A press and its release inside one event pump, as a quick tap or a
  // synthetic key gives them: never down when the state is asked.
  void tap(int vk) { keyState.notePress(platform::scancodeFromVk(vk)); }
  // The same for the left button at (x, y), through the view's mouse events.
  void click(int x, int y) {
    cursor = {x, y};
    keyState.notePress(platform::vk::LButton);
    if (onMouseDown) onMouseDown(platform::vk::LButton, {.left = true}, x, y);
    if (onMouseUp) onMouseUp(platform::vk::LButton, {}, x, y);
  }
  // Runs in each event pump (the key capture pumps while it waits).
  std::function<void()> onProcessMessages;
  // Runs for each frame drawn.
  std::function<void()> onRender;

  bool processMessages() override {
    if (onProcessMessages) onProcessMessages();
    return !quit;
  }
  glm::ivec2 cursorPosition() const override { return cursor; }
  void setCursorPosition(int x, int y) override { cursor = {x, y}; }
  platform::TKeyState& keys() override { return keyState; }
  void render(TGLScene&, const TGLCamera&) override {
    ++frames;
    if (onRender) onRender();
  }
  void close() override { quit = true; }
  bool closing() const override { return quit; }
  void reportError(const std::string& text, bool) override { errors.push_back(text); }
  bool silentAudio() const override { return true; }

  platform::TRes desktopMode() const override { return {1024, 768, 32}; }
  std::set<int> unsupportedWidths;  // full-screen modes the display refuses
  bool testMode(const platform::TRes& r) const override { return unsupportedWidths.count(r.width) == 0; }
  bool changeMode(const platform::TRes&) override { return true; }
  void restoreMode() override { filled.reset(); }
  bool canFillDesktop = false;
  std::optional<platform::TRes> filled;  // the layout shown scaled on the desktop
  bool fillDesktop(const platform::TRes& layout) override {
    if (!canFillDesktop) return false;
    filled = layout;
    place = {0, 0, layout.width, layout.height, platform::TWindowState::wsNormal, platform::TBorderStyle::bsNone};
    return true;
  }
  platform::TFormPlacement placement() const override { return place; }
  void setPlacement(const platform::TFormPlacement& p) override { place = p; }
};

// A form in the program folder `folder` (entered), settings in `config`.
struct Shell {
  explicit Shell(const std::filesystem::path& folder, std::filesystem::path config = {});
  ~Shell();
  platform::ManualClock clock{100.0};
  HeadlessHost host;
  std::filesystem::path previousFolder;
  std::filesystem::path configPath;
  std::unique_ptr<game::TFormMain> form;

  // Runs the message loop over `seconds` of clock time in cadencer steps.
  void run(double seconds);
  // One frame with the command set (the frame handler carries it out).
  void command(const std::string& word);
  // Escape over a few frames, as a player ends a running cinematic.
  void skipCinematic();
  // Ends the cinematics that follow one another (at most three).
  void skipCinematics();
  bool isOpen(const std::string& menu) const { return form->menus()->isOpen(menu); }
  // Clicks the line of the open `menu` that issues `command` once its lines
  // rest; false when the menu is not open or has no such line.
  bool clickLine(const std::string& menu, const std::string& command);
};

// The built program folder.
std::filesystem::path distFolder();
// A fresh temporary folder.
std::filesystem::path tempFolder(const std::string& name);
// A program folder whose entries link to the built one, except the given
// data files, which are left out.
std::filesystem::path linkedProgramFolder(const std::string& name, const std::set<std::string>& leaveOutData = {});

// A program folder for campaign tests: the built data/, music/ and atlas/ files
// linked (but the given data files), start.ini copied, no running campaign or
// saved slots.
std::filesystem::path campaignProgramFolder(const std::string& name, const std::set<std::string>& leaveOutData = {});

}  // namespace shelltest
