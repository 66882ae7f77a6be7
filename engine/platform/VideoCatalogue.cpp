#include "engine/platform/VideoCatalogue.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/FileRead.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// LocalText::In returns a reference, so its empty result needs an object that outlives the call.
const std::string kEmpty;

// The number at `key`, `fallback` when there is none. Read as a double and checked against [lo, hi] before
// it is narrowed, so that 1e30 (a video that never ends) or 1e300 (no float at all) is refused, not kept.
double Number(const nlohmann::json& j, const char* key, double fallback, double lo, double hi, bool aboveLo) {
    if (!j.contains(key)) return fallback;
    const auto& v = j.at(key);
    const bool fits =
        v.is_number() && (aboveLo ? v.get<double>() > lo : v.get<double>() >= lo) && v.get<double>() <= hi;
    if (!fits)
        throw std::runtime_error(fmt::format("\"{}\" must be a number {} {:g} {} {:g}, not {}", key,
                                             aboveLo ? "above" : "from", lo, aboveLo ? "and at most" : "to",
                                             hi, JsonPreview(v)));
    return v.get<double>();
}

float Seconds(const nlohmann::json& j, const char* key, float fallback, bool aboveZero) {
    return static_cast<float>(Number(j, key, fallback, 0.0, kMaxVideoSeconds, aboveZero));
}

LocalText ParseText(const nlohmann::json& j) {
    LocalText t;
    for (const auto& [language, text] : j.items()) t.byLanguage[language] = text.get<std::string>();
    return t;
}

VideoCard ParseCard(const nlohmann::json& j) {
    VideoCard c;
    c.turntable = j.at("turntable").get<std::string>();
    const double frames = Number(j, "frames", 1, 1, kMaxVideoCardFrames, false);
    if (frames != static_cast<double>(static_cast<int>(frames)))
        throw std::runtime_error("\"frames\" must be a whole number");
    c.frames = static_cast<int>(frames);
    c.turnSeconds = Seconds(j, "turnSeconds", c.turnSeconds, true);
    if (j.contains("background")) {
        const auto& b = j.at("background");
        if (!b.is_array() || b.size() < 3 || b.size() > 4)
            throw std::runtime_error("\"background\" must be [r, g, b] or [r, g, b, a]");
        const nlohmann::json channels = {{"r", b.at(0)},
                                         {"g", b.at(1)},
                                         {"b", b.at(2)},
                                         {"a", b.size() > 3 ? b.at(3) : nlohmann::json(1.0)}};
        const auto channel = [&](const char* name) {
            return static_cast<float>(Number(channels, name, 1.0, 0.0, 1.0, false));
        };
        c.background = {channel("r"), channel("g"), channel("b"), channel("a")};
    }
    c.line = ParseText(j.value("lines", nlohmann::json::object()));
    return c;
}

// Compares normalised path text without touching the disk. With root "content", "../x.png"
// normalises to "x.png", whose relative form "../x.png" starts with ".." and is refused. An
// absolute path replaces the root in the join, so one that leads elsewhere is refused too.
bool InsideFolder(const std::filesystem::path& root, const std::string& path) {
    const auto full = (root / path).lexically_normal();
    const auto rel = full.lexically_relative(root.lexically_normal());
    return !rel.empty() && *rel.begin() != "..";
}

// The cards that can be drawn; every other one is reported and left out.
void ReadCards(VideoCatalogue& c, const nlohmann::json& cards, const std::filesystem::path& file,
               const std::filesystem::path& root, Log& log) {
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const std::string where = file.string() + ": card " + std::to_string(i);
        try {
            VideoCard card = ParseCard(cards.at(i));
            std::error_code ec;
            // The error_code overload makes a failed lookup return false instead of throwing, so
            // it is reported as a missing asset.
            if (!InsideFolder(root, card.turntable) ||
                !std::filesystem::is_regular_file(root / card.turntable, ec)) {
                const std::string why =
                    where + ": asset '" + card.turntable + "' is missing from the content";
                log.Error(why + "; the card is left out");
                c.problem = why;
                continue;
            }
            c.cards.push_back(std::move(card));
        } catch (const std::exception& e) {
            log.Error(where + ": " + e.what() + "; the card is left out");
            c.problem = where + ": " + e.what();
        }
    }
    // One accepted card is enough to clear the problem; the reasons for skipped cards then remain
    // only in the log. With none accepted, the reason of the last refused card stays.
    if (!c.cards.empty())
        c.problem.clear();
    else if (c.problem.empty())
        c.problem = file.string() + " lists no card";
}

