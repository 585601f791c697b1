#pragma once
// The clip names an audio item table refers to, so the generator can tell when a clip has no recipe and
// which clips are music.
#include <string>
#include <vector>

namespace soundgen {

// Every distinct clip named by the items (their "clip", or their name when it has none) and the bundles of
// an item table, sorted; throws std::runtime_error "FILE:LINE: problem" when the table is malformed.
std::vector<std::string> ClipsNamedByItems(const std::string& items_path);

// The category of the music items; their clips are long loops, streamed by the game.
inline constexpr const char* kMusicCategory = "BGM";
// Every distinct clip played by an item of the music category, sorted; throws like ClipsNamedByItems.
std::vector<std::string> MusicClipsOfItems(const std::string& items_path);

}  // namespace soundgen
