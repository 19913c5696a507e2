/*
 * Keeps one optional identity for the whole process; a mutex guards it, and readers receive a
 * copy.
 */
#include "VestrelTolvoTwoAppAuth/Session/UserIdentityManager.h"

namespace hvk {

UserIdentityManager& UserIdentityManager::shared() {
    // Never deleted, so it remains usable during static destruction.
    static UserIdentityManager* const instance = new UserIdentityManager();
    return *instance;
}

std::optional<SecIdentity> UserIdentityManager::identity() const {
    std::lock_guard lock(mutex_);
    return identity_;
}

void UserIdentityManager::setIdentity(std::optional<SecIdentity> identity) {
    std::lock_guard lock(mutex_);
    identity_ = std::move(identity);
}

} // namespace hvk
