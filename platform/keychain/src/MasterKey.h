#pragma once
// The per-installation key that seals keychain values, kept in a file readable only by its owner.
#include "security/Bytes.h"

#include <filesystem>

namespace hvk::keychain_detail {

class MasterKey {
public:
    static constexpr std::size_t size = 32;
    /// Reads the key file, creating it (mode 0600, atomically, the folder synced) on first use. Throws
    /// `KeychainError`.
    static MasterKey loadOrCreate(const std::filesystem::path& file);
    ~MasterKey();
    MasterKey(MasterKey&& other) noexcept;
    MasterKey(const MasterKey&) = delete;
    MasterKey& operator=(const MasterKey&) = delete;

    ByteView bytes() const { return key_; }

private:
    explicit MasterKey(Data key)
        : key_(std::move(key)) {}
    Data key_;
};

} // namespace hvk::keychain_detail
