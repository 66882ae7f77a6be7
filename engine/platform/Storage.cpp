#include "engine/platform/Storage.h"

#include <fmt/format.h>

#include "engine/platform/StorageError.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/scene/Host.h"

namespace engine {

Storage::~Storage() {
    try {
        prefs.Flush();
    } catch (const std::exception& e) {
        log_.Error(std::string("the preferences cannot be saved: ") + e.what());
    }
    if (!Drain())
        log_.Error(fmt::format("{} save(s) could not be written to {} before the game ended",
                               writer.Waiting(), data.Root().string()));
}

bool Storage::Drain() {
    const bool written = writer.Drain();
    ReportFailures();
    return written;
}

void Storage::ReportFailures() {
    for (const SaveWriter::Failure& f : writer.TakeFailures())
        log_.Error(fmt::format("{} was not saved: {}; the next save tries again", f.what, f.cause));
}

namespace {
class FlushPreferences final : public HostSystem {
public:
    explicit FlushPreferences(Storage& s) : storage_(s) {}
    // A folder that cannot be made keeps the changes pending for the next frame; it is logged once until a
    // flush works. Failed writes are the writer's to report.
    void EndFrame(Services& s) override {
        try {
            storage_.prefs.Flush();
            failing_ = false;
        } catch (const std::exception& e) {
            if (!failing_) s.log.Error(std::string("the preferences cannot be saved: ") + e.what());
            failing_ = true;
        }
        storage_.ReportFailures();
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
    if (s.settings.dataDir.empty())
        throw StorageError("no profile folder was chosen for this host (its settings' dataDir is empty)");
    const std::filesystem::path root = s.settings.dataDir;
    std::unique_ptr<Storage> made;
    try {
#ifdef __EMSCRIPTEN__
        // The page runs on one thread.
        made = std::make_unique<Storage>(root, s.log, SaveWriter::Mode::Inline);
#else
        made = std::make_unique<Storage>(root, s.log);
#endif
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
