#include "game/state/SaveReport.h"

#include "engine/platform/Storage.h"
#include "game/state/FileManager.h"
#include "game/state/SaveFile.h"

static bool PrintableAscii(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

static nlohmann::json Entry(const std::string& fileName, const std::string& key) {
    try {
        const engine::NrbfValue v = save::Read(fileName, key);
        const char* types[] = {"Int32", "Boolean", "DateTime", "Settings.Languages"};
        nlohmann::json value = std::visit(
            [](const auto& x) -> nlohmann::json {
                using X = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<X, engine::NrbfDateTime>) return engine::DateTime{x.ticks}.ToIso();
                else if constexpr (std::is_same_v<X, engine::NrbfEnum>) return LanguageName(static_cast<Languages>(x.value));
                else return x;
            },
            v);
        return {{"type", types[v.index()]}, {"value", value}};
    } catch (const std::exception& e) {
        return {{"error", e.what()}};
    }
}

nlohmann::json ReportSaves(engine::Services& services) {
    nlohmann::json plain = nlohmann::json::object(), scrambled = nlohmann::json::object();
    auto* storage = services.Find<engine::Storage>();
    if (!storage) return {{"plain", plain}, {"scrambled", scrambled}};
    for (const std::string& file : storage->data.List("*.dat")) {
        const std::string name = file.substr(0, file.size() - 4);
        std::string decoded;
        try {
            decoded = FileManager::EncodeDecrypt(name);
        } catch (const SaveError&) {
        }
        if (PrintableAscii(decoded))
            scrambled[decoded] = Entry(name, decoded);
        else
            plain[name] = Entry(name, name);
    }
    return {{"plain", plain}, {"scrambled", scrambled}};
}
