#include "platform/app/layout_scaling.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/common.hpp>

namespace platform {

namespace {

// Floor division that also holds for points left of or above the view.
int floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return static_cast<int>(q);
}

}  // namespace

TLayoutScaling::TLayoutScaling(glm::ivec2 layoutSize, glm::ivec2 windowSize)
    : layout_(glm::max(layoutSize, glm::ivec2(1))), window_(glm::max(windowSize, glm::ivec2(1))) {
  // Width over height compared in integers: the wider one gets the bars.
  const std::int64_t lw = layout_.x, lh = layout_.y, ww = window_.x, wh = window_.y;
  if (ww * lh > wh * lw) {
    view_.height = window_.y;
    view_.width = static_cast<int>(std::max<std::int64_t>(1, (wh * lw + lh / 2) / lh));
  } else {
    view_.width = window_.x;
    view_.height = static_cast<int>(std::max<std::int64_t>(1, (ww * lh + lw / 2) / lw));
  }
  view_.x = (window_.x - view_.width) / 2;
  view_.y = (window_.y - view_.height) / 2;
}

glm::ivec2 TLayoutScaling::toLayout(glm::ivec2 p) const {
  if (!scaled()) return p;
  return {floorDiv(std::int64_t(p.x - view_.x) * layout_.x, view_.width),
          floorDiv(std::int64_t(p.y - view_.y) * layout_.y, view_.height)};
}

glm::ivec2 TLayoutScaling::toWindow(glm::ivec2 p) const {
  if (!scaled()) return p;
  return {view_.x + floorDiv((2 * std::int64_t(p.x) + 1) * view_.width, 2 * std::int64_t(layout_.x)),
          view_.y + floorDiv((2 * std::int64_t(p.y) + 1) * view_.height, 2 * std::int64_t(layout_.y))};
}

}  // namespace platform
