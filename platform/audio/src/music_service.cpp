#include "platform/audio/music_service.h"

#include <algorithm>
#include <system_error>

#include "common/random.h"

namespace platform {

TMusicService::TMusicService(TAudioDevice& device, std::filesystem::path programFolder)
    : device_(device), programFolder_(std::move(programFolder)) {}

TMusicService::~TMusicService() { stopMusic(); }

void TMusicService::scanMusic() {
  namespace fs = std::filesystem;
  musicFiles.clear();
  std::error_code ec;
  fs::directory_iterator it(programFolder_ / "music", ec);
  if (ec) return;
  for (const fs::directory_entry& entry : it) {
    std::error_code fileEc;
    if (!entry.is_regular_file(fileEc)) continue;
    const fs::path name = entry.path().filename();
    if (name.extension() == ".mp3") musicFiles.push_back(name.string());
  }
  std::sort(musicFiles.begin(), musicFiles.end());
}

void TMusicService::startMusic(bool story) {
  if (!musicOn) return;
  stopMusic();
  std::filesystem::path file;
  if (story) {
    file = programFolder_ / "data" / "story.mp3";
  } else {
    if (musicFiles.empty()) return;  // no track to choose from
    file = programFolder_ / "music" / musicFiles[std::size_t(Random(int(musicFiles.size())))];
  }
  auto player = std::make_unique<TzelMP3>(device_, file);
  player->OnEnd = [this](TzelMP3&) { musicEnded(); };
  player->play();
  musicPlayer_ = std::move(player);
}

void TMusicService::stopMusic() {
  if (!musicPlayer_) return;
  musicPlayer_->stopAndClose();
  musicPlayer_.reset();
}

void TMusicService::musicEnded() { startMusic(false); }

void TMusicService::poll() {
  if (!musicPlayer_ || !musicPlayer_->endReached()) return;
  // Hold the ended player until its notice has been handled; the handler
  // puts the next player in its place.
  std::unique_ptr<TzelMP3> ended = std::move(musicPlayer_);
  ended->deliverEnd();
}

}  // namespace platform
