#pragma once
// The authentication client of the one-app variant: enrols the device at the one-app back-end and
// in the strong-authentication SDK, logs in and out, migrates the earlier app's accounts, and
// answers the screens' questions about PIN, biometrics and contracts. The state of a running flow
// lives in the shared attempt manager; only one activation, migration or login runs at a time.
#include "VestrelAuthenticationCore/Contracts/ContractManager.h"
#include "VestrelAuthenticationCore/Contracts/ContractStorageProtocol.h"
#include "VestrelAuthenticationCore/CryptoClient.h"
#include "VestrelAuthenticationCore/Interfaces/OneAppAuthenticationProtocol.h"
#include "VestrelAuthenticationCore/Interfaces/TolvoMaintenanceCheck.h"
#include "dispatch/Scheduler.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class FuturaeProtocol;
class FuturaeUnlocking;
class OneAppAuthAttemptManager;
class SecureLocalStoreProtocol;
class SimulatedDevice;
class VeslTolvoOneAppAuthProtocol;
struct VeslTolvoOneAppMCMDProtocol;
struct ActivationJournal;
struct FuturaeAccount;

class TolvoOneAppAuthClient final : public OneAppAuthenticationProtocol,
                                    public TolvoProtocol,
                                    public std::enable_shared_from_this<TolvoOneAppAuthClient> {
public:
    struct Dependencies {
        CryptoClient cryptoClient;
        std::shared_ptr<VeslTolvoOneAppAuthProtocol> service;
        std::shared_ptr<FuturaeProtocol> futuraeClient;
        std::shared_ptr<SecureLocalStoreProtocol> secureLocalStore;
        std::shared_ptr<OneAppAuthErrorProtocol> errorClient;
        std::shared_ptr<ContractStorageProtocol> contractStorage;
        std::shared_ptr<ContractManager> contractManager;
        /// Unlocks the SDK before the first login after an activation when it is locked.
        std::shared_ptr<FuturaeUnlocking> unlockHelper;
        /// The device whose owner confirms biometrics in `reactivate`.
        std::shared_ptr<SimulatedDevice> device;
        /// Where the biometric answer of `reactivate` is handed on.
        SchedulerPtr mainQueue;
        /// Null: the process's shared attempt.
        OneAppAuthAttemptManager* attempts = nullptr;
        /// Asked after a crash during the completion whether the back-end holds the device; null:
        /// such an activation is undone.
        std::shared_ptr<VeslTolvoOneAppMCMDProtocol> devices;
    };

    /// Everything from the shared dependency container.
    static std::shared_ptr<TolvoOneAppAuthClient> make();
    static std::shared_ptr<TolvoOneAppAuthClient> make(Dependencies dependencies);
    explicit TolvoOneAppAuthClient(Dependencies dependencies);

    // AuthenticationProtocol
    AnyPublisher<Void, Error> activateBiometrics(std::shared_ptr<LAContext> context) override;
    AnyPublisher<Void, Error> skipActivatingBiometrics() override;
    AnyPublisher<bool, Error> checkForExistingAppPin() override;
    AnyPublisher<Void, Error> sendSelectedOptionForSettingAppPin(AppPinSelectionOption option) override;
    AnyPublisher<bool, Error> activateAppPin(std::optional<std::string> accessToken,
                                             std::string appPin) override;
    AnyPublisher<bool, Error> reactivate(std::string appPin) override;
    bool isActivated() override;
    bool shouldDeactivateAfterBiometricChange() override { return false; }
    AnyPublisher<Void, Error> logout() override;
    void clearUserActivationData(const std::function<void()>& completion) override;
    void clearAllUserActivations() override;
    bool isSoftLockFunctionalityAvailable() override;
    AnyPublisher<Void, AuthenticationError> authenticateOnActivation() override;
    AnyPublisher<Void, Error> syncContracts() override;
    bool shouldShowContractSwitcher() override;
    std::optional<MultiContractState> multiContractState() const override { return multiContractState_; }
    void setMultiContractState(std::optional<MultiContractState> state) override {
        multiContractState_ = state;
    }

    // OneAppAuthenticationProtocol
    AnyPublisher<Void, OneAppAuthError> submitActivationCode(std::string activationCode,
                                                             ActivationCodeType type) override;
    AnyPublisher<RequestSMSConfirmationCodeModel, OneAppAuthError> requestSMSConfirmationCode() override;
    AnyPublisher<Void, OneAppAuthError> submitSMSConfirmationCode(std::string code) override;
    AnyPublisher<Void, OneAppAuthError> enrollAccount() override;
    AnyPublisher<Void, OneAppAuthError> enrollAccountWithCode(std::string code) override;
    AnyPublisher<Void, AuthenticationError> authenticate() override;
    AnyPublisher<Void, OneAppAuthError> executeAccountRecovery(std::string sdkPin) override;
    AnyView viewAfterQRScan() override;
    bool isActivationWithCodeFunctionalityAvailable() override { return true; }
    bool areAdditionalStepsNeededAfterBiometrics() override { return false; }
    bool areAdditionalStepsNeededAfterVerificationCheck() override { return false; }
    AnyPublisher<AdditionalAuthenticationStepModel, AuthenticationError>
    requiresAdditionalAuthenticationSteps() override;
    AnyPublisher<std::vector<PhoneNumberOption>, OneAppAuthError> retrievePhoneNumbers() override;
    AnyPublisher<Void, OneAppAuthError> choosePhoneNumber(std::string phoneNumberId) override;
    AnyPublisher<Void, Error> retrieveTermsOfService() override;
    AnyPublisher<Void, AuthenticationError> acceptTerms() override;

    // TolvoProtocol
    AnyPublisher<std::vector<TolvoMaintenanceResponse>, Never> getMaintenanceMessages() override;

    // Shared by the flows.
    /// Removes what an unfinished activation or migration left behind and empties the attempt.
    void rollBackPendingActivation();
    /// Whether the user may retry after `error` with the attempt as it is.
    static bool keepsPendingActivation(const OneAppAuthError& error);
    /// The key pair and the record of a contract; nothing for an absent id or one without record.
    void removeContractAndKey(const std::optional<std::string>& contractId);
    /// The first contract besides the current one becomes current; throws `FuturaeClientError`
    /// when there is none (and then no contract is current).
    void selectFirstOtherContractAsCurrent();

    /// An activation that an earlier process left unfinished (killed between its writes) is
    /// completed when the back-end holds its device, else undone: no SDK account, contract, key or
    /// current contract of it stays. Publishes whether one was undone; nothing pending: false.
    AnyPublisher<bool, Error> recoverInterruptedActivation();

    /// The login errors the one-app path keeps; everything else is `technical`.
    static AuthenticationError narrowToAuthenticationError(const OneAppAuthError& error);

private:
    struct MigrationAttemptData {
        std::string userId;
        std::string attemptId;
    };

    OneAppAuthAttemptManager& attempts() const;
    OneAppAuthError mapError(const Error& error) const;
    /// Maps a failure and rolls the activation back unless the error lets the user retry.
    OneAppAuthError mapEnrolmentError(const Error& error);
    template <class T> AnyPublisher<T, OneAppAuthError> rollBackAndFail(OneAppAuthError error);
    AnyPublisher<Void, OneAppAuthError> enrolInSdk(AnyPublisher<Void, Error> enrolment);
    AnyPublisher<Void, OneAppAuthError> undoEnrolmentAndFail(const std::string& contractId,
                                                             OneAppAuthError error);
    AnyPublisher<Void, OneAppAuthError>
    completeEnrolment(std::function<AnyPublisher<Void, OneAppAuthError>()> enrolment);
    AnyPublisher<Void, AuthenticationError> login(std::string deviceId);
    AnyPublisher<bool, Error> undoInterruptedActivation(const ActivationJournal& record);
    AnyPublisher<MigrationAttemptData, OneAppAuthError> prepareMigrationAttempt(const std::string& userId);
    AnyPublisher<std::vector<FuturaeAccount>, OneAppAuthError> migrateSDKAccounts(std::string sdkPin);
    OneAppAuthError mapRecoveryError(const OneAppAuthError& error, const std::vector<std::string>& userIds);

    Dependencies d_;
    std::optional<MultiContractState> multiContractState_;
};

} // namespace hvk
