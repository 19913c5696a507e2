/*
 * Drives the login, logout, terms and biometrics calls over fakes and checks what reaches the
 * scripted login client, which error comes back and how often the held identity is cleared. A
 * LoginFixture owns the fakes through shared pointers and services() hands those same objects to
 * the code under test, so a change made to a fake after the api is built is seen by the next call.
 * The tests read an outcome on the line after run(), which relies on the main queue being an
 * ImmediateScheduler. Storing of activation certificates is checked directly on a keychain fake,
 * without the fixture.
 */
#include "VestrelTolvoTwoAppAuth/TolvoTwoAppAuthApiClientLive.h"

#include "TolvoTestSupport.h"
#include "VestrelTolvoTwoAppAuth/TolvoTwoAppAuthConfig.h"
#include "di/Container.h"
#include "dispatch/ImmediateScheduler.h"

#include <gtest/gtest.h>

namespace hvk::tolvo {
namespace {

// The result of the parse is dereferenced unchecked, so a path added here must form a valid URL.
// The base already ends in a slash, hence paths without a leading one.
TolvoTwoAppAuthConfiguration loginTestConfiguration(std::optional<TermsAndConditions> terms) {
    auto url = [](const char* path) { return *URL::parse(std::string("https://mtls.bank.test/") + path); };
    return TolvoTwoAppAuthConfiguration{url("activate"), url("reactivate"), "static.p12",    "static.pw",
                                        url("login"),    url("logout"),     std::move(terms)};
}

// The links are positional: German, English, Italian, French. Swapping two would still compile but
// send a language to the wrong page. Against version 3, an accepted version of 2 or none is
// refused and 3 passes.
const TermsAndConditions versionThreeTerms{
    TermsAndConditions::Links{"https://bank.test/de", "https://bank.test/en", "https://bank.test/it",
                              "https://bank.test/fr"},
    3};

/// The login values over fakes: the device's keychain, a scripted login, terms and defaults.
struct LoginFixture {
    std::shared_ptr<DeviceKeychain> device = std::make_shared<DeviceKeychain>();
    std::shared_ptr<ScriptedLoginClient> client = std::make_shared<ScriptedLoginClient>();
    std::shared_ptr<BiometrySwitch> biometry = std::make_shared<BiometrySwitch>();
    // The pointer is always set; the optional inside it is what may be empty, meaning that no
    // terms were accepted yet. The getter and setter closures share this one cell, so a version
    // written through the api can be read back by the test.
    std::shared_ptr<std::optional<std::int64_t>> acceptedVersion =
        std::make_shared<std::optional<std::int64_t>>();
    std::shared_ptr<int> identityClears = std::make_shared<int>(0);
    std::string language = "de";
    CancellableSet keep;

