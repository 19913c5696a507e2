/*
 * Pins down how the outcome types compare and how raw input turns into them. Equality looks only
 * at which case a value holds, so payloads need checks of their own, and the two conversions are
 * fed both matching and unknown input.
 */
#include "VestrelAuthenticationCore/Interfaces/AuthenticationOutcomes.h"
#include "VestrelAuthenticationCore/Interfaces/BiometricsFetcher.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

TEST(AuthenticationOutcomes, ErrorsAndMessagesCompareByCaseOnly) {
    // One attempt left equals a default payload, so code that depends on the remaining attempts
    // must read the payload and not compare errors.
    EXPECT_EQ(AuthenticationError(AuthenticationError::wrongPin{AppPinEntryRetryError::oneAttemptLeft}),
              AuthenticationError(AuthenticationError::wrongPin{}));
    EXPECT_EQ(AuthenticationError(AuthenticationError::wrongPin{AppPinEntryRetryError::oneAttemptLeft}),
              AuthenticationError(AuthenticationError::wrongPin{AppPinEntryRetryError::locked}));
    EXPECT_EQ(AuthenticationError(AuthenticationError::termsNotAccepted{"https://bank.example/terms"}),
              AuthenticationError(AuthenticationError::termsNotAccepted{}));
    EXPECT_NE(AuthenticationError(AuthenticationError::technical{}),
              AuthenticationError(AuthenticationError::passwordChange{}));
    // The two messages differ even in their case, yet the errors are equal: the comparison stops
    // at the outer case and does not descend into the list.
    EXPECT_EQ(AuthenticationError(AuthenticationError::maintenance{{MaintenanceMessage::plain{"a", "b"}}}),
              AuthenticationError(AuthenticationError::maintenance{{MaintenanceMessage::html{"<p>c</p>"}}}));

    const MaintenanceMessage plain{MaintenanceMessage::plain{"Title", "Text"}};
    const MaintenanceMessage otherPlain{MaintenanceMessage::plain{"Other", std::nullopt}};
    const MaintenanceMessage html{MaintenanceMessage::html{"Title"}};
    EXPECT_EQ(plain, otherPlain);
    EXPECT_NE(plain, html);
}

TEST(AuthenticationOutcomes, MultiContractStateComesOnlyFromItsRawValues) {
    EXPECT_EQ(multiContractState("addContract"), MultiContractState::addContract);
    EXPECT_EQ(multiContractState("switchContract"), MultiContractState::switchContract);
    // An empty string, other capitals, a leading space and a shortened name must all give no
    // state, so matching is exact, without trimming or case folding.
    for (const char* other : {"", "AddContract", "addcontract", " addContract", "switch"})
        EXPECT_EQ(multiContractState(other), std::nullopt) << other;
}

TEST(AuthenticationOutcomes, LocalAuthenticationCodesMapToFetcherErrors) {
    using E = BiometricsFetcherError;
    struct Case {
        int code;
        E expected;
    };
    // Three codes give cancelled and one gives locked. The rest, among them 0 and the positive 1,
    // fall to readingFailed, so an unexpected code still yields an error.
    const Case cases[] = {
        {-2, E::biometricsCancelled}, {-4, E::biometricsCancelled}, {-9, E::biometricsCancelled},
        {-8, E::biometricsLocked},    {-1, E::readingFailed},       {-3, E::readingFailed},
        {-5, E::readingFailed},       {-6, E::readingFailed},       {-7, E::readingFailed},
        {-10, E::readingFailed},      {-11, E::readingFailed},      {-1004, E::readingFailed},
        {0, E::readingFailed},        {1, E::readingFailed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(biometricsFetcherError(c.code), c.expected) << c.code;
    // The overload for LAError must agree with the one for plain integers.
    EXPECT_EQ(biometricsFetcherError(LAError{LAErrorCode::biometryLockout}), E::biometricsLocked);
    EXPECT_EQ(biometricsFetcherError(LAError{LAErrorCode::userCancel}), E::biometricsCancelled);
}

TEST(AuthenticationOutcomes, BiometricFactorsCompareByCaseOnly) {
    using F = BiometricAuthenticationFactor;
    EXPECT_EQ(F(F::bioSecureId{"first"}), F(F::bioSecureId{"second"}));
    EXPECT_NE(F(F::bioSecureId{"first"}), F(F::none{}));
    EXPECT_EQ(F(F::none{}), F(F::none{}));
    EXPECT_NE(F(F::certificate{}), F(F::none{}));
    EXPECT_EQ(F(F::certificate{}), F(F::certificate{}));
    // Comparison cannot show whether the id survived, so it is read from the payload.
    EXPECT_EQ(F(F::bioSecureId{"kept"}).as<F::bioSecureId>()->id, "kept");
}

} // namespace
} // namespace hvk
