/*
 * Loads files on first use into `files_`, which answers later reads, and writes a file back in
 * full when one of its keys changes. Loads and saves split the address first, then go through
 * `file_values`, which turns to the disk when `files_` has no entry. `unreadable_` holds the files
 * whose old content could not be read or copied aside, and blocks writing them. A save writes
 * through, or marks its file in `dirty_` while `batch_depth_` is above zero; the last open batch
 * to close then flushes that set.
 */
#include "engine/storage/FileStore.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace engine {

namespace {

const std::string tag_marker = "?tag=";

// Keeps a file inside the store's folder: with separators refused, "../x" cannot climb out. A
// leading dot is refused because temporary files and damaged copies carry such names. Bytes are
// read as unsigned so that UTF-8 bytes from 0x80 up do not count as negative and fall below 0x20.
bool is_plain_file_name(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.front() == '.') return false;
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c < 0x20) return false;
    return true;
}

// A value becomes a pair of type name and content: 5 is written as ["int", 5]. The names must
// match those in `decode`, or saved values read back as damaged.
nlohmann::json encode(const StoredValue& value) {
    struct Visitor {
        nlohmann::json operator()(int v) const { return {"int", v}; }
        nlohmann::json operator()(float v) const { return {"float", v}; }
        nlohmann::json operator()(const std::string& v) const { return {"string", v}; }
        nlohmann::json operator()(bool v) const { return {"bool", v}; }
        nlohmann::json operator()(const Vec3& v) const { return {"vec3", {v.x, v.y, v.z}}; }
    };
    return std::visit(Visitor{}, value);
}

bool fits_int(const nlohmann::json& v) {
    if (!v.is_number_integer()) return false;
    // Compared as unsigned, since 18446744073709551615 would turn into -1 as a 64-bit signed
    // number and pass the range test below.
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::numeric_limits<int>::max();
    auto i = v.get<std::int64_t>();
    return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
}

// The range is checked before narrowing: 1e39 is a valid JSON number but lies beyond the largest
// float, about 3.4e38. Whole numbers pass too.
bool fits_float(const nlohmann::json& v) {
    return v.is_number() && std::abs(v.get<double>()) <= std::numeric_limits<float>::max();
}

// The value this store wrote, or nothing when `j` is not one.
std::optional<StoredValue> decode(const nlohmann::json& j) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_string()) return std::nullopt;
    const std::string type = j[0].get<std::string>();
    const auto& v = j[1];
    if (type == "int" && fits_int(v)) return v.get<int>();
    if (type == "float" && fits_float(v)) return v.get<float>();
    if (type == "string" && v.is_string()) return v.get<std::string>();
    if (type == "bool" && v.is_boolean()) return v.get<bool>();
    if (type == "vec3" && v.is_array() && v.size() == 3 && fits_float(v[0]) && fits_float(v[1]) &&
        fits_float(v[2]))
        return Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    return std::nullopt;
}

// Why `value` could not be written and read back as it is, empty when it can.
std::string unstorable(const StoredValue& value) {
    // JSON has no NaN or infinity; the library writes them as null, which `decode` rejects. Its
    // `dump` throws on text that is not UTF-8.
    auto finite = [](float f) { return std::isfinite(f); };
    if (auto* f = std::get_if<float>(&value); f && !finite(*f))
        return "a number that is not finite";
    if (auto* v = std::get_if<Vec3>(&value); v && !(finite(v->x) && finite(v->y) && finite(v->z)))
        return "a vector that is not finite";
    if (auto* t = std::get_if<std::string>(&value); t && !is_valid_utf8(*t))
        return "text that is not valid UTF-8";
    return {};
}

}  // namespace

FileStore::FileStore(Engine& engine) : folder_(engine.config().user_dir / "store") {}

FileStore::FileStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::optional<FileStore::Address> FileStore::parse_address(const std::string& address,
                                                           std::string& error) const {
    // The first marker splits the address: in "coralFile.txt?tag=prefabPosition2" it sits at 13,
    // so the key starts at 13 + 5 = 18. A later marker stays part of the key, and an empty key is
    // accepted.
    auto at = address.find(tag_marker);
    Address a;
    if (at != std::string::npos) {
        a.file = address.substr(0, at);
        a.key = address.substr(at + tag_marker.size());
    }
    // Comes before the other error, whose text quotes the address. It also covers the key, which
    // ends up in the JSON document.
    if (!is_valid_utf8(address)) {
        error = "not a store address (not valid UTF-8)";
        return std::nullopt;
    }
    if (at == std::string::npos || !is_plain_file_name(a.file)) {
        error = "not a store address (FILE?tag=KEY): \"" + address + "\"";
        return std::nullopt;
    }
    return a;
}

