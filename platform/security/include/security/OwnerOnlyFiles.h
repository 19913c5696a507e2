#pragma once
// Files of the data folder that only their owner may read: the folder is made 0700 and its files 0600
// from the moment they exist, whatever the process's umask. Failures throw `std::system_error`.
#include "security/Bytes.h"

#include <filesystem>

namespace hvk {

/// Creates `folder` as 0700 when it does not exist, and so each missing parent it creates; a folder
/// that exists is left as it is.
void createOwnerOnlyFolder(const std::filesystem::path& folder);

/// Creates `file` as an empty 0600 file when it is missing, and sets an existing one to 0600 (files
/// of earlier versions may be wider). A symbolic link or anything but a regular file is refused.
void ensureOwnerOnlyFile(const std::filesystem::path& file);

/// Sets `file` to 0600 when it exists; nothing when it does not.
void restrictToOwnerIfPresent(const std::filesystem::path& file);

/// Sets a file that an earlier version wrote with the umask's mode to 0600 when it exists; one that
/// cannot be (a link, say) is left to be replaced at its next write.
void narrowEarlierFile(const std::filesystem::path& file) noexcept;

/// Prepares the files of a SQLite database before SQLite opens it: the main file as by
/// `ensureOwnerOnlyFile`, and its journal, -wal and -shm files, when present, set to 0600. SQLite
/// creates those itself with the main file's permissions.
void ensureOwnerOnlyDatabaseFiles(const std::filesystem::path& database);

/// Writes `bytes` to a new 0600 file and links it in as `file`, unless `file` exists: false then,
/// and nothing changed. The new file and then the folder are synced, so the name outlives a crash
/// and never names a short file.
bool linkNewOwnerOnlyFile(const std::filesystem::path& file, ByteView bytes);

/// Writes `bytes` to a new 0600 file and renames it over `file`, which then never names a short or
/// wider file. The new file and then the folder are synced.
void replaceOwnerOnlyFile(const std::filesystem::path& file, ByteView bytes);

/// Syncs the folder's entries to disk.
void syncFolder(const std::filesystem::path& folder);

} // namespace hvk
