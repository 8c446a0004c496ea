#include "game/campaign/campaign_state.h"

#include <algorithm>

namespace game {

std::uint8_t TCampaignState::numTasks() const {
  return static_cast<std::uint8_t>(std::clamp<std::size_t>(objectives.empty() ? 0 : objectives.size() - 1, 0, 255));
}

const TCampaignCity* TCampaignState::city(int index) const {
  if (index < 1 || index >= static_cast<int>(cities.size())) return nullptr;
  return &cities[static_cast<std::size_t>(index)];
}

std::optional<int> carHealthSlot(const std::string& carName) {
  // Not the car-type order: patrol before lunochod.
  static constexpr std::array<const char*, 6> kSlotOrder = {"buggy",  "rapid",    "tractor",
                                                            "patrol", "lunochod", "police"};
  for (std::size_t i = 0; i < kSlotOrder.size(); ++i)
    if (carName == kSlotOrder[i]) return static_cast<int>(i);
  return std::nullopt;
}

bool storeCarHealth(std::array<float, 30>& carHealths, const std::string& carName, const std::array<float, 5>& health) {
  auto slot = carHealthSlot(carName);
  if (!slot) return false;
  std::copy(health.begin(), health.end(), carHealths.begin() + 5 * *slot);
  return true;
}

bool restoreCarHealth(const std::array<float, 30>& carHealths, const std::string& carName,
                      std::array<float, 5>& health) {
  auto slot = carHealthSlot(carName);
  if (!slot) return false;
  std::copy_n(carHealths.begin() + 5 * *slot, 5, health.begin());
  return true;
}

}  // namespace game
