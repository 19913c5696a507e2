#include "VestrelSecureMail/Api/SecureMailFiles.h"

#include "VestrelCore/App/AppCore.h"
#include "foundation/TemporaryDirectory.h"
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

/// The last path piece of `name` without control characters; empty when nothing is left.
std::string secureMailBaseName(std::string_view name) {
    const auto slash = name.find_last_of("/\\");
    if (slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    std::string out;
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F)
            continue;
        out += ch;
    }
    // Leading and trailing blanks make names that look alike but differ.
    const auto first = out.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    out = out.substr(first, out.find_last_not_of(' ') - first + 1);
    if (out == "." || out == "..")
        return {};
    // Longer names fail to open on most file systems.
    if (out.size() > 255)
        out.resize(255);
    return out;
}

} // namespace

std::string SecureMailFiles::directory() {
    const auto folder = secureMailFolder();
    std::error_code error;
    fs::create_directory(folder, error);
    if (error)
        throw fs::filesystem_error("cannot create the secure-mail folder", folder, error);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
    return folder.string();
}

std::string SecureMailFiles::safeFileName(std::string_view suggested, std::string_view fallback) {
    auto name = secureMailBaseName(suggested);
    if (name.empty())
        name = secureMailBaseName(fallback);
    if (name.empty())
        name = "attachment";
    return name;
}

URL SecureMailFiles::write(std::string_view bytes, std::string_view suggested, std::string_view fallback) {
    const auto path = fs::path(directory()) / safeFileName(suggested, fallback);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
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
