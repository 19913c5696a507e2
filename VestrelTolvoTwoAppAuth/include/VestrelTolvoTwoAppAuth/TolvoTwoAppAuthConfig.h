#pragma once
// The variant's configuration as loaded from the main bundle, and its device key type.
#include "VestrelAuthenticationCore/KeyTypeProtocol.h"
#include "VestrelTolvoTwoAppAuth/TolvoTwoAppAuthConfigProtocol.h"

namespace hvk {

class Bundle;

struct TolvoTwoAppAuthConfig final : TolvoTwoAppAuthConfigProtocol {
    /// Reads "Configuration/auth_config" of the main bundle; stops the program when it is unusable.
    TolvoTwoAppAuthConfig();
    explicit TolvoTwoAppAuthConfig(const Bundle& bundle);
    explicit TolvoTwoAppAuthConfig(TolvoTwoAppAuthConfiguration configuration)
        : authConfig_(std::move(configuration)) {}

    const TolvoTwoAppAuthConfiguration& authConfig() const override { return authConfig_; }
    std::string activateAccessTokenStaticClientCertificate() const override {
        return authConfig_.activateAccessTokenStaticClientCertificate;
    }
    std::string activateAccessTokenStaticClientCertificatePassword() const override {
        return authConfig_.activateAccessTokenStaticClientCertificatePassword;
    }

private:
    TolvoTwoAppAuthConfiguration authConfig_;
};

/// RSA 3072 keys; the client key is usable only with the biometrics enrolled now, on this device,
/// while a passcode is set.
struct TolvoTwoAppKeyTypeConfiguration final : KeyTypeProtocol {
    KeychainAccessAttribute bioSecAccessControlKey_ = KeychainAccessAttribute::kSecAttrAccessControl;
    KeychainAccessValue bioSecAccessControlValue_;
    KeyType keyType_ = KeyType::rsa;
    int keyLengthInBits_ = 3072;

    /// With the biometric access control of the protected store; stops the program without one.
    TolvoTwoAppKeyTypeConfiguration();

    KeyType keyType() const override { return keyType_; }
    int keyLengthInBits() const override { return keyLengthInBits_; }
    KeychainAccessAttribute bioSecAccessControlKey() const override { return bioSecAccessControlKey_; }
    KeychainAccessValue bioSecAccessControlValue() const override { return bioSecAccessControlValue_; }
};

} // namespace hvk
