#pragma once
// Flat pictures: the customers' portraits, the application icon and the notification icons.
//   assets/portraits/client_k.png        customer portraits (128 x 128), k = 0..7
//   assets/icons/swirlkit.png            the application icon (256 x 256)
//   assets/icons/icon_0.png              the notification's large icon (256 x 256)
//   assets/icons/icon_1.png              the notification's small icon: a white silhouette (96 x 96)
#include <string>
#include <vector>

#include "tools/kit/Image.h"
#include "tools/kit/Output.h"

namespace swirlkit::kit {

std::vector<Image> Portraits();
Image AppIcon(int size);
Image SmallIcon(int size);

// Writes the pictures above; returns the portrait paths.
std::vector<std::string> WritePictures(Output& out);

}  // namespace swirlkit::kit
