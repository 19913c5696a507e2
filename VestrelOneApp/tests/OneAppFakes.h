/*
 * Offers two in-memory doubles that tests set up and inspect through public fields. A test fills
 * the failure and value fields of the client first, runs the code under test, and then reads the
 * recorded operations or the counter. The storage keeps names, the current contract id and the
 * removed ids, and throws a reading error where a required entry is missing. Contract numbers and
 * keychain ids are accepted but not kept.
 */
#pragma once
// Stand-ins for the one-app back-end client and the contract storage, for the types that run on
// the real SDK but need a back-end or a keychain behind them.
#include "VestrelAuthenticationCore/Contracts/ContractStorageProtocol.h"
#include "VestrelAuthenticationCore/Interfaces/OneAppAuthenticationProtocol.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace hvk::fixtures {

/// Answers at once; records the name of every operation called. A failure field, when set,
/// replaces the operation's value.
class FakeOneAppAuthClient final : public OneAppAuthenticationProtocol {
public:
    // Read when authenticate() is called, not on subscription. Set it beforehand; changing it
    // later does not affect a publisher already returned.
    std::optional<AuthenticationError> authenticateFailure;
    // Delivered by requiresAdditionalAuthenticationSteps() as long as additionalStepFailure is
    // empty; otherwise it is ignored.
    AdditionalAuthenticationStepModel additionalStep;
    std::optional<AuthenticationError> additionalStepFailure;
    std::optional<Error> termsFailure;
    std::optional<Error> logoutFailure;
    std::optional<AuthenticationError> acceptTermsFailure;
    // In call order, with repeats kept. Five operations appear under their own name: authenticate,
    // requiresAdditionalAuthenticationSteps, logout, retrieveTermsOfService and acceptTerms. The
    // other publisher operations and viewAfterQRScan() appear as "unused". The bool queries, the
    // two clearing methods and the multi-contract accessors add nothing.
    std::vector<std::string> operations;

    AnyPublisher<Void, Error> activateBiometrics(std::shared_ptr<LAContext>) override {
        return unused<Error>();
    }
    AnyPublisher<Void, Error> skipActivatingBiometrics() override { return unused<Error>(); }
    AnyPublisher<bool, Error> checkForExistingAppPin() override;
    AnyPublisher<Void, Error> sendSelectedOptionForSettingAppPin(AppPinSelectionOption) override {
        return unused<Error>();
    }
    AnyPublisher<bool, Error> activateAppPin(std::optional<std::string>, std::string) override;
    AnyPublisher<bool, Error> reactivate(std::string) override;
    bool isActivated() override { return true; }
    bool shouldDeactivateAfterBiometricChange() override { return false; }
    AnyPublisher<Void, Error> logout() override;
    // Runs the completion before returning, so code that waits for it goes on in the same call.
    // The function must not be empty, since calling an empty std::function throws.
    void clearUserActivationData(const std::function<void()>& completion) override { completion(); }
    void clearAllUserActivations() override { ++clearedAllActivations; }
    // Counted apart from operations, so a test for clearing has to look here.
    int clearedAllActivations = 0;
    bool isSoftLockFunctionalityAvailable() override { return false; }
    AnyPublisher<Void, AuthenticationError> authenticateOnActivation() override {
        return unused<AuthenticationError>();
    }
    AnyPublisher<Void, Error> syncContracts() override { return unused<Error>(); }
    bool shouldShowContractSwitcher() override { return false; }
    std::optional<MultiContractState> multiContractState() const override { return std::nullopt; }
    // Drops the value: multiContractState() stays empty whatever was set.
    void setMultiContractState(std::optional<MultiContractState>) override {}

    AnyPublisher<Void, OneAppAuthError> submitActivationCode(std::string, ActivationCodeType) override {
        return unused<OneAppAuthError>();
    }
    AnyPublisher<RequestSMSConfirmationCodeModel, OneAppAuthError> requestSMSConfirmationCode() override;
    AnyPublisher<Void, OneAppAuthError> submitSMSConfirmationCode(std::string) override {
        return unused<OneAppAuthError>();
    }
    AnyPublisher<Void, OneAppAuthError> enrollAccount() override { return unused<OneAppAuthError>(); }
    AnyPublisher<Void, OneAppAuthError> enrollAccountWithCode(std::string) override {
        return unused<OneAppAuthError>();
    }
    AnyPublisher<Void, AuthenticationError> authenticate() override;
    AnyPublisher<Void, OneAppAuthError> executeAccountRecovery(std::string) override {
        return unused<OneAppAuthError>();
    }
    AnyView viewAfterQRScan() override;
    bool isActivationWithCodeFunctionalityAvailable() override { return true; }
    bool areAdditionalStepsNeededAfterBiometrics() override { return false; }
    bool areAdditionalStepsNeededAfterVerificationCheck() override { return false; }
    AnyPublisher<AdditionalAuthenticationStepModel, AuthenticationError>
    requiresAdditionalAuthenticationSteps() override;
    AnyPublisher<std::vector<PhoneNumberOption>, OneAppAuthError> retrievePhoneNumbers() override;
    AnyPublisher<Void, OneAppAuthError> choosePhoneNumber(std::string) override {
        return unused<OneAppAuthError>();
    }
    AnyPublisher<Void, Error> retrieveTermsOfService() override;
    AnyPublisher<Void, AuthenticationError> acceptTerms() override;

private:
    /// What the login API never calls: records the call and fails, so a test sees it.
    template <class F> AnyPublisher<Void, F> unused();
};

/// Contracts by id in memory; reading a missing current contract id throws, as the keychain does.
class MemoryContractStorage final : public ContractStorageProtocol {
public:
    // Contract id to name. A test may fill it directly or through setName(), which replaces an
    // existing name.
    std::map<std::string, std::string> names;
    // Independent of names: it may hold an id that has no name, and it is not reset when that
    // contract is removed.
    std::optional<std::string> current;
    // Ids passed to removeContract(), in order, including unknown and repeated ones.
    std::vector<std::string> removed;

    // The name comes first and the id second. Both are strings, so swapped arguments compile and
    // store the entry under the wrong key.
    void setName(const std::string& name, const std::string& contractId) override {
        names[contractId] = name;
    }
    std::string name(const std::string& contractId) override;
    void setContractNumber(const std::string&, const std::string&) override {}
    // Empty even after setContractNumber(), which discards its arguments.
    std::optional<std::string> contractNumber(const std::string&) override { return std::nullopt; }
    void setKeychainId(const std::string&, const std::string&) override {}
    // Throws even after setKeychainId(), so code under test takes its path for an unreadable
    // keychain id.
    std::string keychainId(const std::string&) override { throw ContractStorageError::readingFailed(); }
    void removeContract(const std::string& contractId) override;
    void setCurrentContractId(const std::string& contractId) override { current = contractId; }
    std::string currentContractId() override;
    // After this, currentContractId() throws until a new id is set. Calling it with no id set
    // changes nothing.
    void removeCurrentContractId() override { current.reset(); }
};

} // namespace hvk::fixtures
