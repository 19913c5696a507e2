#pragma once
// The keychain names of each family of device keys, and the attribute sets built from them.
#include "VestrelAuthenticationCore/KeyTypeProtocol.h"
#include "keychain/Keychain.h"
#include "keychain/SecKey.h"

#include <memory>
#include <optional>
#include <string>

namespace hvk {

struct IdentityConfiguration {
    std::shared_ptr<const KeyTypeProtocol> keyTypeConfiguration;
    Data privateKeyLabel;
    Data privateKeyTag;
    Data publicKeyTag;
    std::string certificateLabel;
    bool attrIsPermanent = true;

    /// Created once, on first use, with the `KeyTypeProtocol` registered at that moment.
    static const IdentityConfiguration& client();
    static const IdentityConfiguration& appPin();
    static const IdentityConfiguration& nonPermanent();
    /// Created anew on every call.
    static IdentityConfiguration contract(const std::string& keychainId);

    /// The private-key set with the access pair; none when the pair's key and value do not fit.
    std::optional<SecKeyItemAttributes> standardPrivateKeyAttributes() const;
    /// The private-key set with "when passcode set, this device only" in place of the access pair.
    SecKeyItemAttributes appPinPrivateKeyAttributes() const;
    SecKeyGenerationAttributes keyPairGenerationAttributes(SecKeyItemAttributes privateKeyAttributes) const;
    KeychainQuery publicKeyQuery() const;
    KeychainQuery privateKeyQuery() const;
    KeychainQuery identityLookup() const;
    KeychainQuery certificateDelete() const;
    KeychainItem certificateAdd(const Certificate& certificate) const;
    /// The identity presence sets: the client's with its access pair, the app PIN's with passcode only.
    KeychainQuery identityPresence() const;

    static KeychainQuery keyDelete(const Data& tag);
    static KeychainQuery allKeys();
};

} // namespace hvk
