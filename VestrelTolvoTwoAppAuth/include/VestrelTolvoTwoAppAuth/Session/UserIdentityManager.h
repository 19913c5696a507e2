#pragma once
// The client identity of the logged-in device, for the whole process: set by a login, cleared by a
// failed login or a logout, read during the TLS challenges of every session. Never persisted.
#include "keychain/SecKey.h"

#include <mutex>
#include <optional>

namespace hvk {

class UserIdentityManager {
public:
    /// Created on first use and never released.
    static UserIdentityManager& shared();

    /// A copy of the identity held now (the login flows may change it at any time).
    std::optional<SecIdentity> identity() const;
    void setIdentity(std::optional<SecIdentity> identity);

    UserIdentityManager() = default;
    UserIdentityManager(const UserIdentityManager&) = delete;
    UserIdentityManager& operator=(const UserIdentityManager&) = delete;

private:
    mutable std::mutex mutex_;
    std::optional<SecIdentity> identity_;
};

} // namespace hvk