// The catalogue of a file that is refused whole.
VideoCatalogue Refused(const std::string& problem, Log& log) {
    VideoCatalogue c = DefaultVideoCatalogue();
    c.problem = problem;
    log.Warning(problem + "; videos use the built-in placements and cannot be shown");
    return c;
}

}  // namespace

const std::string& LocalText::In(const std::string& language) const {
    if (auto it = byLanguage.find(language); it != byLanguage.end()) return it->second;
    if (auto it = byLanguage.find("en"); it != byLanguage.end()) return it->second;
    return kEmpty;
}

// The first entry wins when a name is listed twice. The pointer refers into placements, so
// changing that vector can invalidate it.
const VideoPlacement* VideoCatalogue::Placement(const std::string& name) const {
    for (const auto& p : placements)
        if (p.name == name) return &p;
    return nullptr;
}

VideoCatalogue DefaultVideoCatalogue() {
    VideoCatalogue c;
    c.placements = {{"video", 8.0f}, {"getBox", 15.0f}, {"rewardedVideo", 12.0f}};
    c.closeText.byLanguage = {{"en", "Close"}, {"ru", "Закрыть"}};
    c.testText.byLanguage = {{"en", "Test video"}, {"ru", "Тестовое видео"}};
    c.problem = "no video cards were loaded";
    return c;
}

VideoCatalogue ParseVideoCatalogue(std::string_view text, const std::filesystem::path& file,
                                   const std::filesystem::path& contentRoot, Log& log) {
    VideoCatalogue c = DefaultVideoCatalogue();
    nlohmann::json j;
    try {
        j = ParseJsonText(text, file.string());
        if (!j.is_object()) throw std::runtime_error("the catalogue must be a JSON object");
        c.readyDelay = Seconds(j, "readyDelay", c.readyDelay, false);
        c.skipDelay = Seconds(j, "skipDelay", c.skipDelay, false);
        c.defaultPlacement = j.value("defaultPlacement", c.defaultPlacement);
        if (j.contains("placements")) {
            c.placements.clear();
            for (const auto& p : j.at("placements")) {
                const std::string name = p.at("name").get<std::string>();
                try {
                    c.placements.push_back({name, Seconds(p, "length", 10.0f, true)});
                } catch (const std::exception& e) {
                    throw std::runtime_error("placement '" + ShownName(name) + "': " + e.what());
                }
            }
        }
        if (j.contains("texts")) {
            const auto& t = j.at("texts");
            if (t.contains("close")) c.closeText = ParseText(t.at("close"));
            if (t.contains("test")) c.testText = ParseText(t.at("test"));
        }
    } catch (const JsonTextError& e) {
        return Refused(e.what(), log);
    } catch (const std::exception& e) {
        return Refused(file.string() + ": " + e.what(), log);
    }
    if (!c.Placement(c.defaultPlacement))
        log.Warning(file.string() + ": the default placement '" + ShownName(c.defaultPlacement) +
                    "' is not listed");
    ReadCards(c, j.value("cards", nlohmann::json::array()), file, contentRoot, log);
    return c;
}

VideoCatalogue LoadVideoCatalogue(const std::filesystem::path& file, const std::filesystem::path& contentRoot,
                                  Log& log) {
    std::string text;
    try {
        text = ReadFileLimited(file, file.string(), kMaxVideoCatalogueBytes);
    } catch (const FileReadError& e) {
        return Refused(e.what(), log);
    }
    return ParseVideoCatalogue(text, file, contentRoot, log);
}

}  // namespace engine
