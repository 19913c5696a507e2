/*
 * Builds a OneAppAuthClientFailing from one recording closure per operation, calls each operation
 * once and compares the recorded names with the expected ones. The closures share a single log,
 * and a second list grows beside the calls in the same order. A closure that landed in another
 * operation's field therefore shows up as a wrong name at a known position. The multi-contract
 * state takes no closure, so it is checked on its own, before the calls and after them.
 */
#include "VestrelOneApp/Mocks/OneAppAuthClientFailing.h"

#include "reactive/Sources.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

// Fixes the output type to Void, so a closure names just the failure type it needs. The declared
// return type turns the Empty into an AnyPublisher, which gives the lambdas that use this helper a
// plain AnyPublisher result.
template <class F> AnyPublisher<Void, F> none() {
    return Empty<Void, F>();
}

// Many closures share a type, so only running each operation shows that they landed in their own fields.
TEST(OneAppAuthClientFailingTest, EveryOperationRunsItsOwnClosure) {
    // Each lambda copies this pointer, not the vector, so all of them append to one log even after
    // the client has taken them over. Capturing the vector by value would leave each closure with
    // its own list and this one empty.
    auto calls = std::make_shared<std::vector<std::string>>();
    // The arguments are matched by position alone. Eight of these lambdas take nothing and return
    // bool, and four take one string and return a Void publisher failing with OneAppAuthError, so
    // swapping two of a kind still compiles. When an operation is added or moved in the
    // constructor, its lambda has to move here to the same position.
    OneAppAuthClientFailing client(
        [calls]() {
            calls->push_back("isActivated");
            return false;
        },
        [calls](std::string, ActivationCodeType) {
            calls->push_back("submitActivationCode");
            return none<OneAppAuthError>();
        },
        [calls]() {
            calls->push_back("requestSMSConfirmationCode");
            // The output is a model rather than Void, so the helper above does not fit and the
            // publisher is written out. The other closures with a bool, model or list output do
            // the same.
            return Empty<RequestSMSConfirmationCodeModel, OneAppAuthError>();
        },
        [calls](std::string) {
            calls->push_back("submitSMSConfirmationCode");
            return none<OneAppAuthError>();
        },
        [calls](std::optional<std::string>, std::string) {
            calls->push_back("activateAppPin");
            return Empty<bool, Error>();
        },
        [calls](std::shared_ptr<LAContext>) {
            calls->push_back("activateBiometrics");
            return none<Error>();
        },
        [calls]() {
            calls->push_back("enrollAccount");
            return none<OneAppAuthError>();
        },
        [calls](std::string) {
            calls->push_back("enrollAccountWithCode");
            return none<OneAppAuthError>();
        },
        [calls]() {
            calls->push_back("skipActivatingBiometrics");
            return none<Error>();
        },
        [calls]() {
            calls->push_back("checkForExistingAppPin");
            return Empty<bool, Error>();
        },
        [calls](AppPinSelectionOption) {
            calls->push_back("sendSelectedOptionForSettingAppPin");
            return none<Error>();
        },
        [calls]() {
            calls->push_back("shouldDeactivateAfterBiometricChange");
            return false;
        },
        [calls](std::string) {
            calls->push_back("reactivate");
            return Empty<bool, Error>();
        },
        [calls]() {
            calls->push_back("logout");
            return none<Error>();
        },
        [calls](const std::function<void()>&) { calls->push_back("clearUserActivationData"); },
        [calls]() { calls->push_back("clearAllUserActivations"); },
        [calls]() {
            calls->push_back("authenticate");
            return none<AuthenticationError>();
        },
        [calls]() {
            calls->push_back("isSoftLockFunctionalityAvailable");
            return false;
        },
        [calls](std::string) {
            calls->push_back("executeAccountRecovery");
            return none<OneAppAuthError>();
        },
        [calls]() {
            calls->push_back("viewAfterQRScan");
            // Wrapped by hand, so the lambda's deduced return type is AnyView and not Text.
            return AnyView(Text("after"));
        },
        [calls]() {
            calls->push_back("isActivationWithCodeFunctionalityAvailable");
            return false;
        },
        [calls]() {
            calls->push_back("areAdditionalStepsNeededAfterBiometrics");
            return false;
        },
        [calls]() {
            calls->push_back("areAdditionalStepsNeededAfterVerificationCheck");
            return false;
        },
        [calls]() {
            calls->push_back("requiresAdditionalAuthenticationSteps");
            return Empty<AdditionalAuthenticationStepModel, AuthenticationError>();
        },
        [calls]() {
            calls->push_back("retrievePhoneNumbers");
            return Empty<std::vector<PhoneNumberOption>, OneAppAuthError>();
        },
        [calls](std::string) {
            calls->push_back("choosePhoneNumber");
            return none<OneAppAuthError>();
        },
        [calls]() {
            calls->push_back("authenticateOnActivation");
            return none<AuthenticationError>();
        },
        [calls]() {
            calls->push_back("showSuccessViewAfterBiometrics");
            return false;
        },
        [calls]() {
            calls->push_back("syncContracts");
            return none<Error>();
        },
        [calls]() {
            calls->push_back("shouldShowContractSwitcher");
            return false;
        },
        [calls]() {
            calls->push_back("retrieveTermsOfService");
            return none<Error>();
        },
        [calls]() {
            calls->push_back("acceptTerms");
            return none<AuthenticationError>();
        });
    // Read before any operation or setter has run, so this covers the state the constructor leaves
    // behind.
    EXPECT_FALSE(client.multiContractState()) << "absent after construction";
    // Grows by one name after each call. Keep each call and its name together and in step: a call
    // without its name shifts all later entries and fails the comparison at the end.
    std::vector<std::string> expected;
    // Results are dropped here and below, and no publisher is subscribed to. The log therefore
    // fills only if the client runs the closure when the operation is called, not later on
    // subscription.
    client.isActivated();
    expected.emplace_back("isActivated");
    client.submitActivationCode("code", ActivationCodeType::qrCode);
    expected.emplace_back("submitActivationCode");
    client.requestSMSConfirmationCode();
    expected.emplace_back("requestSMSConfirmationCode");
    client.submitSMSConfirmationCode("123456");
    expected.emplace_back("submitSMSConfirmationCode");
    client.activateAppPin(std::nullopt, "1357");
    expected.emplace_back("activateAppPin");
    // A null context is enough, because the closure ignores its argument. The same holds for the
    // codes, pins and ids passed to the other calls.
    client.activateBiometrics(nullptr);
    expected.emplace_back("activateBiometrics");
    client.enrollAccount();
    expected.emplace_back("enrollAccount");
    client.enrollAccountWithCode("code");
    expected.emplace_back("enrollAccountWithCode");
    client.skipActivatingBiometrics();
    expected.emplace_back("skipActivatingBiometrics");
    client.checkForExistingAppPin();
    expected.emplace_back("checkForExistingAppPin");
    client.sendSelectedOptionForSettingAppPin(AppPinSelectionOption::setNewAppPin);
    expected.emplace_back("sendSelectedOptionForSettingAppPin");
    client.shouldDeactivateAfterBiometricChange();
    expected.emplace_back("shouldDeactivateAfterBiometricChange");
    client.reactivate("1357");
    expected.emplace_back("reactivate");
    client.logout();
    expected.emplace_back("logout");
    // The recording closure does not run this completion, so an empty one will do.
    client.clearUserActivationData([] {});
    expected.emplace_back("clearUserActivationData");
    client.clearAllUserActivations();
    expected.emplace_back("clearAllUserActivations");
    client.authenticate();
    expected.emplace_back("authenticate");
    client.isSoftLockFunctionalityAvailable();
    expected.emplace_back("isSoftLockFunctionalityAvailable");
    client.executeAccountRecovery("1357");
    expected.emplace_back("executeAccountRecovery");
    client.viewAfterQRScan();
    expected.emplace_back("viewAfterQRScan");
    client.isActivationWithCodeFunctionalityAvailable();
    expected.emplace_back("isActivationWithCodeFunctionalityAvailable");
    client.areAdditionalStepsNeededAfterBiometrics();
    expected.emplace_back("areAdditionalStepsNeededAfterBiometrics");
    client.areAdditionalStepsNeededAfterVerificationCheck();
    expected.emplace_back("areAdditionalStepsNeededAfterVerificationCheck");
    client.requiresAdditionalAuthenticationSteps();
    expected.emplace_back("requiresAdditionalAuthenticationSteps");
    client.retrievePhoneNumbers();
    expected.emplace_back("retrievePhoneNumbers");
    client.choosePhoneNumber("id");
    expected.emplace_back("choosePhoneNumber");
    client.authenticateOnActivation();
    expected.emplace_back("authenticateOnActivation");
    client.showSuccessViewAfterBiometrics();
    expected.emplace_back("showSuccessViewAfterBiometrics");
    client.syncContracts();
    expected.emplace_back("syncContracts");
    client.shouldShowContractSwitcher();
    expected.emplace_back("shouldShowContractSwitcher");
    client.retrieveTermsOfService();
    expected.emplace_back("retrieveTermsOfService");
    client.acceptTerms();
    expected.emplace_back("acceptTerms");
    // One comparison covers names, order and count. If the closures of isActivated and
    // shouldDeactivateAfterBiometricChange were swapped, the first entry would read
    // "shouldDeactivateAfterBiometricChange" where "isActivated" is expected. An operation that
    // ran its closure twice would make the log one entry too long.
    EXPECT_EQ(*calls, expected);

    // The state is a plain value that can be written and read back. An absent state does not
    // compare equal to switchContract, so the check fails if the setter stores nothing.
    client.setMultiContractState(MultiContractState::switchContract);
    EXPECT_EQ(client.multiContractState(), MultiContractState::switchContract);
}

} // namespace
} // namespace hvk
