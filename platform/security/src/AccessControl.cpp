/*
 * Builds an access control only from flag sets it can interpret, so a `SecAccessControl` never
 * carries unknown or contradictory bits.
 */
#include "security/AccessControl.h"

namespace hvk {

std::optional<SecAccessControl> SecAccessControl::create(Accessibility protection, AccessControlFlags flags) {
    constexpr std::uint32_t known = std::uint32_t(
        AccessControlFlags::userPresence | AccessControlFlags::biometryAny |
        AccessControlFlags::biometryCurrentSet | AccessControlFlags::devicePasscode |
        AccessControlFlags::or_ | AccessControlFlags::and_ | AccessControlFlags::privateKeyUsage);
    // An unknown bit, such as 1u << 2, rejects the whole set instead of being dropped.
    if ((std::uint32_t(flags) & ~known) != 0)
        return std::nullopt;
    if (contains(flags, AccessControlFlags::or_) && contains(flags, AccessControlFlags::and_))
        return std::nullopt;
    return SecAccessControl(protection, flags);
}

} // namespace hvk
