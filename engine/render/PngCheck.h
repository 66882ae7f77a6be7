#pragma once
// A structural check of a PNG file's bytes, before the decoder is handed them. The decoder trusts a chunk's
// stated length (growing its buffer to it before the bytes are read) and lets the image data inflate to any
// size (a file of a few MiB can ask for GiBs), so both are bounded here first.
#include <string>
#include <string_view>

namespace engine {

// Throws AssetError starting with `what` when a chunk runs past the end of the bytes, or the image data
// inflates to more bytes than the header's size and format need. Anything else the decoder refuses itself.
// The bytes must start with the PNG signature.
void CheckPngStructure(std::string_view bytes, const std::string& what);

}  // namespace engine
