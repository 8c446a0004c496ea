#pragma once
// The Moon map's rules without a scene: where a city's marker lies on the
// globe, which trip a marker offers, its fare and whether it may be taken.

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "game/campaign/campaign_state.h"

namespace game {

// The marker of a city on the unit globe: longitude moonX x 360 degrees about
// the vertical axis, latitude moonY x 90 degrees.
glm::vec3 moonMarkerPosition(float moonX, float moonY);
// Distance between the markers of two cities.
float moonDistance(const TCampaignCity& a, const TCampaignCity& b);

// Spaceport flights land at spaceport cities and at the Rebel HQ.
bool isSpaceportDestination(const TCampaignCity& city);
bool isRebelHQ(const TCampaignCity& city);

enum class TTripKind { none, ownCity, terminal, spaceport };
// The trip to city `target` from the campaign's locationFrom (first match:
// own city, the terminal destination locationTo, a spaceport destination
// after leaving by spaceport (locationTo -2), else none).
TTripKind tripKind(const TCampaignState& state, int target);
// Own city 0, terminal Trunc(100 x d), spaceport Trunc(1000 x d), none 0.
std::int32_t tripFare(TTripKind kind, float distance);
// The sum as shown: "37,-".
std::string fareText(std::int32_t fare);

enum class TTravelVerdict { travel, refusedCash, refusedRebelHQ, none };
// Terminal trips are never refused (cash may go negative); flights need the
// fare in cash (a fare of 0 always passes) and the Rebel HQ needs its
// information closed first.
TTravelVerdict travelVerdict(TTripKind kind, std::int32_t fare, std::int32_t cash, bool rebelHQ, bool hqInfoShown);

// The entry of the next city after a terminal trip: the terminal left at
// lands at the opposite one ("NE" -> "SW"...; "Spaceport" stays). Without a
// landmark just left, or for any other name, `lastPos` stays.
std::string entryAfterTerminal(const std::string& lastPos, const std::string& nearLandmark);

}  // namespace game