std::optional<FileStore::FileValues> FileStore::read_file(const std::string& file) {
    if (folder_.empty()) return std::nullopt;
    auto path = folder_ / file;
    auto text = read_data_file(path, kLargestFile);
    if (text.status == FileText::Status::Missing) return std::nullopt;
    // Tested ahead of the unreadable case, so that an oversized file is moved away and its name
    // can be written again.
    if (text.too_large) {
        set_aside_damaged(file, "Stored file " + text.error + "; it reads as missing",
                          keep_damaged_file(path));
        return std::nullopt;
    }
    if (text.status == FileText::Status::Unreadable) {
        Log::error("Stored file " + text.error + "; it reads as missing and is not overwritten");
        unreadable_.insert(file);
        return std::nullopt;
    }
    auto doc = parse_json(text.text, path.string());
    if (doc.value && !(doc.value->is_object() && doc.value->contains("values") &&
                       (*doc.value)["values"].is_object()))
        doc = {std::nullopt, path.string() + ": not a store file"};
    if (!doc.value) {
        set_aside_damaged(file, doc.error + "; it reads as missing", keep_damaged_file(path));
        return std::nullopt;
    }
    FileValues values;
    std::string bad_keys;
    for (const auto& [key, value] : (*doc.value)["values"].items()) {
        if (auto decoded = decode(value))
            values.emplace(key, std::move(*decoded));
        else
            bad_keys += (bad_keys.empty() ? "key \"" : ", \"") + key + "\"";
    }
    if (bad_keys.empty()) return values;
    // `write_file` takes its content from `files_`, so the surviving keys are put there for the
    // rewrite. The entry is dropped again below, as `file_values` makes the lasting one from the
    // returned map.
    files_[file] = values;
    auto copy = copy_damaged_file(path);
    set_aside_damaged(file, path.string() + ": " + bad_keys + " not a stored value; read without",
                      copy);
    // The rewrite drops the bad keys from the original, so it needs the copy first. Without one
    // the file stays untouched and marked, though its good keys can still be loaded. This write
    // does not wait for an open batch.
    if (!copy.empty()) {
        if (auto err = write_file(file); !err.empty()) Log::error(err);
    }
    files_.erase(file);
    return values;
}

void FileStore::set_aside_damaged(const std::string& file, const std::string& what,
                                  const std::filesystem::path& copy) {
    if (copy.empty()) {
        unreadable_.insert(file);
        Log::error(what + "; no copy could be kept, so it is not overwritten");
    } else {
        Log::error(what + "; kept as " + copy.string());
    }
}

FileStore::FileValues* FileStore::file_values(const std::string& file) {
    // `files_` is asked before `unreadable_`, so a marked file can still serve the keys that were
    // read. A missing file is not remembered and is looked for again next time. The pointer holds
    // until the entry is erased.
    if (auto it = files_.find(file); it != files_.end()) return &it->second;
    if (unreadable_.count(file)) return nullptr;
    auto values = read_file(file);
    if (!values) return nullptr;
    return &files_.emplace(file, std::move(*values)).first->second;
}

// Can read the file, and so move a damaged one aside.
bool FileStore::exists(const std::string& file) {
    return is_plain_file_name(file) && file_values(file) != nullptr;
}

std::optional<StoredValue> FileStore::load_value(const std::string& address) {
    std::string error;
    auto a = parse_address(address, error);
    if (!a) {
        Log::error(error);
        return std::nullopt;
    }
    auto* values = file_values(a->file);
    if (!values) return std::nullopt;
    auto it = values->find(a->key);
    if (it == values->end()) return std::nullopt;
    return it->second;
}

std::string FileStore::save(const std::string& address, StoredValue value) {
    std::string error;
    auto a = parse_address(address, error);
    if (!a) return error;
    if (auto why = unstorable(value); !why.empty())
        return "not saved at \"" + address + "\": " + why;
    // The file must be loaded before the key is added: it is rewritten whole, so keys still only
    // on disk would be lost.
    auto* existing = file_values(a->file);
    std::optional<FileValues> before;
    if (existing) before = *existing;
    files_[a->file][a->key] = std::move(value);
    if (batch_depth_ > 0) {
        dirty_.insert(a->file);
        return {};
    }
    error = write_file(a->file);
    if (!error.empty()) {
        if (before)
            files_[a->file] = std::move(*before);
        else
            files_.erase(a->file);
    }
    return error;
}

std::string FileStore::write_file(const std::string& file) {
    if (folder_.empty()) return {};
    if (unreadable_.count(file))
        return (folder_ / file).string() + " could not be read, so it is not overwritten";
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : files_[file]) values[key] = encode(value);
    nlohmann::json doc = {{"format", 1}, {"values", std::move(values)}};
    std::string text = doc.dump(1);
    // A larger file would be set aside at the next read, taking all its keys with it.
    if (text.size() > kLargestFile)
        return (folder_ / file).string() + " not written: it would be too large to read back";
    return write_file_atomically(folder_ / file, text);
}

std::string FileStore::remove(const std::string& file) {
    if (!is_plain_file_name(file)) return "not a store file name: \"" + file + "\"";
    files_.erase(file);
    // Otherwise an open batch would bring the file back: `write_file` would find no entry, create
    // an empty one and save it.
    dirty_.erase(file);
    unreadable_.erase(file);
    if (folder_.empty()) return {};
    std::error_code ec;
    std::filesystem::remove(folder_ / file, ec);
    if (ec) return "cannot delete " + (folder_ / file).string() + ": " + ec.message();
    return {};
}

std::string FileStore::flush_dirty() {
    std::string errors;
    auto dirty = std::move(dirty_);
    dirty_.clear();
    // One failure does not stop the remaining files. A failed file loses its batched changes, and
    // the next load reads the disk again.
    for (const auto& file : dirty) {
        auto err = write_file(file);
        if (err.empty()) continue;
        files_.erase(file);  // memory must not claim what the disk does not hold
        errors += (errors.empty() ? "" : "; ") + err;
    }
    return errors;
}

FileStore::Batch::Batch(FileStore& store) : store_(store) {
    ++store_.batch_depth_;
}

// A destructor cannot return the error, so it is logged; call `commit` to receive it.
FileStore::Batch::~Batch() {
    if (!open_) return;
    if (auto err = commit(); !err.empty()) Log::error("Stored files not written: " + err);
}

// With two batches open, the first commit lowers the depth from 2 to 1 and returns empty, its
// changes still pending. `open_` lets a batch lower the depth just once, even when its destructor
// follows a commit.
std::string FileStore::Batch::commit() {
    if (!open_) return {};
    open_ = false;
    if (--store_.batch_depth_ > 0) return {};
    return store_.flush_dirty();
}

}  // namespace engine
