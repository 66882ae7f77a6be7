#include <cstdlib>
#include <fstream>
#include <future>
#include <iterator>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "tools/kit/AudioKit.h"
#include "tools/kit/Ogg.h"

namespace swirlkit::kit {

std::vector<VoiceLine> LoadVoiceLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be opened");
    const auto j = nlohmann::json::parse(in);
    std::vector<VoiceLine> lines;
    for (const auto& l : j.at("lines"))
        lines.push_back(
            {l.at("step").get<int>(), l.at("ru").get<std::string>(), l.at("en").get<std::string>()});
    return lines;
}

namespace {

// A single quote cannot be escaped inside single quotes, so each one closes the string, adds an
// escaped quote and reopens it.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// espeak-ng reads the text from a file, so that no character of it reaches the shell.
std::vector<std::uint8_t> Speak(const std::string& espeak, const std::string& voice, const std::string& text,
                                const std::filesystem::path& scratch) {
    const auto textFile = scratch.string() + ".txt", wavFile = scratch.string() + ".wav";
    std::ofstream(textFile) << text;
    const std::string cmd = Quote(espeak) + " -v " + voice + " -s 150 -f " + Quote(textFile) + " -w " +
                            Quote(wavFile) + " >/dev/null 2>&1";
    const int rc = std::system(cmd.c_str());
    std::ifstream in(wavFile, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(textFile), std::filesystem::remove(wavFile);
    if (rc != 0 || bytes.size() < 44)
        throw std::runtime_error("espeak-ng failed on \"" + text + "\" (voice " + voice + ")");
    return bytes;
}

Sound Silence(double seconds) {
    Sound s;
    s.samples.assign(static_cast<std::size_t>(seconds * s.rate), 0.0f);
    return s;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> WriteVoices(const std::vector<VoiceLine>& lines,
                                                             const std::optional<std::string>& espeak,
                                                             Output& out, std::ostream& log) {
    if (!espeak)
        log << "voices: espeak-ng was not found; writing silent tutorial clips (install it with "
               "scripts/setup)\n";
    const auto scratch = out.Root() / "assets" / "voices";
    std::filesystem::create_directories(scratch);
    std::vector<std::future<std::vector<std::uint8_t>>> jobs;
    for (const auto& l : lines)
        for (const auto& [voice, text] :
             {std::pair{std::string("ru"), l.russian}, std::pair{std::string("en"), l.english}}) {
            const auto tmp = scratch / (".speak_" + std::to_string(l.step) + "_" + voice);
            // Named copies: clang before 16 cannot capture structured bindings.
            jobs.push_back(std::async(std::launch::async, [=, code = voice, words = text] {
                return EncodeOgg(espeak ? DecodeWav(Speak(*espeak, code, words, tmp))
                                        : Silence(1.0 + 0.06 * static_cast<double>(words.size())));
            }));
        }
    std::vector<std::pair<std::string, std::string>> paths;
    std::size_t k = 0;
    for (const auto& l : lines) {
        const std::string stem = "assets/voices/tutorial_" + std::to_string(l.step);
        paths.push_back({stem + "_ru.ogg", stem + "_en.ogg"});
        out.Bytes(paths.back().first, jobs[k++].get());
        out.Bytes(paths.back().second, jobs[k++].get());
    }
    return paths;
}

}  // namespace swirlkit::kit
