/*
 * Opens a zip archive held in memory and serves scenes, raw entries and decoded assets from it.
 * Opening builds two tables: one from entry name to archive index, one from asset name plus
 * extension to entry name. A lookup by asset name goes through the second table to an entry name,
 * then through the first to the bytes. Decoded assets are shared until unload, which closes the
 * archive and empties the tables, so later lookups find nothing.
 */
#include "engine/assets/Bundle.h"

#include <zip.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

// No entry of ours comes near this; a larger size means a damaged or hostile archive.
constexpr zip_uint64_t max_entry_bytes = 256ull * 1024 * 1024;

std::string strip_extension(const std::string& path, std::string& extension) {
    auto slash = path.rfind('/');
    auto dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: "v1.2/Fish" has no extension, while
    // "Prefabs/Fish.json" splits into "Prefabs/Fish" and ".json".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        extension.clear();
        return path;
    }
    extension = path.substr(dot);
    return path.substr(0, dot);
}

}  // namespace

Bundle::Bundle(std::string name, std::shared_ptr<const std::string> bytes, zip* archive)
    : name_(std::move(name)), bytes_(std::move(bytes)), archive_(archive) {
    index_entries();
}

Bundle::~Bundle() {
    // Runs before the members are destroyed, so the bytes the archive reads from are still there.
    if (archive_) zip_discard(archive_);
}

std::shared_ptr<Bundle> Bundle::open(std::string name, std::shared_ptr<const std::string> bytes,
                                     std::string& error) {
    if (bytes->empty()) {
        error = "not a bundle: the file is empty";
        return nullptr;
    }
    zip_error_t zerr;
    zip_error_init(&zerr);
    // The 0 leaves the buffer with the caller and libzip reads it in place, so the bundle must
    // hold the bytes for as long as the archive is open.
    zip_source_t* source = zip_source_buffer_create(bytes->data(), bytes->size(), 0, &zerr);
    zip_t* archive =
        source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zerr) : nullptr;
    if (!archive) {
        error = "not a bundle: " + std::string(zip_error_strerror(&zerr));
        // libzip takes over the source only when the open succeeds; after a failure it still has
        // to be freed here.
        if (source) zip_source_free(source);
        zip_error_fini(&zerr);
        return nullptr;
    }
    zip_error_fini(&zerr);
    return std::shared_ptr<Bundle>(new Bundle(std::move(name), std::move(bytes), archive));
}

void Bundle::index_entries() {
    zip_int64_t n = zip_get_num_entries(archive_, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* entry = zip_get_name(archive_, static_cast<zip_uint64_t>(i), 0);
        if (!entry) continue;
        std::string path = entry;
        entries_[path] = static_cast<std::uint64_t>(i);
        const std::string prefix = "Resources/";
        if (path.rfind(prefix, 0) != 0) continue;
        std::string ext;
        std::string full = strip_extension(path.substr(prefix.size()), ext);
        // emplace keeps the first entry for a key. "Resources/Prefabs/Sea/Fish.json" is filed as
        // "Prefabs/Sea/Fish.json" and, with the top folder cut off, as "Sea/Fish.json".
        assets_.emplace(full + ext, path);
        if (auto slash = full.find('/'); slash != std::string::npos)
            assets_.emplace(full.substr(slash + 1) + ext, path);
    }
}

std::optional<std::string> Bundle::read_entry(const std::string& entry) const {
    if (!archive_) return std::nullopt;
    auto it = entries_.find(entry);
    if (it == entries_.end()) return std::nullopt;
    zip_stat_t st;
    // The size counts only when libzip marks it valid, and it is checked before a buffer of that
    // size is allocated.
    if (zip_stat_index(archive_, it->second, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
        st.size > max_entry_bytes) {
        Log::error("Bundle \"" + name_ + "\": entry " + entry + " cannot be read");
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(archive_, it->second, 0);
    if (!file) {
        Log::error("Bundle \"" + name_ + "\": entry " + entry + " cannot be opened");
        return std::nullopt;
    }
    std::string out(static_cast<std::size_t>(st.size), '\0');
    zip_int64_t got = zip_fread(file, out.data(), st.size);
    zip_fclose(file);
    if (got < 0 || static_cast<zip_uint64_t>(got) != st.size) {
        Log::error("Bundle \"" + name_ + "\": entry " + entry + " is damaged");
        return std::nullopt;
    }
    return out;
}

std::optional<std::string> Bundle::asset_entry(const std::string& name,
                                               const std::string& extension) const {
    auto it = assets_.find(name + extension);
    if (it == assets_.end()) return std::nullopt;
    return it->second;
}

std::optional<ResourceData> Bundle::read_asset(const std::string& entry,
                                               const std::string& extension) const {
    auto bytes = read_entry(entry);
    if (!bytes) return std::nullopt;
    std::string ignored;
    // The path comes from the entry, not from the name asked for: a request for "Fish" found at
    // "Resources/Prefabs/Fish.json" gets "Prefabs/Fish". Cutting the prefix relies on
    // index_entries filing only entries below "Resources/".
    std::string path = strip_extension(entry.substr(std::string("Resources/").size()), ignored);
    return ResourceData{path, extension, std::move(*bytes), name_ + ":" + entry};
}

std::optional<ResourceData> Bundle::find_asset(const std::string& name,
                                               const std::vector<std::string>& extensions) const {
    // Extensions are tried in the order given, and an entry that cannot be read gives way to the
    // next one.
    for (const auto& ext : extensions)
        if (auto entry = asset_entry(name, ext))
            if (auto data = read_asset(*entry, ext)) return data;
    return std::nullopt;
}

std::optional<std::string> Bundle::scene_text(const std::string& scene) const {
    return read_entry("Scenes/" + scene + ".json");
}

bool Bundle::has_templates() const {
    // Scenes are not in assets_, so a bundle with only scenes answers false.
    for (const auto& [key, entry] : assets_)
        if (key.size() > 5 && key.compare(key.size() - 5, 5, ".json") == 0) return true;
    return false;
}

std::shared_ptr<const void> Bundle::load_erased(std::type_index type, const std::string& name) {
    if (!archive_) return nullptr;
    const auto* kind = Resources::instance().type_entry(type);
    if (!kind) return nullptr;
    for (const auto& ext : kind->extensions) {
        auto entry = asset_entry(name, ext);
        if (!entry) continue;
        // Keyed by entry, so the short and the full name share one asset.
        auto key = std::make_pair(type, *entry);
        if (auto it = loaded_.find(key); it != loaded_.end()) return it->second;
        auto data = read_asset(*entry, ext);
        auto value = data ? kind->decode(*data) : nullptr;
        // A failed read or decode is not remembered, so the next call tries again.
        if (value) loaded_[key] = value;
        return value;
    }
    return nullptr;
}

void Bundle::unload(bool destroy_loaded) {
    if (archive_) {
        zip_discard(archive_);
        archive_ = nullptr;
    }
    entries_.clear();
    assets_.clear();
    // The engine or its services may be absent; then the destroy hooks or forget are skipped and
    // the bundle just drops its own references.
    Engine* engine = Engine::current_or_null();
    auto* resources = engine ? engine->find_service<Resources>() : nullptr;
    if (destroy_loaded && resources) {
        for (const auto& [key, asset] : loaded_)
            if (const auto* entry = resources->type_entry(key.first); entry && entry->destroy)
                entry->destroy(asset);
    }
    loaded_.clear();
    if (auto* bundles = engine ? engine->find_service<Bundles>() : nullptr) bundles->forget(*this);
}

}  // namespace engine
