#pragma once
// The game's two save stores over the host's storage, log and clock, as a host service (SaveStore.h says
// how to use a store):
//   plain      "<key>.dat": the workshop's coins, palette price, language, ownership, notes and counters;
//   scrambled  FileManager::EncodeDecrypt(key) + ".dat": the ball-drop game's score, level, best score and
//              skin.
// Both live in the one profile folder, so a key names two different files in the two stores.
#include "engine/platform/Storage.h"
#include "engine/scene/Services.h"
#include "game/state/SaveStore.h"

namespace game {

class SaveStores final : public engine::Service {
public:
    SaveStores(engine::Storage& storage, engine::Log& log, const engine::Clock& clock)
        : plain(storage.data, storage.writer, log, clock, SaveNaming::Plain),
          scrambled(storage.data, storage.writer, log, clock, SaveNaming::Scrambled) {}

    SaveStore plain;
    SaveStore scrambled;

    // The stores of this host, made over its Storage service on first use. Throws std::logic_error when the
    // host has no storage. Replacing the Storage service afterwards leaves these stores dangling.
    static SaveStores& Of(engine::Services& services);
};

}  // namespace game
