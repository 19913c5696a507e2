#pragma once
// A keychain on a simulated device in a temporary folder, the one-app key parameters registered in the
// container for the whole test program, and self-signed certificates as a back-end would issue them.
#include "VestrelAuthenticationCore/CryptoClient.h"
#include "VestrelAuthenticationCore/KeyTypeProtocol.h"
#include "dispatch/TestScheduler.h"
#include "foundation/TemporaryDirectory.h"
#include "keychain/Keychain.h"
#include "localauth/ScriptedPromptPresenter.h"
#include "localauth/SimulatedDevice.h"

#include <memory>
#include <string>

namespace hvk::fixtures {

struct KeyParameters final : KeyTypeProtocol {
    KeyType type = KeyType::rsa;
    int bits = 3072;
    KeychainAccessAttribute accessKey = KeychainAccessAttribute::kSecAttrAccessible;
    KeychainAccessValue accessValue = Accessibility::whenPasscodeSetThisDeviceOnly;

    KeyType keyType() const override { return type; }
    int keyLengthInBits() const override { return bits; }
    KeychainAccessAttribute bioSecAccessControlKey() const override { return accessKey; }
    KeychainAccessValue bioSecAccessControlValue() const override { return accessValue; }
};

/// Registers `parameters` as the container's key parameters.
void registerKeyParameters(std::shared_ptr<const KeyParameters> parameters);
/// The one-app variant's: RSA 3072, "when passcode set, this device only".
std::shared_ptr<const KeyParameters> oneAppKeyParameters();

/// A self-signed certificate (DER) over a new P-256 key, base64 as the back-end sends it.
std::string issuedCertificateBase64(const std::string& commonName);

struct KeysFixture {
    KeysFixture()
        : folder("keys") {
        device->setPasscodeSet(true);
        device->setBiometricsEnrolled(true);
        device->setPromptPresenter(prompt);
        keychain = std::make_shared<Keychain>(folder.path(), device);
        crypto = CryptoClient::live(keychain, scheduler);
    }

    /// How many key items the keychain holds.
    std::size_t keyCount() const;
    std::size_t certificateCount() const;

    ScopedTemporaryDirectory folder;
    std::shared_ptr<SimulatedDevice> device = std::make_shared<SimulatedDevice>();
    std::shared_ptr<ScriptedPromptPresenter> prompt = std::make_shared<ScriptedPromptPresenter>();
    std::shared_ptr<Keychain> keychain;
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    CryptoClient crypto;
};

} // namespace hvk::fixtures
