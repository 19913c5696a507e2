#pragma once
// The two-app activation over the IAM back-end: the OAuth login in the web-authentication session
// gives the login token, the activation application opens with it (and the app-version step the
// server may ask for), then the app PIN and a device token with a new P-256 device key. A failed
// set-up clears the activation so the next start begins anew.
#include "VestrelAuthenticationCore/BioSecureStorageClient.h"
#include "VestrelAuthenticationCore/CryptoClient.h"
#include "VestrelAuthenticationCore/Interfaces/AuthenticationProtocol.h"
#include "VestrelAuthenticationCore/KeyTypeProtocol.h"
#include "VestrelAuthenticationCore/OAuth/OAuthLoginFlow.h"
#include "VestrelCore/App/TechnicalStorageClient.h"
#include "VestrelZezizodTwoAppAuth/ZezizodTwoAppProtocol.h"
#include "defaults/UserDefaults.h"
#include "dispatch/Scheduler.h"
#include "reactive/AnyCancellable.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

/// The device key parameters of the two-app variant: a value of four stored properties, each
/// readable and writable; the module registers EC P-256, usable only on this device while a
/// passcode is set.
class ECCKeyTypeConfiguration final : public KeyTypeProtocol {
public:
    ECCKeyTypeConfiguration(KeychainAccessValue bioSecAccessControlValue, KeychainAccessAttribute bioSecAccessControlKey,
                            KeyType keyType, int keyLengthInBits)
        : bioSecAccessControlValue_(std::move(bioSecAccessControlValue))
        , bioSecAccessControlKey_(bioSecAccessControlKey)
        , keyType_(keyType)
        , keyLengthInBits_(keyLengthInBits) {}

    KeyType keyType() const override { return keyType_; }
    int keyLengthInBits() const override { return keyLengthInBits_; }
    KeychainAccessAttribute bioSecAccessControlKey() const override { return bioSecAccessControlKey_; }
    KeychainAccessValue bioSecAccessControlValue() const override { return bioSecAccessControlValue_; }

    void setKeyType(KeyType value) { keyType_ = value; }
    void setKeyLengthInBits(int value) { keyLengthInBits_ = value; }
    void setBioSecAccessControlKey(KeychainAccessAttribute value) { bioSecAccessControlKey_ = value; }
    void setBioSecAccessControlValue(KeychainAccessValue value) { bioSecAccessControlValue_ = std::move(value); }

private:
    KeychainAccessValue bioSecAccessControlValue_;
    KeychainAccessAttribute bioSecAccessControlKey_;
    KeyType keyType_;
    int keyLengthInBits_;
};

/// The JWK coordinate text of the registration body. The back-end reads "x" and "y" as standard
/// base64 with "=" padding (not the base64url of RFC 7518), so they stay in that form here.
std::string zezizodJwkCoordinate(ByteView coordinate);

/// The registration body of a device token for the uncompressed public key 04 || x || y; none when
/// the key is not 65 bytes long. Without a model identifier the body has no "label".
std::optional<RegisterDeviceTokenBody> deviceTokenRegistrationBody(ByteView uncompressedPublicKey,
                                                                   const std::optional<std::string>& label,
                                                                   const std::string& serial);

class ZezizodTwoAppAuthClient final : public TwoAppAuthenticationProtocol {
public:
    struct Services {
        /// None without OAuth settings: the web login then fails at once.
        std::shared_ptr<const OAuthConfigurationProtocol> authConfiguration;
        std::shared_ptr<const ZezizodTwoAppProtocol> zezizod;
        CryptoClient cryptoClient;
        BioSecureStorageClient bioSecureStorageClient;
        TechnicalStorageClient technicalStorageClient;
        UserDefaults userDefaults;
        SchedulerPtr mainQueue;
        OAuthLoginFlow::Options oauth;
        /// The app-version steps (a new handler over a freshly resolved client each time).
        std::function<AnyPublisher<std::optional<NextAuthStep>, ZezizodAPIError>(std::optional<NextAuthStep>)>
            handleAppUpdate;
        std::function<Date()> now;
        /// The hardware model identifier, when the device gives one.
        std::optional<std::string> deviceLabel;
        std::string deviceSerial;
        /// Diagnostic output; never given a token or a secret.
        std::function<void(const std::string&)> debugLog;
    };

    explicit ZezizodTwoAppAuthClient(Services services)
        : services_(std::make_shared<const Services>(std::move(services))) {}
    /// The services of the dependency container.
    static std::shared_ptr<ZezizodTwoAppAuthClient> make();

    static constexpr const char* optionalAppUpdateCheckShownDateKey = "optionalAppUpdateCheckShownDate";
    std::string optionalAppUpdateCheckDisplayDate() const;

    AnyPublisher<std::string, Error>
    authenticateUsingOAuth(std::shared_ptr<ViewController> presenter) override;
    AnyPublisher<Void, Error> initiateActivationFlow(std::string accessToken) override;
    AnyPublisher<Void, Error> authenticate(const SecIdentity& identity, std::string text) override;
    AnyPublisher<Void, AuthenticationError> activateAfterAppUpdate(std::optional<NextAuthStep> step) override;

    AnyPublisher<Void, Error> activateBiometrics(std::shared_ptr<LAContext> context) override;
    AnyPublisher<Void, Error> skipActivatingBiometrics() override;
    AnyPublisher<bool, Error> checkForExistingAppPin() override;
    AnyPublisher<Void, Error> sendSelectedOptionForSettingAppPin(AppPinSelectionOption option) override;
    AnyPublisher<bool, Error> activateAppPin(std::optional<std::string> accessToken,
                                             std::string appPin) override;
    AnyPublisher<bool, Error> reactivate(std::string appPin) override;
    bool isActivated() override;
    bool shouldDeactivateAfterBiometricChange() override { return true; }
    AnyPublisher<Void, Error> logout() override;
    void clearUserActivationData(const std::function<void()>& completion) override;
    void clearAllUserActivations() override;
    bool isSoftLockFunctionalityAvailable() override { return true; }
    AnyPublisher<Void, AuthenticationError> authenticateOnActivation() override;
    AnyPublisher<Void, Error> syncContracts() override;
    bool shouldShowContractSwitcher() override { return false; }
    std::optional<MultiContractState> multiContractState() const override { return multiContractState_; }
    void setMultiContractState(std::optional<MultiContractState> state) override {
        multiContractState_ = state;
    }

private:
    void clearActivation() const;
    AnyPublisher<Void, ZezizodAPIError> afterActivationStep(std::optional<NextAuthStep> step) const;

    std::shared_ptr<const Services> services_;
    std::optional<MultiContractState> multiContractState_;
    /// The running background deletions of replaced device tokens.
    std::shared_ptr<std::vector<AnyCancellable>> deletions_ = std::make_shared<std::vector<AnyCancellable>>();
};

} // namespace hvk
