/*
 * Seals each named document with AES-GCM into its own file and keeps the matching key as a
 * keychain item. Writing fetches the key, or makes one on first use, then seals the text and
 * replaces the file; reading goes the opposite way and makes no key. The document's name picks the
 * file, the keychain account and the authenticated data, so it has to stay the same between write
 * and read.
 */
#include "SealedStore.h"

#include "security/AES.h"
#include "security/CryptoError.h"
#include "security/OwnerOnlyFiles.h"
#include "security/Random.h"
#include "strongauth/StrongAuthError.h"

#include <fstream>
#include <iterator>

namespace hvk::strongauth {
namespace {

constexpr std::string_view keyService = "hvk.strongauth";
// 16,777,216 bytes. read() refuses a larger file before loading any of it into memory.
constexpr std::size_t maxSealedFile = 16 * 1024 * 1024;

KeychainQuery keyQuery(std::string_view name) {
    KeychainQuery query;
    query.service = std::string(keyService);
    query.account = std::string(name) + ".key";
    return query;
}

std::string aadOf(std::string_view name) {
    // The name "state" gives "hvk.strongauth.state.v1". Because this text is authenticated, a
    // sealed box opens only under the name it was written for.
    return "hvk.strongauth." + std::string(name) + ".v1";
}

} // namespace

SealedStore::SealedStore(std::shared_ptr<Keychain> keychain, std::filesystem::path folder)
    : keychain_(std::move(keychain))
    , folder_(std::move(folder)) {}

std::filesystem::path SealedStore::fileOf(std::string_view name) const {
    return folder_ / (std::string(name) + ".sealed");
}

std::optional<Data> SealedStore::key(std::string_view name) const {
    auto query = keyQuery(name);
    query.returnData = true;
    std::vector<KeychainItem> items;
    const OSStatus status = keychain_->copyMatching(query, &items);
    if (status == errSecItemNotFound)
        return std::nullopt;
    // Success without an item or its data is an error, not a missing key: if it passed for
    // missing, write() would replace the key.
    if (status != errSecSuccess || items.empty() || !items.front().valueData)
        throw StrongAuthError(StrongAuthErrorCode::storageFailed,
                              "the state key cannot be read from the keychain");
    return items.front().valueData;
}

Data SealedStore::createKey(std::string_view name) {
    KeychainItem item;
    item.service = std::string(keyService);
    item.account = std::string(name) + ".key";
    // Readable from the first unlock after a restart, even when the screen is locked again, and
    // not carried over to another device by a backup.
    item.accessible = Accessibility::afterFirstUnlockThisDeviceOnly;
    item.valueData = secureRandomBytes(32);
    if (keychain_->replace(keyQuery(name), item) != errSecSuccess)
        throw StrongAuthError(StrongAuthErrorCode::storageFailed,
                              "the state key cannot be stored in the keychain");
    return *item.valueData;
}

std::optional<std::string> SealedStore::read(std::string_view name) const {
    const auto file = fileOf(name);
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return std::nullopt;
    const auto size = std::filesystem::file_size(file, error);
    if (error || size > maxSealedFile)
        throw StrongAuthError(StrongAuthErrorCode::stateUnreadable,
                              "the " + std::string(name) + " file is unusable");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw StrongAuthError(StrongAuthErrorCode::storageFailed,
                              "the " + std::string(name) + " file cannot be read");
    const Data sealed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto stateKey = key(name);
    // Not reported as none, because loadLocked() takes none for a first launch and would write
    // fresh state over the file.
    if (!stateKey)
        throw StrongAuthError(StrongAuthErrorCode::stateUnreadable,
                              "the " + std::string(name) + " file has no key in the keychain");
    try {
        const auto box = AESGCMSealedBox::fromCombined(sealed);
        return stringFromData(AESGCM::open(*stateKey, box, byteView(aadOf(name))));
    } catch (const CryptoError&) {
        throw StrongAuthError(StrongAuthErrorCode::stateUnreadable,
                              "the " + std::string(name) + " file is damaged or was not written here");
    }
}

void SealedStore::write(std::string_view name, std::string_view text) {
    try {
        createOwnerOnlyFolder(folder_);
        auto stateKey = key(name);
        // The key is stored before the file is written, so an interruption between the two on
        // first use leaves a key without a file, which still reads as never written.
        if (!stateKey)
            stateKey = createKey(name);
        const auto box = AESGCM::seal(*stateKey, byteView(text), byteView(aadOf(name)));
        replaceOwnerOnlyFile(fileOf(name), box.combined());
    } catch (const StrongAuthError&) {
        // Keychain failures keep their own message; other exceptions become storageFailed below.
        throw;
    } catch (const std::exception&) {
        throw StrongAuthError(StrongAuthErrorCode::storageFailed,
                              "the " + std::string(name) + " file cannot be written");
    }
}

void SealedStore::erase(std::string_view name) {
    std::error_code error;
    // The error code is not looked at, so the key's deletion is attempted even if the file could
    // not be removed.
    std::filesystem::remove(fileOf(name), error);
    keychain_->delete_(keyQuery(name));
}

} // namespace hvk::strongauth
