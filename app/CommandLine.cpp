#include "app/CommandLine.h"

#include <charconv>
#include <functional>
#include <map>

namespace app {

std::string Usage() {
    return "usage: swirlkit [--scene NAME] [--data-dir DIR] [--size WxH] [--system-language CODE]\n"
           "       swirlkit --headless --frames N [--scene NAME] [options]\n"
           "options:\n"
           "  --headless               run without a window or sound device\n"
           "  --scene NAME             start in this scene (default: build index 0)\n"
           "  --frames N               headless: number of frames to run (1/60 s each)\n"
           "  --seed N                 seed of the shared random generator (default: random)\n"
           "  --data-dir DIR           profile folder (default: $SWIRLKIT_DATA_DIR or "
           "$XDG_DATA_HOME/swirlkit)\n"
           "  --input FILE             scripted input (JSON events)\n"
           "  --report FILE            JSON report written when the run ends\n"
           "  --screenshot FILE        PNG of the last frame (renders offscreen when headless)\n"
           "  --size WxH               window or offscreen size (default 540x960, at most 4096 a side)\n"
           "  --system-language CODE   language the device reports (en, ru, de, ...)\n"
           "  --clock ISO-DATE-TIME    local clock at start, e.g. 2026-12-23T10:00:00\n"
           "  --network on|off         network reachability the device reports (default: the machine's;\n"
           "                           on when headless)\n"
           "  --ads ready|unready|off  state of the advertising service (default ready)\n"
           "  --version                the game's version\n"
           "  --help                   this text\n"
           "in a window: F11 or Alt+Enter toggles full screen; the window's size is remembered in the "
           "profile\n";
}

std::string VersionLine() {
    return std::string("swirlkit ") + SWIRLKIT_VERSION + "\n";
}

// Reads the whole text as one decimal number of type T. from_chars skips no spaces, takes no plus
// sign and reports overflow, and the end pointer must reach the end of the text, so an empty text,
// ' 5', '5s' and a value too large for T are refused just like one below min. For an unsigned T a
// minus sign is refused as well.
template <class T>
static T Number(const std::string& option, const std::string& text, T min) {
    T value{};
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || p != text.data() + text.size() || value < min)
        throw UsageError(option + " needs a whole number >= " + std::to_string(min) + ", not '" + text + "'");
    return value;
}

// Splits at the first x: '540x960' gives 540 and 960, while '540x960x2' is refused because Number
// gets '960x2' for the height. 'x960' fails too, on its empty width.
static void ParseSize(Options& o, const std::string& v) {
    constexpr int kMaxSide = 4096;
    const auto x = v.find('x');
    if (x == std::string::npos) throw UsageError("--size needs WxH, e.g. 540x960, not '" + v + "'");
    o.host.width = Number<int>("--size", v.substr(0, x), 1);
    o.host.height = Number<int>("--size", v.substr(x + 1), 1);
    // 4096 x 4096 already takes about 650 MB to draw and save offscreen; 16384 a side took 7.9 GB.
    if (o.host.width > kMaxSide || o.host.height > kMaxSide)
        throw UsageError("--size is limited to " + std::to_string(kMaxSide) + " pixels a side, not '" + v +
                         "'");
}

static engine::AdsMode ParseAds(const std::string& v) {
    if (v == "ready") return engine::AdsMode::Ready;
    if (v == "unready") return engine::AdsMode::Unready;
    if (v == "off") return engine::AdsMode::Off;
    throw UsageError("--ads needs ready, unready or off, not '" + v + "'");
}

Options Parse(const std::vector<std::string>& args) {
    Options o;
    using Setter = std::function<void(const std::string&)>;
    const std::map<std::string, Setter> valued = {
        {"--scene", [&](const std::string& v) { o.scene = v; }},
        {"--frames", [&](const std::string& v) { o.frames = Number<long>("--frames", v, 0); }},
        {"--seed", [&](const std::string& v) { o.host.seed = Number<std::uint64_t>("--seed", v, 0); }},
        {"--data-dir", [&](const std::string& v) { o.dataDir = v; }},
        {"--input", [&](const std::string& v) { o.input = v; }},
        {"--report", [&](const std::string& v) { o.report = v; }},
        {"--screenshot", [&](const std::string& v) { o.screenshot = v; }},
        {"--size",
         [&](const std::string& v) {
             ParseSize(o, v);
             o.sizeGiven = true;
         }},
        {"--system-language", [&](const std::string& v) { o.host.systemLanguage = v; }},
        {"--clock",
         [&](const std::string& v) {
             o.host.clockStart = engine::DateTime::Parse(v);
             if (!o.host.clockStart)
                 throw UsageError(
                     "--clock needs a date and time that exist, as YYYY-MM-DDTHH:MM[:SS], not '" + v + "'");
         }},
        {"--network",
         [&](const std::string& v) {
             if (v != "on" && v != "off") throw UsageError("--network needs on or off, not '" + v + "'");
             o.network = v == "on";
         }},
        {"--ads", [&](const std::string& v) { o.host.ads = ParseAds(v); }},
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.host.headless = true;
        } else if (auto it = valued.find(a); it != valued.end()) {
            if (i + 1 >= args.size()) throw UsageError(a + " needs a value");
            it->second(args[++i]);
        } else {
            throw UsageError("unknown option '" + a + "'");
        }
    }
    if (o.host.headless && o.frames < 0 && !o.help && !o.version)
        throw UsageError("--headless needs --frames N");
    return o;
}

}  // namespace app
