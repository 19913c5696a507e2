#pragma once
// Documents of the SDK sealed with AES-256-GCM in files of its data folder; each document's key is a
// random 32-byte keychain item of its own, so erasing a key makes its file unreadable for good.
#include "keychain/Keychain.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace hvk::strongauth {

class SealedStore {
public:
    SealedStore(std::shared_ptr<Keychain> keychain, std::filesystem::path folder);

    /// None when the document was never written. Throws `StrongAuthError` `stateUnreadable` for a file
    /// that does not open under its key (damaged, foreign, or its key gone) and `storageFailed` when the
    /// folder or the keychain cannot be used.
    std::optional<std::string> read(std::string_view name) const;
    /// Replaces the document atomically. Throws `StrongAuthError` `storageFailed`.
    void write(std::string_view name, std::string_view text);
    /// Removes the document and its key.
    void erase(std::string_view name);

private:
    std::filesystem::path fileOf(std::string_view name) const;
    std::optional<Data> key(std::string_view name) const;
    Data createKey(std::string_view name);

    std::shared_ptr<Keychain> keychain_;
    std::filesystem::path folder_;
};

} // namespace hvk::strongauth
