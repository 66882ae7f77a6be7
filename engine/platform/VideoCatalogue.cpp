/*
 * Builds the video catalogue from a JSON file on top of built-in defaults. LoadVideoCatalogue
 * reads the settings, placements and texts in one try block, where any error brings back the
 * defaults and ends the load. Only after that does ReadCards go through the cards, and there an
 * error costs just the one card. The problem field carries the outcome: it starts with the
 * default's message and is cleared once a card is accepted.
 */
#include "engine/platform/VideoCatalogue.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {

// LocalText::In returns a reference, so its empty result needs an object that outlives the call.
const std::string kEmpty;

LocalText ParseText(const nlohmann::json& j) {
    LocalText t;
    for (const auto& [language, text] : j.items()) t.byLanguage[language] = text.get<std::string>();
    return t;
}

// Throws on a missing turntable, a wrong type or a value out of range; ReadCards catches it and
// skips the card. The other fields are optional.
VideoCard ParseCard(const nlohmann::json& j) {
    VideoCard c;
    c.turntable = j.at("turntable").get<std::string>();
    c.frames = j.value("frames", 1);
    c.turnSeconds = j.value("turnSeconds", 4.0f);
    if (c.frames < 1) throw std::runtime_error("\"frames\" must be 1 or more");
    if (!(c.turnSeconds > 0.0f)) throw std::runtime_error("\"turnSeconds\" must be above 0");
    if (j.contains("background")) {
        const auto& b = j.at("background");
        // Three numbers are required, as at() throws past the end; a fourth is the alpha, 1 when
        // absent.
        c.background = {b.at(0).get<float>(), b.at(1).get<float>(), b.at(2).get<float>(),
                        b.size() > 3 ? b.at(3).get<float>() : 1.0f};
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

VideoCatalogue LoadVideoCatalogue(const std::filesystem::path& file, const std::filesystem::path& contentRoot,
                                  Log& log) {
    // Starting from the defaults lets every field the file omits keep its built-in value.
    VideoCatalogue c = DefaultVideoCatalogue();
    nlohmann::json j;
    try {
        std::ifstream in(file);
        if (!in) throw std::runtime_error("cannot be opened");
        j = nlohmann::json::parse(in);
        c.readyDelay = j.value("readyDelay", c.readyDelay);
        c.skipDelay = j.value("skipDelay", c.skipDelay);
        c.defaultPlacement = j.value("defaultPlacement", c.defaultPlacement);
        if (j.contains("placements")) {
            // A list in the file replaces the built-in placements instead of adding to them.
            c.placements.clear();
            for (const auto& p : j.at("placements")) {
                c.placements.push_back({p.at("name").get<std::string>(), p.value("length", 10.0f)});
                if (!(c.placements.back().length > 0.0f))
                    throw std::runtime_error("placement '" + c.placements.back().name +
                                             "' needs a length above 0");
            }
        }
        if (j.contains("texts")) {
            const auto& t = j.at("texts");
            if (t.contains("close")) c.closeText = ParseText(t.at("close"));
            if (t.contains("test")) c.testText = ParseText(t.at("test"));
        }
    } catch (const std::exception& e) {
        // Drops whatever was read before the error, so a half-applied file is never returned.
        c = DefaultVideoCatalogue();
        c.problem = file.string() + ": " + e.what();
        log.Warning(c.problem + "; videos use the built-in placements and cannot be shown");
        return c;
    }
    if (!c.Placement(c.defaultPlacement))
        log.Warning(file.string() + ": the default placement '" + c.defaultPlacement + "' is not listed");
    // This runs outside the try block, but j is known to be an object here: value() above would
    // have thrown for anything else.
    ReadCards(c, j.value("cards", nlohmann::json::array()), file, contentRoot, log);
    return c;
}

}  // namespace engine
