#include "tools/kit/ContentKit.h"

#include <fstream>
#include <set>

#include "tools/kit/AudioKit.h"
#include "tools/kit/BallDropKit.h"
#include "tools/kit/Catalogue.h"
#include "tools/kit/HudIcons.h"
#include "tools/kit/Output.h"
#include "tools/kit/Pictures.h"
#include "tools/kit/Preview.h"
#include "tools/kit/RingKit.h"
#include "tools/kit/SceneJson.h"
#include "tools/kit/ToyKit.h"

namespace swirlkit::kit {

namespace {

nlohmann::json PaletteEntries(const Catalogue& c) {
    // Created as an explicit array, so that no entries give [] and not null.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& p : c.palettes) {
        nlohmann::json colors = nlohmann::json::array(), hex = nlohmann::json::array();
        // The comma keeps both pushes inside the loop, so colors and hex stay parallel: the same
        // index is the same colour in each. Palettes and colours keep their order, as ColorRef
        // addresses them by position.
        for (const auto& k : p.colors) colors.push_back(ColorJson(k.r, k.g, k.b)), hex.push_back(Hex(k));
        list.push_back({{"name", p.name}, {"colors", colors}, {"hex", hex}});
    }
    return list;
}

nlohmann::json OrderEntries(const Catalogue& c) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& t : c.toys) {
        const ToyPaths p = PathsOf(t);
        list.push_back({{"toyIndex", t.index},
                        {"name", t.title},
                        {"nameRu", t.titleRu},
                        {"price", t.price},
                        {"boxCost", t.boxCost},
                        {"model", TemplateRef(p.model)},
                        {"sprite", AssetRef(p.sprite)},
                        {"silhouette", AssetRef(p.silhouette)},
                        {"fullTexture", AssetRef(p.fullTexture)},
                        {"emptyTexture", AssetRef(p.emptyTexture)},
                        {"skin", TemplateRef(p.skin)},
                        {"skinIcon", AssetRef(p.skinIcon)}});
    }
    return list;
}

nlohmann::json Refs(const std::vector<std::string>& paths, bool templates) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& p : paths) list.push_back(templates ? TemplateRef(p) : AssetRef(p));
    return list;
}

}  // namespace

namespace {

// The files the last run wrote, from its manifest; none when there is no readable one.
std::vector<std::string> PreviousFiles(const std::filesystem::path& manifest) {
    std::ifstream in(manifest);
    if (!in) return {};
    const auto j = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> files;
    if (j.is_object() && j.contains("files") && j.at("files").is_array())
        for (const auto& f : j.at("files"))
            if (f.is_string()) files.push_back(f.get<std::string>());
    return files;
}

// Files of the last run that this one no longer makes (a sound that changed format, a piece mesh now
// shared) would otherwise stay in the content tree and ship with it.
void RemoveStale(const std::vector<std::string>& previous, const Output& out, std::ostream& log) {
    const std::set<std::string> written(out.Written().begin(), out.Written().end());
    std::size_t removed = 0;
    for (const auto& f : previous) {
        const std::filesystem::path relative = std::filesystem::path(f).lexically_normal();
        if (written.count(f) || relative.is_absolute() || relative.empty() || *relative.begin() == "..")
            continue;
        std::error_code ec;
        removed += std::filesystem::remove(out.Root() / relative, ec) ? 1 : 0;
    }
    if (removed > 0) log << "removed " << removed << " files of the last run that this one no longer makes\n";
}

}  // namespace

std::size_t GenerateContent(const KitOptions& options, std::ostream& log) {
    const Catalogue catalogue = LoadCatalogue(options.data / "palettes.json", options.data / "toys.json");
    const auto previous = PreviousFiles(options.out / "assets/manifest.json");
    Output out(options.out);
    const auto toys = WriteToys(catalogue, out);
    log << "toys: " << toys.size() << " checked: every texel of every order can be painted\n";
    if (options.preview) WriteLineup(toys, *options.preview);
    const auto portraits = WritePictures(out);
    nlohmann::json icons = nlohmann::json::object();
    for (const auto& [name, path] : WriteHudIcons(out)) icons[name] = AssetRef(path);
    const auto forms = LoadRingForms(options.data / "rings.json");
    const auto ringTemplates = WriteRings(forms, out);
    const auto splashes = WriteBallDrop(out);
    nlohmann::json sounds = nlohmann::json::object();
    for (const auto& [name, path] : WriteSounds(out)) sounds[name] = AssetRef(path);
    nlohmann::json voices = nlohmann::json::array();
    for (const auto& [ru, en] :
         WriteVoices(LoadVoiceLines(options.data / "voices.json"), options.espeak, out, log))
        voices.push_back({AssetRef(ru), AssetRef(en)});
    nlohmann::json forms_ = nlohmann::json::array();
    for (std::size_t f = 0; f < forms.size(); ++f)
        forms_.push_back({{"name", forms[f].name}, {"toruses", Refs(ringTemplates[f], true)}});
    out.Json("assets/catalogue.json", {{"palettes", PaletteEntries(catalogue)},
                                       {"orders", OrderEntries(catalogue)},
                                       {"clientPhotos", Refs(portraits, false)},
                                       {"torusForms", forms_},
                                       {"splash", Refs(splashes, false)},
                                       {"sounds", sounds},
                                       {"tutorialVoices", voices},
                                       {"icons", icons}});
    out.Json("assets/manifest.json", {{"files", out.Written()}});
    RemoveStale(previous, out, log);
    return out.Written().size();
}

}  // namespace swirlkit::kit
