/*
 * Builds the zip archive in a temporary file beside the target and renames it into place once
 * closing has succeeded.
 */
#include "engine/assets/BundleWriter.h"

#include <zip.h>

namespace engine {

namespace {

std::string archive_error(zip_t* archive, const std::filesystem::path& file) {
    return "cannot write bundle " + file.string() + ": " + zip_strerror(archive);
}

}  // namespace

std::string write_bundle(const std::filesystem::path& file,
                         const std::map<std::string, std::string>& entries) {
    // libzip leaves no file behind for an archive without entries, so there would be nothing to
    // rename.
    if (entries.empty()) return "bundle " + file.string() + " would be empty";
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return "cannot make folder " + file.parent_path().string() + ": " + ec.message();
    auto tmp = file;
    tmp += ".tmp";
    int zerr = 0;
    // ZIP_TRUNCATE drops whatever an earlier interrupted write left under this name.
    zip_t* archive = zip_open(tmp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &zerr);
    if (!archive) return "cannot write bundle " + tmp.string();
    for (const auto& [name, bytes] : entries) {
        // The archive copies the bytes lazily on close; `entries` outlives that.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (!source ||
            zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            // The archive owns the source only after a successful add.
            if (source) zip_source_free(source);
            // The text is taken before the discard, which frees the archive it comes from.
            std::string err = archive_error(archive, file);
            zip_discard(archive);
            std::filesystem::remove(tmp, ec);
            return err;
        }
    }
    if (zip_close(archive) != 0) {
        std::string err = archive_error(archive, file);
        // A failed close leaves the archive open, so it still has to be discarded.
        zip_discard(archive);
        std::filesystem::remove(tmp, ec);
        return err;
    }
    std::filesystem::rename(tmp, file, ec);
    if (ec) return "cannot replace " + file.string() + ": " + ec.message();
    return {};
}

}  // namespace engine