    // The languageCode closure captures this, so the fixture must stay in place and outlive every
    // api built from it. The other closures hold copies of the shared pointers: change the fakes
    // through their members, since assigning a new object to client or biometry would leave an
    // existing api with the old one.
    TolvoTwoAppLoginServices services(std::optional<TermsAndConditions> terms = std::nullopt) {
        UserDefaultsClient defaults;
        defaults.getTermsConditionsVersion = [accepted = acceptedVersion] { return *accepted; };
        defaults.setTermsConditionsVersion = [accepted = acceptedVersion](std::int64_t version) {
            *accepted = version;
        };
        return TolvoTwoAppLoginServices{
            .cryptoClient = deviceCrypto(device),
            .userDefaultsClient = defaults,
            .mainQueue = std::make_shared<ImmediateScheduler>(),
            .authConfig = std::make_shared<TolvoTwoAppAuthConfig>(loginTestConfiguration(std::move(terms))),
            .authenticationClient = [client = client] { return client; },
            .secureLocalStore = [biometry = biometry] { return biometry; },
            .languageCode = [this] { return language; },
            .clearHeldIdentity = [clears = identityClears] { ++*clears; },
        };
    }
};

// The keychain is never activated here, yet the login succeeds, because the identity travels
// inside the certificate factor instead of being looked up.
TEST(TolvoTwoAppLoginApi, BiometricLoginPresentsTheClientIdentityWithAnEmptyPassword) {
    LoginFixture f;
    auto api = tolvoTwoAppAuthenticationApiClient(f.services());
    const auto identity = testIdentity();
    auto outcome = run(api.authenticateFactor(BiometricAuthenticationFactor::certificate{
                           std::make_shared<const SecIdentity>(identity)}),
                       f.keep);
    EXPECT_TRUE(outcome->finished);
    ASSERT_EQ(f.client->logins.size(), 1u);
    EXPECT_TRUE(sameIdentity(f.client->logins[0].first, identity));
    EXPECT_EQ(f.client->logins[0].second, "");

    // Factors without a certificate are refused before the login client is called, so the count of
    // logins stays at 1. Such a refusal also leaves the held identity alone, unlike a login that
    // was sent and failed.
    for (auto factor : {BiometricAuthenticationFactor(BiometricAuthenticationFactor::bioSecureId{"x"}),
                        BiometricAuthenticationFactor(BiometricAuthenticationFactor::none{})}) {
        auto refused = run(api.authenticateFactor(factor), f.keep);
        ASSERT_TRUE(refused->error);
        EXPECT_TRUE(refused->error->is<AuthenticationError::technical>());
    }
    EXPECT_EQ(f.client->logins.size(), 1u);
    EXPECT_EQ(*f.identityClears, 0);
}

TEST(TolvoTwoAppLoginApi, PinLoginNeedsTheAppPinIdentity) {
    LoginFixture f;
    auto api = tolvoTwoAppAuthenticationApiClient(f.services());
    // With an empty keychain the call ends in a technical error and nothing is sent. The same api
    // succeeds once the device is activated, so the identity has to be looked up for each login
    // and not when the api is built.
    auto without = run(api.authenticatePin("123456"), f.keep);
    ASSERT_TRUE(without->error);
    EXPECT_TRUE(without->error->is<AuthenticationError::technical>());
    EXPECT_TRUE(f.client->logins.empty());

    f.device->activate();
    auto with = run(api.authenticatePin("123456"), f.keep);
    EXPECT_TRUE(with->finished);
    ASSERT_EQ(f.client->logins.size(), 1u);
    EXPECT_TRUE(sameIdentity(f.client->logins[0].first, *f.device->appPinIdentity));
    EXPECT_EQ(f.client->logins[0].second, "123456");
}

// A wrong PIN keeps its own error so that it can be told apart, while a connection error is turned
// into a technical one. Either way the identity is cleared exactly once.
TEST(TolvoTwoAppLoginApi, FailedLoginsClearTheHeldIdentityExceptForUnacceptedTerms) {
    struct Case {
        Error failure;
        bool isWrongPin;
    };
    LoginFixture f;
    f.device->activate();
    auto api = tolvoTwoAppAuthenticationApiClient(f.services());
    const Case cases[] = {{Error(AuthenticationError(AuthenticationError::wrongPin{})), true},
                          {Error(URLError{URLError::Code::notConnectedToInternet, ""}), false}};
    for (const auto& c : cases) {
        // The failure is copied into the closure because the closure stays in the fixture after
        // this pass of the loop.
        f.client->loginAnswer = [failure = c.failure] { return Fail<Void>(failure); };
        // One fixture serves both cases, so the counter is compared with its value before the
        // call: 0 to 1, then 1 to 2.
        const int before = *f.identityClears;
        auto outcome = run(api.authenticatePin("1"), f.keep);
        ASSERT_TRUE(outcome->error);
        EXPECT_EQ(outcome->error->is<AuthenticationError::wrongPin>(), c.isWrongPin);
        EXPECT_EQ(outcome->error->is<AuthenticationError::technical>(), !c.isWrongPin);
        EXPECT_EQ(*f.identityClears, before + 1);
    }
}

// With 2 accepted and 3 current, login is refused with the link for the language; "rm" has no link
// of its own and gets the German one. Terms with a version but no links are still refused, with an
// empty link. Absent terms, or terms without a version, let the login pass even if nothing was
// ever accepted.
TEST(TolvoTwoAppLoginApi, TermsCheckAfterEverySuccessfulLogin) {
    struct Case {
        std::optional<std::int64_t> accepted;
        std::optional<TermsAndConditions> terms;
        std::string language;
        bool passes;
        // Read only for rows that are refused; in passing rows it is a filler.
        std::optional<std::string> link;
    };
    const Case cases[] = {
        {2, versionThreeTerms, "fr", false, "https://bank.test/fr"},
        {2, versionThreeTerms, "rm", false, "https://bank.test/de"},
        {2, versionThreeTerms, "de", false, "https://bank.test/de"},
        {std::nullopt, versionThreeTerms, "en", false, "https://bank.test/en"},
        {2, TermsAndConditions{std::nullopt, 3}, "it", false, std::nullopt},
        {3, versionThreeTerms, "en", true, std::nullopt},
        {std::nullopt, std::nullopt, "en", true, std::nullopt},
        {std::nullopt, TermsAndConditions{}, "en", true, std::nullopt},
    };
    for (const auto& c : cases) {
        // A fresh fixture for each row keeps the clear counter at 0 and stops an accepted version
        // from carrying over.
        LoginFixture f;
        f.device->activate();
        *f.acceptedVersion = c.accepted;
        f.language = c.language;
        auto api = tolvoTwoAppAuthenticationApiClient(f.services(c.terms));
        auto outcome = run(api.authenticatePin("1"), f.keep);
        EXPECT_EQ(outcome->finished, c.passes) << c.language;
        if (!c.passes) {
            ASSERT_TRUE(outcome->error);
            const auto* terms = outcome->error->as<AuthenticationError::termsNotAccepted>();
            ASSERT_TRUE(terms) << c.language;
            EXPECT_EQ(terms->terms, c.link) << c.language;
            EXPECT_EQ(*f.identityClears, 0) << "the identity stays for the terms screen";
        }
    }
}

TEST(TolvoTwoAppLoginApi, AcceptTermsRecordsTheVersionAtOnceSoTheNextLoginPasses) {
    LoginFixture f;
    f.device->activate();
    *f.acceptedVersion = 2;
    auto api = tolvoTwoAppAuthenticationApiClient(f.services(versionThreeTerms));
    // The returned publisher is held back until the end of the test, so the change from 2 to 3
    // checked next can come only from the call itself, not from a subscription.
    auto unsubscribed = api.acceptTerms();
    EXPECT_EQ(*f.acceptedVersion, 3);
    EXPECT_TRUE(run(api.authenticatePin("1"), f.keep)->finished);
    EXPECT_TRUE(run(unsubscribed, f.keep)->finished);
}

TEST(TolvoTwoAppLoginApi, TheLiveValuesKeepTheAcceptedTermsWhereTheClientReadsThem) {
    // The accepted version is the container's defaults' (the authentication client's too), not a
    // store of their own.
    LoginFixture f;
    // This container is shared by the whole process and the registrations are not removed
    // afterwards. Their closures therefore capture shared pointers and not the fixture, which is
    // gone when the test ends. They must be in place before the live services are built and used.
    auto& container = Container::shared();
    auto defaults = std::make_shared<UserDefaultsClient>();
    defaults->getTermsConditionsVersion = [accepted = f.acceptedVersion] { return *accepted; };
    defaults->setTermsConditionsVersion = [accepted = f.acceptedVersion](std::int64_t version) {
        *accepted = version;
    };
    container.register_<UserDefaultsClient>([defaults] { return defaults; });
    container.register_<CryptoClient>(
        [device = f.device] { return std::make_shared<CryptoClient>(deviceCrypto(device)); });
    container.register_<Scheduler>([] { return std::make_shared<ImmediateScheduler>(); }, "mainQueue");
    container.register_<TolvoTwoAppAuthConfigProtocol>(
        [] { return std::make_shared<TolvoTwoAppAuthConfig>(loginTestConfiguration(versionThreeTerms)); });
    auto api = tolvoTwoAppAuthenticationApiClient(tolvoTwoAppLiveLoginServices());
    EXPECT_TRUE(run(api.acceptTerms(), f.keep)->finished);
    EXPECT_EQ(*f.acceptedVersion, 3);
}

// A successful logout does not call the clearing hook; a failed one calls it once and reports the
// timeout as a technical error.
TEST(TolvoTwoAppLoginApi, LogoutFailureClearsTheIdentityAndUnsupportedStepsFailPlainly) {
    LoginFixture f;
    auto api = tolvoTwoAppAuthenticationApiClient(f.services());
    EXPECT_TRUE(run(api.logout(), f.keep)->finished);
    EXPECT_EQ(*f.identityClears, 0);
    f.client->logoutAnswer = [] { return Fail<Void>(Error(URLError{URLError::Code::timedOut, ""})); };
    auto failed = run(api.logout(), f.keep);
    ASSERT_TRUE(failed->error);
    EXPECT_TRUE(failed->error->is<AuthenticationError::technical>());
    EXPECT_EQ(*f.identityClears, 1);

    // The braced list needs all three calls to return the same publisher type.
    for (auto step :
         {api.setAppPin("1"), api.postOptionalUpdateAuthenticatePin("1", std::nullopt),
          api.postOptionalUpdateAuthenticateFactor(BiometricAuthenticationFactor::none{}, std::nullopt)}) {
        auto outcome = run(step, f.keep);
        ASSERT_TRUE(outcome->error);
        EXPECT_TRUE(outcome->error->is<AuthenticationError::technical>());
    }
}

// The same fetcher is asked again after each change to the fakes. No identity gives error, the app
// PIN identity alone gives biometricsChanged, and both together give no error at all.
TEST(TolvoTwoAppLoginApi, BiometricFactorAndAvailability) {
    LoginFixture f;
    auto fetcher = tolvoTwoAppBiometricsFetcherClient(f.services());
    auto missing = run(fetcher.getBiometricAuthenticationFactor(), f.keep);
    EXPECT_EQ(missing->error, BiometricsFetcherError::readingFailed);
    EXPECT_EQ(fetcher.checkBiometricsAvailability(), BiometricsFetcherError::error);

    f.device->appPinIdentity = testIdentity();
    EXPECT_EQ(fetcher.checkBiometricsAvailability(), BiometricsFetcherError::biometricsChanged);
    f.device->clientIdentity = testIdentity();
    EXPECT_EQ(fetcher.checkBiometricsAvailability(), std::nullopt);
    auto factor = run(fetcher.getBiometricAuthenticationFactor(), f.keep);
    ASSERT_EQ(factor->values.size(), 1u);
    const auto* certificate = factor->values[0].as<BiometricAuthenticationFactor::certificate>();
    ASSERT_TRUE(certificate && certificate->identity);
    EXPECT_TRUE(sameIdentity(*certificate->identity, *f.device->clientIdentity));

    // Both identities are still stored, so a locked biometry outranks a complete keychain.
    f.biometry->available = false;
    EXPECT_EQ(fetcher.checkBiometricsAvailability(), BiometricsFetcherError::biometricsLocked);
}

// The stored pair is always client first, PIN second, whatever the order of the list. Here PINHASH
// comes first, OTHER is ignored, and of the two CLIENTHASH entries the earlier one wins.
TEST(TolvoTwoAppLoginApi, StoredCertificatesAreMatchedByExactDigestInEitherOrder) {
    auto device = std::make_shared<DeviceKeychain>();
    const auto crypto = deviceCrypto(device);
    const std::vector<CertificateData> reversed{{"PINHASH", "pin certificate"},
                                                {"OTHER", "other"},
                                                {"CLIENTHASH", "client certificate"},
                                                {"CLIENTHASH", "later duplicate"}};
    storeActivationCertificates(crypto, reversed, "CLIENTHASH", "PINHASH");
    ASSERT_EQ(device->storedCertificates.size(), 1u);
    EXPECT_EQ(device->storedCertificates[0].first, "client certificate");
    EXPECT_EQ(device->storedCertificates[0].second, "pin certificate");

    // In turn: no list, an empty list, a list lacking the PIN certificate, and one whose client
    // digest differs only in case.
    const std::optional<std::vector<CertificateData>> refused[] = {
        std::nullopt,
        std::vector<CertificateData>{},
        std::vector<CertificateData>{{"CLIENTHASH", "client"}},
        std::vector<CertificateData>{{"clienthash", "client"}, {"PINHASH", "pin"}},
    };
    for (const auto& list : refused) {
        try {
            storeActivationCertificates(crypto, list, "CLIENTHASH", "PINHASH");
            ADD_FAILURE() << "stored without both certificates";
        } catch (ActivationError error) {
            EXPECT_EQ(error, ActivationError::certificateStoring);
        }
    }
    // Still the one pair from the first call: a refused list stores nothing, not even the client
    // certificate it did contain.
    EXPECT_EQ(device->storedCertificates.size(), 1u);
}

} // namespace
} // namespace hvk::tolvo
