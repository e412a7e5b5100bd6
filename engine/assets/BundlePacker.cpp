/*
 * Collects scenes, templates and clips from the data folders and writes them out grouped by bundle
 * file. Items are first gathered with the earlier folder winning, then grouped by the bundle file
 * their name leads to, then each group is checked, read and written. A name clash, an unreadable
 * file or a failed write adds an error to the report and the rest goes on. Groups sit in a sorted
 * map, so the report follows bundle file names, not folder order.
 */
#include "engine/assets/BundlePacker.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/assets/BundleName.h"
#include "engine/assets/BundleWriter.h"
#include "engine/core/Template.h"

namespace engine {

namespace {

// One asset of the data: its name (what callers ask for) and its entry in the bundle.
struct PackItem {
    std::string name;
    std::string entry;
    std::filesystem::path file;
};

std::vector<std::filesystem::path> sorted_files(const std::filesystem::path& folder,
                                                bool recursive) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // A missing folder gives an empty list, not an error, so a data folder need not have every
    // kind.
    if (!std::filesystem::is_directory(folder, ec)) return files;
    auto add = [&](const std::filesystem::directory_entry& e) {
        if (e.is_regular_file() && e.path().extension() != ".tmp") files.push_back(e.path());
    };
    if (recursive)
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder, ec)) add(e);
    else
        for (const auto& e : std::filesystem::directory_iterator(folder, ec)) add(e);
    // Directory iteration has no set order; sorting makes the result repeatable and decides which
    // of two files with one name is kept: "Fish.ogg" comes before "Fish.wav".
    std::sort(files.begin(), files.end());
    return files;
}

std::string without_extension(const std::filesystem::path& relative) {
    auto p = relative;
    p.replace_extension();
    // Forward slashes on every platform, since the result is used in names and zip entries:
    // "Sea/Fish.json" gives "Sea/Fish".
    return p.generic_string();
}

// Items of every folder; an earlier folder's item hides a later one of the same kind and name.
std::vector<PackItem> collect_items(const std::vector<std::filesystem::path>& data_folders) {
    std::vector<PackItem> items;
    std::set<std::string> seen;
    for (const auto& folder : data_folders) {
        for (const auto& file : sorted_files(folder / "Scenes", false)) {
            std::string name = file.stem().string();
            // The insert comes last, so a skipped file does not claim its name.
            if (file.extension() != ".json" || name == "build-list" ||
                !seen.insert("scene:" + name).second)
                continue;
            items.push_back({name, "Scenes/" + name + ".json", file});
        }
        for (const char* kind : {"Prefabs", "Audios"}) {
            auto base = folder / "Resources" / kind;
            for (const auto& file : sorted_files(base, true)) {
                std::string name = without_extension(std::filesystem::relative(file, base));
                // The kind is part of the key, so a clip does not hide a template of the same
                // name.
                if (!seen.insert(std::string(kind) + ":" + name).second) continue;
                std::string entry =
                    "Resources/" + std::string(kind) + "/" + name + file.extension().string();
                items.push_back({name, entry, file});
            }
        }
    }
    return items;
}

}  // namespace

PackReport pack_bundles(const std::vector<std::filesystem::path>& data_folders,
                        const std::filesystem::path& out_dir) {
    PackReport report;
    std::map<std::string, std::vector<PackItem>> by_bundle;
    for (auto& item : collect_items(data_folders))
        by_bundle[bundle_file_name(item.name)].push_back(std::move(item));

    for (const auto& [bundle, items] : by_bundle) {
        std::set<std::string> names;
        for (const auto& item : items) names.insert(item.name);
        // A scene and a template both named "Fish" count as one name here and are packed together;
        // only differing names clash.
        if (names.size() > 1) {
            std::string list;
            for (const auto& n : names) list += (list.empty() ? "\"" : ", \"") + n + "\"";
            report.errors.push_back("names " + list + " would share bundle " + bundle +
                                    "; rename one of them");
            continue;
        }
        std::map<std::string, std::string> entries;
        for (const auto& item : items) {
            auto bytes = read_text_file(item.file);
            if (!bytes) {
                report.errors.push_back("cannot read " + item.file.string());
                continue;
            }
            entries[item.entry] = std::move(*bytes);
        }
        if (entries.empty()) continue;
        auto file = out_dir / bundle;
        if (auto err = write_bundle(file, entries); !err.empty())
            report.errors.push_back(err);
        else
            report.written.push_back(file);
    }
    return report;
}

}  // namespace engine
