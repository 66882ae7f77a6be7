/*
 * Looks assets up by type and path, loads the ones not yet held and shares them. The type is part
 * of the key, which is what lets Load cast the erased pointer back. Only a successful load is
 * stored, so a failed one is tried again on the next request.
 */
#include "engine/scene/AssetCache.h"

#include "engine/core/FileRead.h"

namespace engine {

std::string ReadAssetFile(const std::filesystem::path& file, const std::string& what, std::size_t maxBytes) {
    try {
        return ReadFileLimited(file, what, maxBytes);
    } catch (const FileReadError& e) {
        // Rethrown with the same message, so callers need to know only the asset errors.
        throw AssetError(e.what());
    }
}

std::filesystem::path AssetCache::Resolve(std::string_view path) const {
    const std::filesystem::path rel = std::filesystem::path(path).lexically_normal();
    // The path is normalized first: "a/../b" becomes "b" and passes, while "a/../../b" becomes
    // "../b" and is refused. The emptiness test must come before begin() is dereferenced.
    if (path.empty() || rel.is_absolute() || rel.empty() || *rel.begin() == "..")
        throw AssetError("asset path '" + std::string(path) +
                         "' must be relative to the content folder and stay inside it");
    return root_ / rel;
}

std::shared_ptr<void> AssetCache::LoadErased(std::type_index type, std::string_view path) {
    // The path is keyed as written, so "a.png" and "./a.png" are separate entries.
    const auto key = std::make_pair(type, std::string(path));
    // Searched before the loader and the file, so an asset registered with Put needs neither.
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    const auto loader = loaders_.find(type);
    if (loader == loaders_.end())
        throw AssetError("no loader for assets like '" + std::string(path) +
                         "' in this host (headless build?)");
    const std::filesystem::path file = Resolve(path);
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status))
        throw AssetNotFound("asset '" + std::string(path) + "' not found in " + root_.string());
    if (!std::filesystem::is_regular_file(status))
        throw AssetError("asset '" + std::string(path) +
                         "' is not a regular file (a folder, a FIFO or a device)");
    std::shared_ptr<void> asset = loader->second(file, std::string(path));
    if (!asset) throw AssetError("asset '" + std::string(path) + "' could not be loaded");
    cache_.emplace(key, asset);
    return asset;
}

// Compares addresses over the whole cache, so the cost grows with the number of assets held.
std::string AssetCache::PathOf(const void* asset) const {
    for (const auto& [key, value] : cache_)
        if (value.get() == asset) return key.second;
    return {};
}

}  // namespace engine
