#include "tools/kit/RingKit.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "tools/kit/Glb.h"
#include "tools/kit/SceneJson.h"
#include "tools/kit/Sweep.h"

namespace swirlkit::kit {

namespace {

std::vector<SectorKind> ParseSectors(const std::string& s) {
    std::vector<SectorKind> out;
    for (char c : s) {
        if (c == 'P') out.push_back(SectorKind::Plain);
        else if (c == 'B') out.push_back(SectorKind::Black);
        else if (c == 'G') out.push_back(SectorKind::Gap);
        else throw std::runtime_error(std::string("sector letter '") + c + "' is not P, B or G");
    }
    return out;
}

void CheckTemplate(const std::vector<SectorKind>& t) {
    int gaps = 0, black = 0;
    for (auto k : t) gaps += k == SectorKind::Gap, black += k == SectorKind::Black;
    const int pieces = static_cast<int>(t.size()) - gaps;
    if (gaps < 1 || black < 1 || pieces < 8 || pieces > 12)
        throw std::runtime_error("a template needs at least one gap, one black sector and 8 to 12 pieces");
}

std::string Lower(std::string s) {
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
            f.inner = fj.at("inner").get<float>(), f.outer = fj.at("outer").get<float>(), f.thickness = fj.at("thickness").get<float>();
            for (const auto& t : fj.at("templates")) f.templates.push_back(ParseSectors(t.get<std::string>()));
            for (const auto& t : f.templates) CheckTemplate(t);
            if (f.templates.size() < 3) throw std::runtime_error("a form needs at least 3 templates");
        } catch (const std::exception& e) {
            throw std::runtime_error(file.string() + ": form \"" + f.name + "\": " + e.what());
        }
        forms.push_back(std::move(f));
    }
    return forms;
}

Image RingTexture(const std::vector<SectorKind>& sectors) {
    const int w = static_cast<int>(sectors.size()) * kSectorTexels, h = kRingTexelsAcross;
    Image img(w, h, {255, 255, 255, 255});
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            const SectorKind k = sectors[static_cast<std::size_t>(x / kSectorTexels)];
            if (k == SectorKind::Black) {
                img.Set(x, y, {0, 0, 0, 255});
                continue;
            }
            // A soft groove along the middle and a darker rim read as a toy-like ring once tinted.
            const int col = x % kSectorTexels;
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

KitMesh SectorMesh(const FormGeometry& g, const std::vector<SectorKind>& sectors, std::size_t s) {
    const std::size_t n = sectors.size();
    const float step = 360.0f / static_cast<float>(n);
    const bool gapBefore = sectors[(s + n - 1) % n] == SectorKind::Gap, gapAfter = sectors[(s + 1) % n] == SectorKind::Gap;
    return Sweep(g.section, {step * static_cast<float>(s), step * static_cast<float>(s + 1), gapBefore, gapAfter}, g.inner, g.outer);
}

nlohmann::json Piece(const std::string& mesh, SectorKind kind, const KitMesh& m, glm::vec3 centre) {
    glm::vec3 lo, hi;
    m.Bounds(lo, hi);
    const std::string material = kind == SectorKind::Black ? "assets/materials/Black.json" : "assets/materials/RingPiece.json";
    nlohmann::json p = SceneObject("Piece",
                                   {ComponentOf("MeshFilter", {{"mesh", AssetRef(mesh)}}),
                                    ComponentOf("MeshRenderer", {{"materials", {AssetRef(material)}}}),
                                    ComponentOf("BoxCollider", {{"size", Vec(hi - lo)}, {"center", Vec((hi + lo) * 0.5f)}}),
                                    ComponentOf("RigidBody", {{"mass", kPieceMass}}), ComponentOf("TorusCell")},
                                   nlohmann::json::array(), Place{centre});
    // Flying pieces must not stop the ball's ray.
    p["layer"] = "Ignore Raycast";
    return p;
}

std::string WriteTemplate(const RingForm& f, const FormGeometry& g, std::size_t k, Output& out) {
    const auto& sectors = f.templates[k];
    const std::string stem = Lower(f.name) + "_" + std::to_string(k);
    KitMesh ring;
    nlohmann::json pieces = nlohmann::json::array();
    for (std::size_t s = 0; s < sectors.size(); ++s) {
        if (sectors[s] == SectorKind::Gap) continue;
        KitMesh m = SectorMesh(g, sectors, s);
        ring.Append(m);
        glm::vec3 lo, hi;
        m.Bounds(lo, hi);
        const glm::vec3 centre = (lo + hi) * 0.5f;
        m.Translate(-centre);
        const std::string piecePath = "assets/rings/" + stem + "_piece_" + std::to_string(s) + ".glb";
        out.Bytes(piecePath, EncodeGlb(m, stem + "_piece_" + std::to_string(s)));
        pieces.push_back(Piece(piecePath, sectors[s], m, centre));
    }
    out.Bytes("assets/rings/" + stem + ".glb", EncodeGlb(ring, stem));
    out.Png("assets/rings/" + stem + ".png", RingTexture(sectors), Filter::Nearest, Wrap::Repeat);
    const std::string material = "assets/materials/ring_" + stem + ".json";
    out.Json(material, {{"shader", "lit"}, {"color", {1, 1, 1, 1}}, {"mainTexture", "assets/rings/" + stem + ".png"}});
    nlohmann::json group = SceneObject("Pieces", nlohmann::json::array(), pieces);
    group["active"] = false;
    const std::string name = f.name + "_" + std::to_string(k);
    nlohmann::json root = SceneObject(name, {ComponentOf("MeshFilter", {{"mesh", AssetRef("assets/rings/" + stem + ".glb")}}),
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
    for (const auto& f : forms) {
        const FormGeometry g{f.round ? RoundSection(f.inner, f.outer, f.thickness) : FlatSection(f.inner, f.outer, f.thickness),
                             f.inner, f.outer};
        paths.emplace_back();
        for (std::size_t k = 0; k < f.templates.size(); ++k) paths.back().push_back(WriteTemplate(f, g, k, out));
    }
    return paths;
}

}  // namespace swirlkit::kit
