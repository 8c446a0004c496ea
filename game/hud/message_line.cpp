#include "game/hud/message_line.h"

#include <cstddef>
#include <vector>

namespace game {

namespace {

// Cuts before each space; every piece but the first begins with its space.
// The last piece keeps at most 1000 characters, as the wrap always has.
std::vector<std::string> wordPieces(const std::string& text) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (text[i] == ' ') {
      pieces.push_back(text.substr(start, i - start));
      start = i;
    }
  }
  pieces.push_back(text.substr(start, 1000));
  return pieces;
}

}  // namespace

int hudFontWidth(const TGLHUDText& hudText, const std::string& text) {
  return hudText.BitmapFont ? hudText.BitmapFont->TextWidth(text) : 0;
}

std::string splitString(const std::string& text, const TGLHUDText& hudText, int windowWidth) {
  const float maxWidth = 0.8f * (static_cast<float>(windowWidth) - hudText.Position.X());
  const float scaleX = hudText.Scale.X();
  std::string result;
  std::string line;
  for (const std::string& piece : wordPieces(text)) {
    line += piece;
    if (hudFontWidth(hudText, line) * static_cast<double>(scaleX) > maxWidth) {
      result += line;
      result += '\r';
      line.clear();
    }
  }
  result += line;
  result += '\r';
  return result;
}

void addMessage(TGLHUDText& message, const std::string& text, float seconds, int windowWidth) {
  if (message.TagFloat > 0.1f) return;
  const double width = hudFontWidth(message, text) * static_cast<double>(message.Scale.X());
  if (width > windowWidth - static_cast<double>(message.Position.X()))
    message.Text = splitString(text, message, windowWidth);
  else
    message.Text = text;
  message.TagFloat = seconds;
}

void progressMessage(TGLHUDText& message, float deltaTime, float messageRestY, int windowHeight) {
  const float step = 0.1f * static_cast<float>(windowHeight) * deltaTime;
  float y = message.Position.Y();
  if (message.TagFloat > 0) {
    message.TagFloat -= deltaTime;
    if (y > messageRestY) {
      y -= step;
      if (y < messageRestY) y = messageRestY;
    }
  } else {
    y += step;
    if (y > static_cast<float>(windowHeight)) y = static_cast<float>(windowHeight);
  }
  message.Position.setY(y);
}

}  // namespace game
