#include "engine/storage/FileStore.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/storage/AtomicFile.h"

namespace engine {

namespace {

const std::string tag_marker = "?tag=";

bool is_plain_file_name(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.front() == '.') return false;
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c < 0x20) return false;
    return true;
}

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

// Throws on anything that is not a value this store wrote.
StoredValue decode(const nlohmann::json& j) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_string()) throw std::runtime_error("bad value");
    const std::string type = j[0].get<std::string>();
    const auto& v = j[1];
    if (type == "int" && v.is_number_integer()) return v.get<int>();
    if (type == "float" && v.is_number()) return v.get<float>();
    if (type == "string" && v.is_string()) return v.get<std::string>();
    if (type == "bool" && v.is_boolean()) return v.get<bool>();
    if (type == "vec3" && v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() &&
        v[2].is_number())
        return Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    throw std::runtime_error("bad value of type " + type);
}

}  // namespace

FileStore::FileStore(Engine& engine) : folder_(engine.config().user_dir / "store") {}

FileStore::FileStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::optional<FileStore::Address> FileStore::parse_address(const std::string& address,
                                                           std::string& error) const {
    auto at = address.find(tag_marker);
    Address a;
    if (at != std::string::npos) {
        a.file = address.substr(0, at);
        a.key = address.substr(at + tag_marker.size());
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
    auto text = read_text_file(path);
    if (!text) return std::nullopt;
    try {
        auto doc = nlohmann::json::parse(*text);
        if (!doc.is_object() || !doc.contains("values") || !doc["values"].is_object())
            throw std::runtime_error("not a store file");
        FileValues values;
        for (const auto& [key, value] : doc["values"].items()) values.emplace(key, decode(value));
        return values;
    } catch (const std::exception& e) {
        auto aside = keep_damaged_file(path);
        Log::error("Stored file " + path.string() + " is damaged (" + e.what() +
                   ") and reads as missing" +
                   (aside.empty() ? std::string() : "; kept as " + aside.string()));
        return std::nullopt;
    }
}

FileStore::FileValues* FileStore::file_values(const std::string& file) {
    if (auto it = files_.find(file); it != files_.end()) return &it->second;
    auto values = read_file(file);
    if (!values) return nullptr;
    return &files_.emplace(file, std::move(*values)).first->second;
}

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
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : files_[file]) values[key] = encode(value);
    nlohmann::json doc = {{"format", 1}, {"values", std::move(values)}};
    return write_file_atomically(folder_ / file, doc.dump(1));
}

std::string FileStore::remove(const std::string& file) {
    if (!is_plain_file_name(file)) return "not a store file name: \"" + file + "\"";
    files_.erase(file);
    dirty_.erase(file);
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

FileStore::Batch::~Batch() {
    if (!open_) return;
    if (auto err = commit(); !err.empty()) Log::error("Stored files not written: " + err);
}

std::string FileStore::Batch::commit() {
    if (!open_) return {};
    open_ = false;
    if (--store_.batch_depth_ > 0) return {};
    return store_.flush_dirty();
}

}  // namespace engine
