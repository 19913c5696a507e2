#pragma once
// When a stored item may be read (accessibility) and what the user must do first (access-control flags).
#include <cstdint>
#include <optional>

namespace hvk {

enum class Accessibility {
    whenUnlocked,
    afterFirstUnlock,
    whenUnlockedThisDeviceOnly,
    afterFirstUnlockThisDeviceOnly,
    whenPasscodeSetThisDeviceOnly, // removed with the device passcode
};

constexpr bool isThisDeviceOnly(Accessibility a) {
    return a == Accessibility::whenUnlockedThisDeviceOnly ||
           a == Accessibility::afterFirstUnlockThisDeviceOnly ||
           a == Accessibility::whenPasscodeSetThisDeviceOnly;
}

enum class AccessControlFlags : std::uint32_t {
    none = 0,
    userPresence = 1u << 0,
    biometryAny = 1u << 1,
    biometryCurrentSet = 1u << 3,
    devicePasscode = 1u << 4,
    or_ = 1u << 14,
    and_ = 1u << 15,
    privateKeyUsage = 1u << 30,
};

constexpr AccessControlFlags operator|(AccessControlFlags a, AccessControlFlags b) {
    return AccessControlFlags(std::uint32_t(a) | std::uint32_t(b));
}
constexpr bool contains(AccessControlFlags set, AccessControlFlags flag) {
    return (std::uint32_t(set) & std::uint32_t(flag)) != 0;
}

class SecAccessControl {
public:
    /// None for flags this layer does not know or for "or" together with "and".
    static std::optional<SecAccessControl> create(Accessibility protection, AccessControlFlags flags);

    Accessibility protection() const { return protection_; }
    AccessControlFlags flags() const { return flags_; }
    bool requiresBiometry() const {
        return contains(flags_, AccessControlFlags::biometryAny) ||
               contains(flags_, AccessControlFlags::biometryCurrentSet);
    }
    /// Bound to the enrolled biometrics at the time the item is stored.
    bool bindsBiometrySet() const { return contains(flags_, AccessControlFlags::biometryCurrentSet); }
    bool requiresAuthentication() const {
        return requiresBiometry() || contains(flags_, AccessControlFlags::userPresence) ||
               contains(flags_, AccessControlFlags::devicePasscode);
    }

    bool operator==(const SecAccessControl&) const = default;

private:
    SecAccessControl(Accessibility p, AccessControlFlags f)
        : protection_(p)
        , flags_(f) {}
    Accessibility protection_;
    AccessControlFlags flags_;
};

} // namespace hvk
