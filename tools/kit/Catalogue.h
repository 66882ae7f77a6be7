#pragma once
// The hand-written content data the generators read: palettes (content/assets/palettes.json) and the soft
// toys (content/assets/toys.json). Parsing checks the data and throws CatalogueError naming the file and
// the entry that is wrong.
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/kit/Ellipsoid.h"
#include "tools/kit/Image.h"

namespace swirlkit::kit {

class CatalogueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Palette {
    std::string name;
    std::vector<Rgba> colors;
};

// A colour of a palette: palettes[palette].colors[index].
struct ColorRef {
    int palette = 0;
    int index = 0;
};

// Texels [x, x + w) x [y, y + h) of a toy's texture.
struct TexelRect {
    int x = 0, y = 0, w = 1, h = 1;
};

// One smooth primitive of a toy and the texels it wears. Its columns run round its pole axis
// (longitude), its rows from its lower pole to its upper one over the latitudes left uncovered by the
// toy's other parts (or over `latitudes` when given). A fixed part (the eyes, a nose) is shown but never
// painted: the painter's ray passes through it, and its texels wear their finished colour from the start.
struct PartDef {
    std::string name;
    Ellipsoid shape;
    TexelRect rect;
    std::string region;
    std::optional<std::pair<float, float>> latitudes;
    bool mirror = false;  // the mirrored twin of the part before it
    bool fixed = false;
};

// Texels of a part (columns and rows relative to its rectangle, inclusive) that belong to another region.
struct MarkDef {
    std::string part;
    int col0 = 0, col1 = 0, row0 = 0, row1 = 0;
    std::string region;
};

struct ToyDef {
    int index = 0;
    std::string name;   // lower case, names the files: "bear"
    std::string title;  // "Bear"
    std::string titleRu;
    int price = 0;
    int boxCost = 0;             // coins for its box in the shop; 0: not sold (owned from the first start)
    std::vector<PartDef> parts;  // mirrored twins expanded
    std::vector<MarkDef> marks;
    std::map<std::string, ColorRef> colors;  // region -> finished colour
    std::set<std::string> printed;           // regions already coloured on the unpainted toy
    int textureHeight = 0;                   // rows of its texture: as many as its parts wear
};

struct Catalogue {
    std::vector<Palette> palettes;
    std::vector<ToyDef> toys;  // by toy index
    int textureWidth = 16;     // columns of every toy's texture
    // The tone of every texel a part wears before it is painted. No finished look uses it, so an unpainted
    // texel never matches its order.
    Rgba unpainted;
    // The texels no part wears: never seen, never painted, the same in both textures.
    ColorRef background;

    Rgba Color(ColorRef c) const;
};

std::vector<Palette> ParsePalettes(const nlohmann::json& j, const std::string& file);
// Reads both files; the toys must be numbered 0 .. n-1 without gaps.
Catalogue LoadCatalogue(const std::filesystem::path& palettesFile, const std::filesystem::path& toysFile);
Catalogue ParseCatalogue(const nlohmann::json& palettes, const nlohmann::json& toys,
                         const std::string& where);

// "#rrggbb" of a colour.
std::string Hex(Rgba c);

}  // namespace swirlkit::kit
