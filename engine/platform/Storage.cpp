#include "engine/platform/Storage.h"

#include <fmt/format.h>

#include "engine/platform/StorageError.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/scene/Host.h"

namespace engine {

namespace {
class FlushPreferences final : public HostSystem {
public:
    explicit FlushPreferences(Storage& s) : storage_(s) {}
    // A failed write keeps the changes pending for the next frame; it is logged once until a flush works.
    void EndFrame(Services& s) override {
        try {
            storage_.prefs.Flush();
            failing_ = false;
        } catch (const std::exception& e) {
            if (!failing_) s.log.Error(std::string("preferences cannot be saved: ") + e.what());
            failing_ = true;
        }
    }

private:
    Storage& storage_;
    bool failing_ = false;
};
// A write killed before its rename leaves its temporary behind; the file it was for is intact.
void RemoveTemporaryFiles(DataFolder& folder, Log& log) {
    try {
        if (const int removed = folder.RemoveTemporaryFiles(); removed > 0)
            log.Info(fmt::format("Removed {} temporary file(s) that interrupted saves left in {}", removed,
                                 folder.Root().string()));
    } catch (const StorageError& e) {
        log.Warning(fmt::format("Can't remove the temporaries of interrupted saves: {}", e.what()));
    }
}

}  // namespace

std::string ProfileInUseMessage(const std::string& language, const std::filesystem::path& folder) {
    if (language == "ru")
        return fmt::format(
            "Игра Swirlkit уже запущена с этим профилем ({}). Закройте другую копию и запустите игру снова.",
            folder.string());
    return fmt::format(
        "Swirlkit is already running on this profile ({}). Close the other copy and start again.",
        folder.string());
}

Storage& InstallStorage(Host& host) {
    Services& s = host.services();
    const std::optional<std::string> arg =
        s.settings.dataDir.empty() ? std::nullopt : std::optional<std::string>(s.settings.dataDir);
    const std::filesystem::path root = DataFolder::Resolve(arg, DataFolderEnvironment::FromProcess());
    std::unique_ptr<Storage> made;
    try {
        made = std::make_unique<Storage>(root, s.log);
    } catch (const ProfileInUse&) {
        throw ProfileInUse(ProfileInUseMessage(SystemLanguage(s.settings), root));
    }
    Storage& storage = s.Add(std::move(made));
    if (!storage.lock.KeepsOthersOut())
        s.log.Warning(
            fmt::format("The file system of {} cannot lock files: another copy of the game started "
                        "on it would not be kept out",
                        root.string()));
    RemoveTemporaryFiles(storage.data, s.log);
    host.AddSystem(std::make_unique<FlushPreferences>(storage));
    return storage;
}

}  // namespace engine
