#include "game/state/SaveReport.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Storage.h"
#include "game/state/FileManager.h"
#include "game/state/SaveFile.h"

namespace {

bool PrintableAscii(const std::string& s) {
    if (s.empty()) return false;
    // Bytes from 0x80 up fail either way: a signed char makes them negative, an unsigned one puts
    // them above 0x7E.
    for (char c : s)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

nlohmann::json JsonOf(const engine::NrbfValue& v) {
    return std::visit(
        [](const auto& x) -> nlohmann::json {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, engine::NrbfDateTime>)
                return engine::DateTime{x.ticks}.ToIso();
            else if constexpr (std::is_same_v<X, engine::NrbfEnum>)
                return LanguageName(static_cast<Languages>(x.value));
            else
                return x;
        },
        v);
}

nlohmann::json Entry(const engine::DataFolder& folder, const std::string& fileName) {
    const save::FileRead read = save::ReadFile(folder, fileName);
    // A listed file can still be missing here if it vanished after the listing.
    if (read.status != save::FileRead::Status::Read)
        return {
            {"error", read.status == save::FileRead::Status::Missing ? "the file is gone" : read.problem}};
    return {{"type", save::ReportTypeName(read.value)}, {"value", JsonOf(read.value)}};
}

// The key of a file of the scrambled store, or nothing when the name is one of the plain store.
std::optional<std::string> ScrambledKey(const std::string& fileName) {
    // SaveStore makes file names from keys with this same call, so getting the key back relies on
    // the scramble undoing itself.
    try {
        std::string key = FileManager::EncodeDecrypt(fileName);
        if (PrintableAscii(key)) return key;
    } catch (const SaveError&) {
    }
    return std::nullopt;
}

}  // namespace

nlohmann::json ReportSaves(engine::Services& services) {
    nlohmann::json plain = nlohmann::json::object(), scrambled = nlohmann::json::object();
    auto* storage = services.Find<engine::Storage>();
    if (!storage) return {{"plain", plain}, {"scrambled", scrambled}};
    (void)storage->Drain();  // the report shows what is on the device
    for (const std::string& file : storage->data.List("*.dat")) {
        const std::string name = file.substr(0, file.size() - 4);
        if (const std::optional<std::string> key = ScrambledKey(name))
            scrambled[*key] = Entry(storage->data, name);
        else
            plain[name] = Entry(storage->data, name);
    }
    return {{"plain", plain}, {"scrambled", scrambled}};
}
