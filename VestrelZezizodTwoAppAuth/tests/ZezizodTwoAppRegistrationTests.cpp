// The variant's registrations: what each protocol resolves to, and how long it lives.
#include "VestrelAuthenticationCore/Contracts/SecondFactorConfiguration.h"
#include "VestrelAuthenticationCore/Interfaces/AuthenticationApi.h"
#include "VestrelAuthenticationCore/Interfaces/AuthenticationTextsConfiguration.h"
#include "VestrelAuthenticationCore/KeyTypeProtocol.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelZezizodTwoAppAuth/ZezizodTwoAppAuthModule.h"
#include "VestrelZezizodTwoAppAuth/ZezizodTwoAppMock.h"
#include "VestrelZezizodTwoAppAuth/ZezizodTwoAppProtocol.h"
#include "di/Container.h"
#include "reactive/Sources.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

class NoTransport final : public ZezizodAPIPublishersProtocol {
public:
    AnyPublisher<DataAndResponse, URLError> publisher(const URLRequest&) const override {
        return Fail<DataAndResponse>(
            URLError{URLError::Code::notConnectedToInternet, "https://auth.example"});
    }
};

TEST(TwoAppRegistrations, EachProtocolResolvesToTheVariantsServiceForItsLifetime) {
    TwoAppAuthCommonConfig::setShared(TwoAppAuthCommonConfig::TwoAppAuthCommonConfiguration{
        *URL::parse("https://apps.example/second-factor"), "Zezizod2FA"});
    ZezizodTwoAppAuthModule::registerServices();
    auto& container = Container::shared();
    // Counted after the module's own transport registration, which it replaces.
    auto transports = std::make_shared<int>(0);
    container
        .register_<ZezizodAPIPublishersProtocol>([transports] {
            ++*transports;
            return std::make_shared<NoTransport>();
        })
        .scope(Scope::application);

    const auto texts = container.resolve<SecondFactorTextsConfiguration>();
    EXPECT_EQ(texts, container.resolve<SecondFactorTextsConfiguration>());
    EXPECT_EQ(texts->title(), SecondFactorTextsConfiguration::zezizod2fa().title());
    EXPECT_EQ(texts->logoImage(), SecondFactorTextsConfiguration::zezizod2fa().logoImage());

    const auto key = container.resolve<KeyTypeProtocol>();
    EXPECT_EQ(key->keyType(), KeyType::ecSecPrimeRandom);
    EXPECT_EQ(key->keyLengthInBits(), 256);
    EXPECT_EQ(key->bioSecAccessControlKey(), KeychainAccessAttribute::kSecAttrAccessible);
    EXPECT_EQ(key->bioSecAccessControlValue(),
              KeychainAccessValue(Accessibility::whenPasscodeSetThisDeviceOnly));

    // A value like any other: what it was made with, and what is written to it later.
    ECCKeyTypeConfiguration other(Accessibility::afterFirstUnlock, KeychainAccessAttribute::kSecAttrAccessControl,
                                  KeyType::rsa, 2048);
    EXPECT_EQ(other.keyType(), KeyType::rsa);
    EXPECT_EQ(other.keyLengthInBits(), 2048);
    EXPECT_EQ(other.bioSecAccessControlKey(), KeychainAccessAttribute::kSecAttrAccessControl);
    EXPECT_EQ(other.bioSecAccessControlValue(), KeychainAccessValue(Accessibility::afterFirstUnlock));
    other.setKeyType(KeyType::ecSecPrimeRandom);
    other.setKeyLengthInBits(384);
    other.setBioSecAccessControlKey(KeychainAccessAttribute::kSecAttrAccessible);
    other.setBioSecAccessControlValue(Accessibility::whenUnlockedThisDeviceOnly);
    EXPECT_EQ(other.keyType(), KeyType::ecSecPrimeRandom);
    EXPECT_EQ(other.keyLengthInBits(), 384);
    EXPECT_EQ(other.bioSecAccessControlKey(), KeychainAccessAttribute::kSecAttrAccessible);
    EXPECT_EQ(other.bioSecAccessControlValue(), KeychainAccessValue(Accessibility::whenUnlockedThisDeviceOnly));

    // One live client answers both protocols, over the transport it resolved once; never the twin.
    const auto twoApp = container.resolve<ZezizodTwoAppProtocol>();
    const auto shared = container.resolve<ZezizodProtocol>();
    EXPECT_EQ(dynamic_cast<const ZezizodProtocol*>(twoApp.get()), shared.get());
    EXPECT_NE(dynamic_cast<ZezizodTwoAppAPI*>(twoApp.get()), nullptr);
    EXPECT_EQ(dynamic_cast<ZezizodTwoAppMock*>(twoApp.get()), nullptr);
    EXPECT_EQ(*transports, 1);

    // The reactivation dialog shows the registered value as it stands: the text, not its key.
    const auto reactivation = container.resolve<AuthenticationTextsConfigurationProtocol>();
    EXPECT_EQ(reactivation, container.resolve<AuthenticationTextsConfigurationProtocol>());
    EXPECT_EQ(reactivation->authenticationForgotAppPinReactivationDialogDescription(),
              L10n::authentication_forgot_app_pin_reactivation_dialog_description_2());
    EXPECT_NE(reactivation->authenticationForgotAppPinReactivationDialogDescription(),
              "authentication_forgot_app_pin_reactivation_dialog_description_2");

    TwoAppAuthCommonConfig::setShared(std::nullopt);
}

} // namespace
} // namespace hvk
