#pragma once
// The campaign files in the atlas folder and the operations on them other
// than saving and loading a game: starting a campaign, the campaign load of
// the Moon map, the allowed cars at program start, "Location to" when the map
// is closed. File names are matched without regard to letter case.

#include "game/campaign/campaign_state.h"

#include <filesystem>
#include <optional>
#include <string>

namespace common {
class ProfileFile;
}

namespace game {

inline constexpr const char* kStartFileName = "start.ini";
inline constexpr const char* kCampaignFileName = "campaign.ini";
inline constexpr int kSlotCount = 5;

// The file of `name` in the atlas folder (the folder itself also found without
// regard to case); nullopt when there is none.
std::optional<std::filesystem::path> findAtlasFile(const std::filesystem::path& atlasFolder, const std::string& name);
// Where a file of that name is written: the existing file whatever its
// letter case, else the name as given.
std::filesystem::path atlasFileForWriting(const std::filesystem::path& atlasFolder, const std::string& name);

// The campaign load (Moon map): "General", "Healthes", "Allowed", every city
// and task section of a campaign file. Missing file, section or key: the
// defaults of TCampaignState (a missing file is a campaign without cities).
// "PosZ" and "Time stamp" are read too (defaults -100 and empty), though the
// Moon map leaves the car's height alone. "Cash" is kept within kCashLimit,
// a city's "Size" within 0..3 and its "Rebels" within 0..100 (50 when not finite).
// "Car" and "Gun" must name a car type and a weapon (readCarName). A city name ("Name" of a city, "City") that is not
// empty and not a city name (common::isCityName: a path, "." or "..") throws std::runtime_error naming the file,
// section and key: it would lead the game out of the atlas.
TCampaignState readCampaign(const std::filesystem::path& file);

// `key` of `section` as a city name (default empty); throws as readCampaign
// does when it is not one.
std::string readCityName(const common::ProfileFile& file, const std::filesystem::path& path, const std::string& section,
                         const std::string& key);
// "Car" or "Gun" of "General" (defaults "buggy", "machinegun"); anything but
// a car type name, resp. a weapon name, throws as readCityName does: the
// names become file names in data/.
std::string readCarName(const common::ProfileFile& file, const std::filesystem::path& path);
std::string readGunName(const common::ProfileFile& file, const std::filesystem::path& path);
// "Cash" of "General" with its default, kept within kCashLimit.
std::int32_t readCash(const common::ProfileFile& file, std::int32_t def);

// The cities counted by "Number of cities", never more than the file has
// sections (a damaged count reads no endless run of empty cities).
int cityCount(const common::ProfileFile& file);
// "NumTasks" (default 1), held in one byte: within 0..255.
std::uint8_t taskCount(const common::ProfileFile& file);
// One task section "Task" + t with the readers' defaults.
TObjective readObjective(const common::ProfileFile& file, int task);
// Section "Allowed" with its defaults (buggy and machine gun only).
TAllowed readAllowed(const common::ProfileFile& file);

// Program start: "Allowed" of atlas/campaign.ini, the defaults without it.
TAllowed readAllowedCars(const std::filesystem::path& atlasFolder);

// A campaign start file or running campaign that the game can play: a
// "Number of cities" of at least one with a section for each city, a
// plain file name for each city and its four files in the atlas folder, a
// "NumTasks" of at least one with a section for each task. Throws
// std::runtime_error naming `file` and what is missing otherwise.
void checkCampaignWhole(const common::ProfileFile& campaign, const std::filesystem::path& file,
                        const std::filesystem::path& atlasFolder);

// "ACTION_StartCamp": copies atlas/start.ini byte for byte to
// atlas/campaign.ini, replacing the running campaign, then deletes the saved
// games (every letter-case spelling of them). The copy goes to a flushed
// temporary that replaces atlas/campaign.ini in one rename, so a kill leaves
// the old campaign or the new one. When atlas/start.ini is missing, cannot
// be read or is not whole (checkCampaignWhole), or the copy cannot be
// written, it throws std::runtime_error naming the file and deletes nothing.
void startNewCampaign(const std::filesystem::path& atlasFolder);

// "ACTION_Close_Campaign" and "ACTION_WorldExitNoSave": "Location to" of
// atlas/campaign.ini := value. Without a running campaign (no file) nothing
// is written. Throws std::runtime_error when the file cannot be written.
void writeLocationTo(const std::filesystem::path& atlasFolder, int value);

// The menus' test for "PARAM_Continue" and the start of a campaign.
bool campaignFileExists(const std::filesystem::path& atlasFolder);
bool startFileExists(const std::filesystem::path& atlasFolder);

}  // namespace game
