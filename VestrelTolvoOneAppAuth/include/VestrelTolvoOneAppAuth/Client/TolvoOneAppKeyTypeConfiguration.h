#pragma once
// The device key parameters of the one-app variant, registered as `KeyTypeProtocol`.
#include "VestrelAuthenticationCore/KeyTypeProtocol.h"

namespace hvk {

/// The device key parameters of the one-app variant: RSA 3072, usable only while the device has a
/// passcode, never leaving the device.
struct TolvoOneAppKeyTypeConfiguration final : KeyTypeProtocol {
    KeychainAccessAttribute bioSecAccessControlKey_ = KeychainAccessAttribute::kSecAttrAccessible;
    KeychainAccessValue bioSecAccessControlValue_ = Accessibility::whenPasscodeSetThisDeviceOnly;
    KeyType keyType_ = KeyType::rsa;
    int keyLengthInBits_ = 3072;

    KeyType keyType() const override { return keyType_; }
    int keyLengthInBits() const override { return keyLengthInBits_; }
    KeychainAccessAttribute bioSecAccessControlKey() const override { return bioSecAccessControlKey_; }
    KeychainAccessValue bioSecAccessControlValue() const override { return bioSecAccessControlValue_; }
};

} // namespace hvk
