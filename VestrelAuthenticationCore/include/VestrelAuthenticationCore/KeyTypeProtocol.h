#pragma once
// The device key parameters of an authentication variant, registered in the dependency container.
#include "security/AccessControl.h"
#include "security/Keys.h"

#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

namespace hvk {

/// The keychain attribute of the extra entry of protected private keys.
enum class KeychainAccessAttribute { kSecAttrAccessible, kSecAttrAccessControl };
using KeychainAccessValue = std::variant<Accessibility, SecAccessControl>;

class KeyTypeProtocol {
public:
    virtual ~KeyTypeProtocol() = default;
    virtual KeyType keyType() const = 0;
    virtual int keyLengthInBits() const = 0;
    virtual KeychainAccessAttribute bioSecAccessControlKey() const = 0;
    virtual KeychainAccessValue bioSecAccessControlValue() const = 0;
};

/// The DER long-form length octets of a length of 128 or more: 0x80 + n, then n octets big-endian.
std::vector<std::uint8_t> lengthOctets(std::size_t length);

} // namespace hvk
