#include "tools/kit/RingKit.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <stdexcept>
#include <tuple>

#include <nlohmann/json.hpp>

#include "tools/kit/Glb.h"
#include "tools/kit/SceneJson.h"
#include "tools/kit/Sweep.h"

namespace swirlkit::kit {

namespace {

std::vector<SectorKind> ParseSectors(const std::string& s) {
    std::vector<SectorKind> out;
    for (char c : s) {
        if (c == 'P')
            out.push_back(SectorKind::Plain);
        else if (c == 'B')
            out.push_back(SectorKind::Black);
        else if (c == 'G')
            out.push_back(SectorKind::Gap);
        else
            throw std::runtime_error(std::string("sector letter '") + c + "' is not P, B or G");
    }
    return out;
}

void CheckTemplate(const std::vector<SectorKind>& t) {
    int gaps = 0, black = 0;
    for (auto k : t) gaps += k == SectorKind::Gap, black += k == SectorKind::Black;
    // Black sectors count as pieces. PPPPPPPBG has 9 sectors, 1 gap and thus 8 pieces, which is
    // accepted; with one P less it has 7 and is refused.
    const int pieces = static_cast<int>(t.size()) - gaps;
    if (gaps < 1 || black < 1 || pieces < 8 || pieces > 12)
        throw std::runtime_error("a template needs at least one gap, one black sector and 8 to 12 pieces");
}

std::string Lower(std::string s) {
    // tolower is undefined for negative values, which a plain char may hold, hence the cast to
    // unsigned char.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::vector<RingForm> LoadRingForms(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be opened");
    const auto j = nlohmann::json::parse(in);
    std::vector<RingForm> forms;
    for (const auto& fj : j.at("forms")) {
        RingForm f;
        f.name = fj.at("name").get<std::string>();
        try {
            f.round = fj.value("profile", "flat") == "round";
            f.inner = fj.at("inner").get<float>(), f.outer = fj.at("outer").get<float>(),
            f.thickness = fj.at("thickness").get<float>();
            for (const auto& t : fj.at("templates"))
                f.templates.push_back(ParseSectors(t.get<std::string>()));
            for (const auto& t : f.templates) CheckTemplate(t);
            if (f.templates.size() < 3) throw std::runtime_error("a form needs at least 3 templates");
        } catch (const std::exception& e) {
            throw std::runtime_error(file.string() + ": form \"" + f.name + "\": " + e.what());
        }
        forms.push_back(std::move(f));
    }
    return forms;
}

// The width grows with the number of sectors, each taking kSectorTexels columns. Gaps are shaded
// like plain sectors, so columns keep matching sector numbers.
Image RingTexture(const std::vector<SectorKind>& sectors) {
    const int w = static_cast<int>(sectors.size()) * kSectorTexels, h = kRingTexelsAcross;
    Image img(w, h, {255, 255, 255, 255});
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            const SectorKind k = sectors[static_cast<std::size_t>(x / kSectorTexels)];
            // Black sectors skip the shading and stay one even colour, without rim, seam or
            // groove.
            if (k == SectorKind::Black) {
                img.Set(x, y, {0, 0, 0, 255});
                continue;
            }
            // A soft groove along the middle and a darker rim read as a toy-like ring once tinted.
            const int col = x % kSectorTexels;
            // Where marks overlap, rim beats seam and seam beats groove: the corner texel of a
            // plain sector gets 214, not 228.
            const bool rim = y < 2 || y >= h - 2, seam = col == 0 || col == kSectorTexels - 1;
            const bool groove = std::abs(y - h / 2) <= 1;
            const std::uint8_t v = rim ? 214 : seam ? 228 : groove ? 238 : 255;
            img.Set(x, y, {v, v, v, 255});
        }
    return img;
}

namespace {

// kg. A broken ring's pieces are thrown with an impulse of up to 80 (the game's break force), so this mass
// sets their speed: up to 80 / 9.6, about 8 units a second, so that they show for about half a second
// before they leave the view.
constexpr double kPieceMass = 9.6;

struct FormGeometry {
    Section section;
    float inner, outer;
};

// The turn that takes sector 0 to sector s, about the tower's axis: Sweep's angles run from +x toward +z,
// the game's turns about y the other way.
glm::vec3 Turned(glm::vec3 p, float degrees) {
    const float a = glm::radians(degrees);
    return {p.x * std::cos(a) - p.z * std::sin(a), p.y, p.x * std::sin(a) + p.z * std::cos(a)};
}

nlohmann::json Piece(const std::string& mesh, SectorKind kind, const KitMesh& m, glm::vec3 centre,
                     float turn) {
    glm::vec3 lo, hi;
    m.Bounds(lo, hi);
    const std::string material =
        kind == SectorKind::Black ? "assets/materials/Black.json" : "assets/materials/RingPiece.json";
    nlohmann::json p =
        SceneObject("Piece",
                    {ComponentOf("MeshFilter", {{"mesh", AssetRef(mesh)}}),
                     ComponentOf("MeshRenderer", {{"materials", {AssetRef(material)}}}),
                     ComponentOf("BoxCollider", {{"size", Vec(hi - lo)}, {"center", Vec((hi + lo) * 0.5f)}}),
                     ComponentOf("RigidBody", {{"mass", kPieceMass}}), ComponentOf("TorusCell")},
                    nlohmann::json::array(), Place{Turned(centre, turn), glm::vec3(0.0f, -turn, 0.0f)});
    // Flying pieces must not stop the ball's ray.
    p["layer"] = "Ignore Raycast";
    return p;
}

// The piece meshes written so far. Every sector is sector 0's shape turned, so a piece mesh is sector 0
// with the caps its neighbours' gaps call for; pieces of the same section, sector count and caps share
// one file, written under the name of the first form that needs it.
class PieceMeshes {
public:
    struct Written {
        std::string path;
        KitMesh mesh;      // centred on its bounds
        glm::vec3 centre;  // sector 0's bounds centre
    };
    const Written& Get(const RingForm& f, const FormGeometry& g, const std::vector<SectorKind>& sectors,
                       std::size_t s, Output& out) {
        const std::size_t n = sectors.size();
        const bool capFrom = sectors[(s + n - 1) % n] == SectorKind::Gap,
                   capTo = sectors[(s + 1) % n] == SectorKind::Gap;
        const Key key{f.round, f.inner, f.outer, f.thickness, n, capFrom, capTo};
        if (auto it = written_.find(key); it != written_.end()) return it->second;
        KitMesh m =
            Sweep(g.section, {0.0f, 360.0f / static_cast<float>(n), capFrom, capTo}, g.inner, g.outer);
        glm::vec3 lo, hi;
        m.Bounds(lo, hi);
        const glm::vec3 centre = (lo + hi) * 0.5f;
        m.Translate(-centre);
        const std::string name =
            Lower(f.name) + "_piece_" + std::to_string(n) + (capFrom ? "_from" : "") + (capTo ? "_to" : "");
        const std::string path = "assets/rings/" + name + ".glb";
        out.Bytes(path, EncodeGlb(m, name));
        return written_.emplace(key, Written{path, AsStored(m), centre}).first->second;
    }

private:
    using Key = std::tuple<bool, float, float, float, std::size_t, bool, bool>;
    std::map<Key, Written> written_;
};

std::string WriteTemplate(const RingForm& f, const FormGeometry& g, std::size_t k, PieceMeshes& pieceMeshes,
                          Output& out) {
    const auto& sectors = f.templates[k];
    const std::string stem = Lower(f.name) + "_" + std::to_string(k);
    const float step = 360.0f / static_cast<float>(sectors.size());
    KitMesh ring;
    nlohmann::json pieces = nlohmann::json::array();
    for (std::size_t s = 0; s < sectors.size(); ++s) {
        if (sectors[s] == SectorKind::Gap) continue;
        const float from = step * static_cast<float>(s);
        const bool capFrom = sectors[(s + sectors.size() - 1) % sectors.size()] == SectorKind::Gap,
                   capTo = sectors[(s + 1) % sectors.size()] == SectorKind::Gap;
        ring.Append(Sweep(g.section, {from, from + step, capFrom, capTo}, g.inner, g.outer));
        const auto& piece = pieceMeshes.Get(f, g, sectors, s, out);
        pieces.push_back(Piece(piece.path, sectors[s], piece.mesh, piece.centre, from));
    }
    out.Bytes("assets/rings/" + stem + ".glb", EncodeGlb(ring, stem));
    out.Png("assets/rings/" + stem + ".png", RingTexture(sectors), Filter::Nearest, Wrap::Repeat);
    const std::string material = "assets/materials/ring_" + stem + ".json";
    out.Json(material,
             {{"shader", "lit"}, {"color", {1, 1, 1, 1}}, {"mainTexture", "assets/rings/" + stem + ".png"}});
    nlohmann::json group = SceneObject("Pieces", nlohmann::json::array(), pieces);
    group["active"] = false;
    const std::string name = f.name + "_" + std::to_string(k);
    nlohmann::json root =
        SceneObject(name,
                    {ComponentOf("MeshFilter", {{"mesh", AssetRef("assets/rings/" + stem + ".glb")}}),
                     ComponentOf("MeshRenderer", {{"materials", {AssetRef(material)}}}),
                     ComponentOf("MeshCollider"), ComponentOf("Torus")},
                    {group});
    root["layer"] = "Rings";
    const std::string path = "templates/rings/" + name + ".json";
    out.Json(path, root);
    return path;
}

}  // namespace

std::vector<std::vector<std::string>> WriteRings(const std::vector<RingForm>& forms, Output& out) {
    out.Json("assets/materials/Black.json", {{"shader", "lit"}, {"color", {0, 0, 0, 1}}});
    out.Json("assets/materials/RingPiece.json", {{"shader", "lit"}, {"color", {1, 1, 1, 1}}});
    std::vector<std::vector<std::string>> paths;
    PieceMeshes pieceMeshes;
    for (const auto& f : forms) {
        const FormGeometry g{f.round ? RoundSection(f.inner, f.outer, f.thickness)
                                     : FlatSection(f.inner, f.outer, f.thickness),
                             f.inner, f.outer};
        paths.emplace_back();
        for (std::size_t k = 0; k < f.templates.size(); ++k)
            paths.back().push_back(WriteTemplate(f, g, k, pieceMeshes, out));
    }
    return paths;
}

}  // namespace swirlkit::kit
