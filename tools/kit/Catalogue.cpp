#include "tools/kit/Catalogue.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace swirlkit::kit {

namespace {

glm::vec3 Vec3Of(const nlohmann::json& j) {
    return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()};
}

// The length is tested before the first character and the scan, so a short string is refused
// without being read further. "#ff8000" gives 255, 128, 0; alpha is always 255.
Rgba ParseHex(const std::string& s) {
    unsigned r = 0, g = 0, b = 0;
    if (s.size() != 7 || s[0] != '#' || std::sscanf(s.c_str() + 1, "%2x%2x%2x", &r, &g, &b) != 3)
        throw std::runtime_error("colour \"" + s + "\" is not of the form #rrggbb");
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 255};
}

PartDef ParsePart(const nlohmann::json& j) {
    PartDef p;
    p.name = j.at("name").get<std::string>();
    p.shape.center = Vec3Of(j.at("center"));
    p.shape.radii = Vec3Of(j.at("radii"));
    if (j.contains("axis")) p.shape.axis = Vec3Of(j.at("axis"));
    p.shape.spin = j.value("spin", 0.0f);
    p.shape.taper = j.value("taper", 0.0f);
    p.shape.Orient();
    const auto& r = j.at("rect");
    p.rect = {r.at(0).get<int>(), r.at(1).get<int>(), r.at(2).get<int>(), r.at(3).get<int>()};
    p.region = j.at("region").get<std::string>();
    p.fixed = j.value("fixed", false);
    if (j.contains("latitudes"))
        p.latitudes = std::pair{j.at("latitudes").at(0).get<float>(), j.at("latitudes").at(1).get<float>()};
    return p;
}

// The mirrored twin sits in the plane x = 0's reflection and wears the rectangle to the right.
PartDef Twin(const PartDef& p) {
    PartDef t = p;
    t.shape = p.shape.Mirrored();
    // The twin's texels start where the original's end: a part at x = 0 with w = 8 has its twin at
    // x = 8. A mirrored part therefore takes up twice its width in the texture. Name and region
    // stay those of the original.
    t.rect.x += p.rect.w;
    t.mirror = true;
    return t;
}

ColorRef ParseColorRef(const nlohmann::json& j) {
    return {j.at(0).get<int>(), j.at(1).get<int>()};
}

ToyDef ParseToy(const nlohmann::json& j) {
    ToyDef t;
    t.index = j.at("index").get<int>();
    t.name = j.at("name").get<std::string>();
    t.title = j.at("title").get<std::string>();
    t.price = j.at("price").get<int>();
    t.titleRu = j.value("titleRu", t.title);
    t.boxCost = j.value("boxCost", 0);
    if (t.boxCost < 0) throw std::runtime_error("\"boxCost\" must not be negative");
    for (const auto& pj : j.at("parts")) {
        t.parts.push_back(ParsePart(pj));
        if (pj.value("mirror", false)) t.parts.push_back(Twin(t.parts.back()));
    }
    for (const auto& m : j.value("marks", nlohmann::json::array()))
        t.marks.push_back({m.at("part").get<std::string>(), m.at("cols").at(0).get<int>(),
                           m.at("cols").at(1).get<int>(), m.at("rows").at(0).get<int>(),
                           m.at("rows").at(1).get<int>(), m.at("region").get<std::string>()});
    for (const auto& [region, c] : j.at("colors").items()) t.colors[region] = ParseColorRef(c);
    for (const auto& r : j.value("printed", nlohmann::json::array())) t.printed.insert(r.get<std::string>());
    for (const auto& p : t.parts) t.textureHeight = std::max(t.textureHeight, p.rect.y + p.rect.h);
    return t;
}

void CheckColor(const Catalogue& c, ColorRef r, const std::string& what) {
    if (r.palette < 0 || r.palette >= static_cast<int>(c.palettes.size()) || r.index < 0 ||
        r.index >= static_cast<int>(c.palettes[static_cast<std::size_t>(r.palette)].colors.size()))
        throw std::runtime_error(what + " names colour [" + std::to_string(r.palette) + ", " +
                                 std::to_string(r.index) + "], which no palette has");
}

