#include "MasterKey.h"

#include "keychain/Keychain.h"
#include "security/OwnerOnlyFiles.h"
#include "security/Random.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <openssl/crypto.h>
#include <system_error>
#include <unistd.h>

namespace hvk::keychain_detail {

namespace {

[[noreturn]] void fail(const std::string& what) {
    throw KeychainError(what + ": " + std::strerror(errno));
}

std::optional<Data> readKey(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        if (errno == ENOENT)
            return std::nullopt;
        fail("cannot open the keychain key file");
    }
    Data key(MasterKey::size + 1);
    std::size_t total = 0;
    while (total < key.size()) {
        ssize_t n = ::read(fd, key.data() + total, key.size() - total);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        total += std::size_t(n);
    }
    ::close(fd);
    if (total != MasterKey::size) {
        OPENSSL_cleanse(key.data(), key.size());
        throw KeychainError("the keychain key file is damaged");
    }
    key.resize(MasterKey::size);
    return key;
}

} // namespace

MasterKey MasterKey::loadOrCreate(const std::filesystem::path& file) {
    if (auto key = readKey(file))
        return MasterKey(std::move(*key));

    // Linked into place from a synced temporary file: a crash never leaves a short key file, and of two
    // processes racing to create it, one wins and the other reads the winner's key.
    Data key = secureRandomBytes(size);
    bool created = false;
    try {
        created = linkNewOwnerOnlyFile(file, key);
    } catch (const std::system_error& error) {
        OPENSSL_cleanse(key.data(), key.size());
        throw KeychainError(error.what());
    } catch (...) {
        OPENSSL_cleanse(key.data(), key.size());
        throw;
    }
    if (created)
        return MasterKey(std::move(key));
    OPENSSL_cleanse(key.data(), key.size());
    if (auto existing = readKey(file))
        return MasterKey(std::move(*existing));
    throw KeychainError("the keychain key file vanished");
}

MasterKey::~MasterKey() {
    if (!key_.empty())
        OPENSSL_cleanse(key_.data(), key_.size());
}

MasterKey::MasterKey(MasterKey&& other) noexcept
    : key_(std::move(other.key_)) {
    other.key_.clear();
}

} // namespace hvk::keychain_detail
