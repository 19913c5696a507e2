/*
 * Turns a PKCS#12 resource and its password into a client identity, reading the resource from a
 * folder that only the current user can access. Resource names carry the "Configuration/" prefix,
 * which is stripped to get a plain file name inside that folder. A provider registered in the
 * container takes precedence over the folder named by the environment. Reading resources reports
 * failure as an empty optional, while readClientIdentity throws certificateReading.
 */
#include "VestrelTolvoTwoAppAuth/Session/ClientIdentityReading.h"

#include "di/Container.h"
#include "keychain/PKCS12.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hvk {
namespace {

constexpr std::string_view identityResourceFolder = "Configuration/";

/// Owner-only: this user's, and nothing for group or others.
bool identityIsOwnerOnly(const struct stat& status) {
    // Mode 0600 passes; 0640 fails on the group's read bit. The owner is compared with the
    // effective user, not the real one.
    return status.st_uid == geteuid() && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

/// A plain file name: no folder, not "." or "..".
bool identityIsPlainName(std::string_view name) {
    // A slash could lead out of the folder, and a NUL would cut the path short when it is handed
    // to open as a C string.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

} // namespace

ProtectedFolderResources::ProtectedFolderResources(std::filesystem::path folder)
    : folder_(std::move(folder)) {}

std::optional<std::filesystem::path> ProtectedFolderResources::folderFromEnvironment() {
    const char* value = std::getenv(std::string(folderSetting).c_str());
    // A variable that is set but empty counts as unset.
    if (!value || !*value)
        return std::nullopt;
    return std::filesystem::path(value);
}

std::optional<Data> ProtectedFolderResources::bytes(std::string_view resourceName) const {
    if (!resourceName.starts_with(identityResourceFolder))
        return std::nullopt;
    // "Configuration/client.p12" becomes "client.p12", while "Configuration/a/b" leaves "a/b" and
    // is refused below.
    const auto name = resourceName.substr(identityResourceFolder.size());
    if (!identityIsPlainName(name) || folder_.empty())
        return std::nullopt;

    struct stat folderStatus {};
    // lstat does not follow a link, so a folder path that is itself a symbolic link fails the
    // directory test.
    if (lstat(folder_.c_str(), &folderStatus) != 0 || !S_ISDIR(folderStatus.st_mode) ||
        !identityIsOwnerOnly(folderStatus))
        return std::nullopt;
    const auto path = folder_ / std::string(name);
    // O_NOFOLLOW makes open fail when the file is a symbolic link; O_CLOEXEC keeps the descriptor
    // out of programs started later.
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat fileStatus {};
    std::optional<Data> result;
    // The checks run on the open descriptor, so they describe the very file being read even if the
    // path is replaced meanwhile.
    if (fstat(fd, &fileStatus) == 0 && S_ISREG(fileStatus.st_mode) && identityIsOwnerOnly(fileStatus)) {
        Data content;
        std::uint8_t buffer[4096];
        for (;;) {
            const ssize_t count = read(fd, buffer, sizeof buffer);
            if (count < 0) {
                // Result is still empty here, so a partly read file is never returned.
                content.clear();
                break;
            }
            if (count == 0) {
                // Set only at end of file. An empty file therefore gives present but empty data,
                // distinct from a failure.
                result = std::move(content);
                break;
            }
            content.insert(content.end(), buffer, buffer + count);
        }
    }
    close(fd);
    return result;
}

std::shared_ptr<const StaticCertificateResources> currentStaticCertificateResources() {
    if (auto registered = Container::shared().optional<StaticCertificateResources>())
        return registered;
    // With no folder configured the path is empty, and bytes then answers none for every name.
    return std::make_shared<ProtectedFolderResources>(
        ProtectedFolderResources::folderFromEnvironment().value_or(std::filesystem::path()));
}

SecIdentity readClientIdentity(const std::string& certificatePath, const std::string& password) {
    return readClientIdentity(certificatePath, password, *currentStaticCertificateResources());
}

SecIdentity readClientIdentity(const std::string& certificatePath, const std::string& password,
                               const StaticCertificateResources& resources) {
    auto bytes = resources.bytes(certificatePath);
    if (!bytes)
        throw ActivationError::certificateReading;
    std::vector<SecPKCS12ImportItem> items;
    const OSStatus status = SecPKCS12Import(*bytes, SecPKCS12ImportOptions{password}, items);
    // Exactly one item is accepted, so there is no guess about which identity to present.
    if (status != errSecSuccess || items.size() != 1 || !items.front().identity)
        throw ActivationError::certificateReading;
    return *items.front().identity;
}

} // namespace hvk