void CheckToy(const Catalogue& c, const ToyDef& t) {
    for (const auto& p : t.parts) {
        if (!t.colors.count(p.region))
            throw std::runtime_error("part \"" + p.name + "\" has region \"" + p.region +
                                     "\" without a colour");
        const auto& r = p.rect;
        if (r.x < 0 || r.y < 0 || r.w < 1 || r.h < 1 || r.x + r.w > c.textureWidth)
            throw std::runtime_error("part \"" + p.name + "\" has texels outside the texture's " +
                                     std::to_string(c.textureWidth) + " columns");
    }
    if (std::all_of(t.parts.begin(), t.parts.end(), [](const PartDef& p) { return p.fixed; }))
        throw std::runtime_error("every part is fixed, so there is nothing to paint");
    for (const auto& m : t.marks)
        if (!t.colors.count(m.region))
            throw std::runtime_error("mark on \"" + m.part + "\" has region \"" + m.region +
                                     "\" without a colour");
    for (const auto& [region, ref] : t.colors) CheckColor(c, ref, "region \"" + region + "\"");
}

// An unreadable file and malformed JSON get separate messages; without the first test, a missing
// file would be reported as a parse error.
nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw CatalogueError(file.string() + ": cannot be opened");
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw CatalogueError(file.string() + ": not valid JSON: " + e.what());
    }
}

}  // namespace

// References that passed CheckColor resolve here. Any other makes at() throw, including a negative
// one, which the cast turns into a huge index.
Rgba Catalogue::Color(ColorRef c) const {
    return palettes.at(static_cast<std::size_t>(c.palette)).colors.at(static_cast<std::size_t>(c.index));
}

std::string Hex(Rgba c) {
    // Room for '#', six digits and the terminating zero. Alpha is left out.
    char s[8];
    std::snprintf(s, sizeof s, "#%02x%02x%02x", c.r, c.g, c.b);
    return s;
}

std::vector<Palette> ParsePalettes(const nlohmann::json& j, const std::string& file) {
    std::vector<Palette> out;
    for (const auto& pj : j.at("palettes")) {
        // The name is read outside the try block because the message in the handler needs it.
        Palette p{pj.at("name").get<std::string>(), {}};
        try {
            for (const auto& c : pj.at("colors")) p.colors.push_back(ParseHex(c.get<std::string>()));
        } catch (const std::exception& e) {
            throw CatalogueError(file + ": palette \"" + p.name + "\": " + e.what());
        }
        out.push_back(std::move(p));
    }
    return out;
}

Catalogue ParseCatalogue(const nlohmann::json& palettes, const nlohmann::json& toys,
                         const std::string& where) {
    Catalogue c;
    c.palettes = ParsePalettes(palettes, where);
    c.textureWidth = toys.value("textureWidth", 16);
    for (const auto& tj : toys.at("toys")) {
        const std::string name = tj.value("name", "?");
        try {
            c.toys.push_back(ParseToy(tj));
            CheckToy(c, c.toys.back());
        } catch (const std::exception& e) {
            throw CatalogueError(where + ": toy \"" + name + "\": " + e.what());
        }
    }
    try {
        c.unpainted = ParseHex(toys.at("unpainted").get<std::string>());
    } catch (const std::exception& e) {
        throw CatalogueError(where + ": \"unpainted\": " + e.what());
    }
    c.background = ParseColorRef(toys.at("background"));
    CheckColor(c, c.background, where + ": \"background\"");
    // Finished looks take palette colours only, so a tone no palette has is one no order asks for.
    for (const auto& p : c.palettes)
        for (const auto& k : p.colors)
            if (k == c.unpainted)
                throw CatalogueError(where + ": \"unpainted\" " + Hex(c.unpainted) +
                                     " is a colour of palette \"" + p.name +
                                     "\", so an order could ask for it and unpainted texels would match; "
                                     "choose a tone no palette has");
    std::sort(c.toys.begin(), c.toys.end(),
              [](const ToyDef& a, const ToyDef& b) { return a.index < b.index; });
    for (std::size_t i = 0; i < c.toys.size(); ++i)
        if (c.toys[i].index != static_cast<int>(i))
            throw CatalogueError(where + ": toy indices must run 0.." + std::to_string(c.toys.size() - 1) +
                                 " without gaps");
    return c;
}

Catalogue LoadCatalogue(const std::filesystem::path& palettesFile, const std::filesystem::path& toysFile) {
    return ParseCatalogue(ReadJson(palettesFile), ReadJson(toysFile), toysFile.string());
}

}  // namespace swirlkit::kit
