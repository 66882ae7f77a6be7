#pragma once
// What the advertising service shows: its placements with their lengths, the delays, and the cards a
// video is drawn from. Content, from `videos.json` in the content folder:
//
//   {"readyDelay": 0.5, "skipDelay": 5, "defaultPlacement": "video",
//    "placements": [{"name": "video", "length": 8}, {"name": "getBox", "length": 15}],
//    "texts": {"close": {"en": "Close", "ru": "Закрыть"}, "test": {...}},
//    "cards": [{"turntable": "assets/showcase/fox_turn.png", "frames": 24, "turnSeconds": 4,
//               "background": [0.97, 0.91, 0.82, 1], "lines": {"en": "...", "ru": "..."}}]}
//
// A card's turntable is a picture strip of `frames` equal squares side by side, the toy turned a step
// further in each; the card plays it round once every `turnSeconds`.
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

class Log;

// A text in several languages, by language code ("en", "ru"); English stands in for a missing one.
struct LocalText {
    std::map<std::string, std::string> byLanguage;
    const std::string& In(const std::string& language) const;
};

struct VideoPlacement {
    std::string name;
    float length = 10.0f;  // seconds a video of this placement plays when nobody closes it
};

struct VideoCard {
    std::string turntable;     // content path of the picture strip
    int frames = 1;            // squares in the strip
    float turnSeconds = 4.0f;  // one full turn
    Color background{0.96f, 0.91f, 0.84f, 1.0f};
    LocalText line;  // shown under the toy
};

struct VideoCatalogue {
    float readyDelay = 0.5f;  // seconds from initialising to the placements being ready
    float skipDelay = 5.0f;   // seconds before the close control appears
    std::string defaultPlacement = "video";
    std::vector<VideoPlacement> placements;
    std::vector<VideoCard> cards;
    LocalText closeText, testText;
    // Why no card can be shown (a missing file, every card refused), empty when one can.
    std::string problem;

    const VideoPlacement* Placement(const std::string& name) const;
};

// The largest catalogue file read, and the ranges its numbers must lie in: delays 0 to kMaxVideoSeconds,
// lengths and turns above 0 up to it, 1 to kMaxVideoCardFrames squares a strip, colour channels 0 to 1.
inline constexpr std::size_t kMaxVideoCatalogueBytes = std::size_t{1} << 20;
inline constexpr double kMaxVideoSeconds = 600.0;
inline constexpr double kMaxVideoCardFrames = 1024.0;

// Reads the catalogue: a regular file (a FIFO is refused, not waited on) of at most kMaxVideoCatalogueBytes,
// nested at most kJsonDepthLimit levels. Bad data never stops the game: a file that cannot be read, does
// not parse or has a number out of its range leaves the built-in placements and no card, with a warning
// (`problem` says why); a card whose picture strip is missing from the content folder or whose fields are
// wrong is left out with an error line that names the file, the card and the asset. Every problem goes to
// `log`.
VideoCatalogue LoadVideoCatalogue(const std::filesystem::path& file, const std::filesystem::path& contentRoot,
                                  Log& log);
// The same from the file's text; `file` names it in messages.
VideoCatalogue ParseVideoCatalogue(std::string_view text, const std::filesystem::path& file,
                                   const std::filesystem::path& contentRoot, Log& log);

// The placements a game shows when no file says otherwise: "video" (8 s), "getBox" (15 s) and
// "rewardedVideo" (12 s), and no card.
VideoCatalogue DefaultVideoCatalogue();

}  // namespace engine
