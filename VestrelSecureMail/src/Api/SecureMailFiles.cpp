/*
 * Stores attachments as files in one folder below the temporary directory, open to the owner
 * alone, and removes them singly or together. Writing creates the folder when needed; removal of a
 * single file first checks that it lies directly in that folder. Once registered, the logout
 * subscription deletes the whole folder when the user is no longer authenticated.
 */
#include "VestrelSecureMail/Api/SecureMailFiles.h"

#include "VestrelCore/App/AppCore.h"
#include "foundation/TemporaryDirectory.h"
#include "pickers/PickedFileStore.h"
#include "reactive/AnyCancellable.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

namespace hvk {

namespace fs = std::filesystem;

namespace {

fs::path secureMailFolder() {
    return temporaryDirectory() / "securemail";
}

} // namespace

std::string SecureMailFiles::directory() {
    const auto folder = secureMailFolder();
    // An existing folder is no error here. The permissions are set on each call, so a folder left
    // from before is narrowed too.
    std::error_code error;
    fs::create_directory(folder, error);
    if (error)
        throw fs::filesystem_error("cannot create the secure-mail folder", folder, error);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
    return folder.string();
}

std::string SecureMailFiles::safeFileName(std::string_view suggested, std::string_view fallback) {
    // The same cleaning as a picked file's: no direction marks that disguise the type, a long name
    // cut at a character boundary with its extension kept.
    if (auto name = PickedFileStore::safeFileName(suggested))
        return *name;
    if (auto name = PickedFileStore::safeFileName(fallback))
        return *name;
    // Reached when both the suggested name and the fallback are rejected.
    return "attachment";
}

// A file of the same name is overwritten, so two attachments that share a name share one path.
URL SecureMailFiles::write(std::string_view bytes, std::string_view suggested, std::string_view fallback) {
    const auto path = fs::path(directory()) / safeFileName(suggested, fallback);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing before the check brings out errors that appear only when the buffer is flushed.
        out.close();
        if (!out)
            throw fs::filesystem_error("cannot write the attachment", path,
                                       std::make_error_code(std::errc::io_error));
    }
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    return URL::fileURL(path.string());
}

bool SecureMailFiles::contains(const URL& url) {
    if (!url.isFileURL())
        return false;
    // Both paths are resolved before they are compared, so links and ".." parts do not mislead the
    // check. Files in subfolders and the folder itself do not count as contained.
    const auto folder = fs::weakly_canonical(secureMailFolder());
    const auto file = fs::weakly_canonical(fs::path(url.path()));
    return file.parent_path() == folder;
}

void SecureMailFiles::remove(const URL& url) {
    if (!contains(url))
        return;
    std::error_code ignored;
    fs::remove(fs::path(url.path()), ignored);
}

void SecureMailFiles::removeAll() {
    std::error_code ignored;
    fs::remove_all(secureMailFolder(), ignored);
}

void SecureMailFiles::removeAtLogout() {
    // Repeated calls subscribe once, and the static subscription stays alive until the process
    // ends.
    static std::once_flag once;
    std::call_once(once, [] {
        static AnyCancellable subscription =
            AppCore::shared().authenticationState.publisher().sink([](const AuthState& state) {
                if (state.isNotAuthenticated())
                    removeAll();
            });
    });
}

} // namespace hvk
