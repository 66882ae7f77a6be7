#pragma once
// The whole generated content kit, stage by stage, written under one content root. Each stage reads
// the hand-written data it needs from the data folder (content/assets) and writes its files. The run
// ends with two files of its own:
//   assets/catalogue.json  what the scenes wire: palettes with their colours, orders (toy index, price,
//                          model, textures, picture), skins, portraits, ring forms, splashes, sounds,
//                          music, tutorial voices
//   assets/manifest.json   every file the run wrote; the next run into the same root removes the files
//                          of this list that it no longer writes, so that none is left to ship
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace swirlkit::kit {

struct KitOptions {
    std::filesystem::path data;  // content/assets: palettes.json, toys.json, rings.json, voices.json
    std::filesystem::path out;   // the content root to write into
    std::optional<std::filesystem::path> preview;  // a picture of every toy in a row, for review
    std::optional<std::string> espeak;             // the espeak-ng program; silent voices without it
};

// Returns the number of files written; throws std::runtime_error with the first stage's failure.
std::size_t GenerateContent(const KitOptions& options, std::ostream& log);

}  // namespace swirlkit::kit
