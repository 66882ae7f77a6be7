#pragma once
// The workshop controls' small pictures, white-edged so they read on any backdrop (64 x 64, linear,
// clamped, one unit per picture: 64 pixels per unit):
//   assets/icons/coin.png            a gold coin: beside coin counts and prices
//   assets/icons/speaker_quiet.png   a speaker with one wave: the quiet end of the volume lever
//   assets/icons/speaker_loud.png    a speaker with three waves: its loud end
//   assets/icons/zoom.png            a magnifying glass with a plus: the zoom slider
//   assets/icons/height.png          an up-and-down arrow: the height slider
#include <map>
#include <string>

#include "tools/kit/Image.h"
#include "tools/kit/Output.h"

namespace swirlkit::kit {

Image CoinIcon();
Image SpeakerIcon(int waves);
Image ZoomIcon();
Image HeightIcon();

// Writes the pictures above; returns their paths by name ("coin", "speakerQuiet", ...).
std::map<std::string, std::string> WriteHudIcons(Output& out);

}  // namespace swirlkit::kit
