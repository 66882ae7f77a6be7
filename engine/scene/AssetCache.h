#pragma once
// Loads assets (textures, meshes, clips, ...) from the content folder once and shares them.
// Each asset type gets a loader from the host layer that knows its format (the renderer registers PNG
// textures, the audio layer WAV/OGG clips). Paths are relative to the content root and may not leave it.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

// The asset file does not exist. A distinct failure, so that callers can tell "nothing there" from
// "there but broken" (AssetError).
class AssetNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The largest asset files the loaders read: JSON ones (scenes, templates, materials, animations, ...) and
// binary ones (images, meshes, sounds).
inline constexpr std::size_t kMaxJsonAssetBytes = 32u << 20;
inline constexpr std::size_t kMaxBinaryAssetBytes = 64u << 20;

// The bytes of an asset file for its loader: a regular file (a FIFO in its place is refused, not waited on)
// of at most `maxBytes`. Throws AssetError starting with `what` ("texture 'toys/bear.png'").
std::string ReadAssetFile(const std::filesystem::path& file, const std::string& what, std::size_t maxBytes);

class AssetCache {
public:
    template <class A>
    using Loader =
        std::function<std::shared_ptr<A>(const std::filesystem::path& file, const std::string& name)>;

    explicit AssetCache(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {}
    const std::filesystem::path& Root() const { return root_; }

    template <class A>
    void SetLoader(Loader<A> loader) {
        loaders_[typeid(A)] = [loader](const std::filesystem::path& f,
                                       const std::string& n) -> std::shared_ptr<void> {
            return loader(f, n);
        };
    }

    // The asset at `path` (relative to the content root), loaded on first use. Throws AssetNotFound when
    // the file is missing, AssetError when the path leaves the content root, names something other than a
    // regular file (a folder, a FIFO), no loader exists for the type, or the loader fails.
    template <class A>
    std::shared_ptr<A> Load(std::string_view path) {
        return std::static_pointer_cast<A>(LoadErased(typeid(A), path));
    }
    // Registers an asset made in code under a name, as if loaded from that path.
    template <class A>
    void Put(std::string path, std::shared_ptr<A> asset) {
        cache_[{std::type_index(typeid(A)), std::move(path)}] = std::move(asset);
    }
    // The path an asset was loaded or put under, or empty.
    std::string PathOf(const void* asset) const;

    // Resolves a path inside the content root; throws AssetError when it leaves the root.
    std::filesystem::path Resolve(std::string_view path) const;

private:
    std::shared_ptr<void> LoadErased(std::type_index type, std::string_view path);
    using ErasedLoader =
        std::function<std::shared_ptr<void>(const std::filesystem::path&, const std::string&)>;
    std::filesystem::path root_;
    std::map<std::type_index, ErasedLoader> loaders_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache_;
};

}  // namespace engine
