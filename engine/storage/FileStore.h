#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine {

using StoredValue = std::variant<int, float, std::string, bool, Vec3>;

// A typed key-value store of small files, addressed as "FILE?tag=KEY" (e.g.
// "coralFile.txt?tag=prefabPosition2"). Each file is one JSON document in the store's folder,
// always rewritten whole and atomically. A damaged or truncated file is reported as an error
// naming it, kept aside (see keep_damaged_file) and read as missing; a file with some values
// that are not valid keeps its other keys. A file that exists but cannot be read is never
// overwritten. Values that could not be read back (not finite, not UTF-8) are refused. Write
// errors are returned.
// Without a folder the store lives in memory only (tests).
class FileStore : public Service {
  public:
    // The largest file the store reads; a bigger one is kept aside and reads as missing.
    static constexpr std::uintmax_t kLargestFile = 4 * 1024 * 1024;

    // The game's store: "<user data>/store/".
    explicit FileStore(Engine& engine);
    // A store in `folder`, or in memory when `folder` is empty.
    explicit FileStore(std::filesystem::path folder);
    static FileStore& instance() { return Engine::current().service<FileStore>(); }

    bool exists(const std::string& file);
    // The value at `address` when present and of type T; a value of another type reads as absent.
    template <class T>
    std::optional<T> load(const std::string& address) {
        auto v = load_value(address);
        if (!v || !std::holds_alternative<T>(*v)) return std::nullopt;
        return std::get<T>(*v);
    }
    template <class T>
    T load(const std::string& address, T fallback) {
        return load<T>(address).value_or(std::move(fallback));
    }
    std::optional<StoredValue> load_value(const std::string& address);

    // Saves and writes the file through at once (or when the open batch commits). Returns an
    // error text, empty on success; on an error the stored value is left as it was.
    std::string save(const std::string& address, StoredValue value);
    std::string save(const std::string& address, const char* value) {
        return save(address, std::string(value));
    }
    // Deletes a whole file; deleting a missing file is no error.
    std::string remove(const std::string& file);

    // While a batch is open, saves change only memory; commit writes each changed file once.
    class Batch {
      public:
        explicit Batch(FileStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        std::string commit();

      private:
        FileStore& store_;
        bool open_ = true;
    };

    const std::filesystem::path& folder() const { return folder_; }

  private:
    using FileValues = std::map<std::string, StoredValue>;
    struct Address {
        std::string file, key;
    };

    std::optional<Address> parse_address(const std::string& address, std::string& error) const;
    FileValues* file_values(const std::string& file);
    std::optional<FileValues> read_file(const std::string& file);
    void set_aside_damaged(const std::string& file, const std::string& what,
                           const std::filesystem::path& copy);
    std::string write_file(const std::string& file);
    std::string flush_dirty();

    std::filesystem::path folder_;
    std::map<std::string, FileValues> files_;
    std::set<std::string> dirty_;
    std::set<std::string> unreadable_;  // present on disk but not read: never overwritten
    int batch_depth_ = 0;
};

}  // namespace engine
