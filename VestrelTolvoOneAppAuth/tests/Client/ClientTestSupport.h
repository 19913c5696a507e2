#pragma once
// Stand-ins around the one-app client: a back-end that answers at once and records every request
// it was sent, device keys and contract records in memory, a contract manager over a list (or
// over the real SDK's accounts), and an SDK wrapper whose operations a test scripts.
#include "FuturaeTestSupport.h"
#include "VestrelAuthenticationCore/Contracts/ContractManager.h"
#include "VestrelAuthenticationCore/Contracts/ContractStorageProtocol.h"
#include "VestrelAuthenticationCore/CryptoClient.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelOneApp/Futurae/FuturaeProtocol.h"
#include "VestrelOneApp/Models/OneAppAuthAttemptManager.h"
#include "VestrelTolvoOneAppAuth/Api/VeslTolvoOneAppAuthProtocol.h"
#include "VestrelTolvoOneAppAuth/Client/TolvoOneAppAuthClient.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Future.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace hvk::fixtures {

/// A refusal of the one-app back-end with `problem` after "urn:problem-type:mapp:".
Error problem(const std::string& problem, std::int64_t status = 409);

/// Answers every call at once when subscribed; `failures` (by operation name) replace answers.
class FakeOneAppBackEnd final : public VeslTolvoOneAppAuthProtocol {
public:
    EnrollmentAttemptCreateResponse enrollmentAttempt{"6F9619FF-8B86-D011-B42D-00C04FC964FF", 600000};
    EnrollmentAttemptSendConfirmationCodeResponse confirmationCode{30000, "+41 ** *** 56 78"};
    AuthenticationAttemptCreateResponse authenticationAttempt{
        "A1B2C3D4-0000-4000-8000-00000000000A",
        "https://auth.test.invalid/mobile_auth?session_token=token-1&user_id=u1"};
    MigrationAttemptCreateResponse migrationAttempt{"migration-attempt"};
    std::vector<TolvoMaintenanceResponse> statusMessages;
    std::map<std::string, Error> failures;

    /// Operation names in the order their requests went out.
    mutable std::vector<std::string> sent;
    mutable std::vector<EnrollmentAttemptCreateRequest> enrollmentRequests;
    mutable std::vector<EnrollmentAttemptSendConfirmationCodeRequest> codeRequests;
    mutable std::vector<EnrollmentAttemptSubmitConfirmationCodeRequest> codeSubmissions;
    mutable std::vector<EnrollmentAttemptCompleteRequest> enrollmentCompletions;
    mutable std::vector<AuthenticationAttemptCreateRequest> authenticationRequests;
    mutable std::vector<AuthenticationAttemptCompleteRequest> authenticationCompletions;
    mutable std::vector<std::pair<std::optional<std::string>, MigrationAttemptCreateRequest>>
        migrationRequests;
    mutable std::vector<std::pair<std::optional<std::string>, MigrationAttemptCompleteRequest>>
        migrationCompletions;

    int count(const std::string& operation) const;

    AnyPublisher<EnrollmentAttemptCreateResponse, Error>
    createEnrollmentAttempt(const EnrollmentAttemptCreateRequest& request) const override;
    AnyPublisher<EnrollmentAttemptSendConfirmationCodeResponse, Error> sendEnrollmentConfirmationCode(
        const EnrollmentAttemptSendConfirmationCodeRequest& request) const override;
    AnyPublisher<Void, Error> submitEnrollmentConfirmationCode(
        const EnrollmentAttemptSubmitConfirmationCodeRequest& request) const override;
    AnyPublisher<EnrollmentAttemptCompleteResponse, Error>
    completeEnrollmentAttempt(const EnrollmentAttemptCompleteRequest& request) const override;
    AnyPublisher<AuthenticationAttemptCreateResponse, Error>
    createAuthenticationAttempt(const AuthenticationAttemptCreateRequest& request) const override;
    AnyPublisher<Void, Error>
    completeAuthenticationAttempt(const AuthenticationAttemptCompleteRequest& request) const override;
    AnyPublisher<Void, Error> authenticationLogout() const override;
    AnyPublisher<MigrationAttemptCreateResponse, Error>
    createMigrationAttempt(const std::optional<std::string>& contractId,
                           const MigrationAttemptCreateRequest& request) const override;
    AnyPublisher<Void, Error>
    completeMigrationAttempt(const std::optional<std::string>& contractId,
                             const MigrationAttemptCompleteRequest& request) const override;
    AnyPublisher<CheckAppVersionResponse, Error> checkAppVersion() const override;
    AnyPublisher<std::vector<TolvoMaintenanceResponse>, Error> getStatusMessages() const override;

private:
    template <class T> AnyPublisher<T, Error> answer(const std::string& operation, T value) const;
};

/// Key pairs by id; the public key is the id's bytes. `failKeys` makes key creation throw.
struct MemoryKeys {
    std::set<std::string> keys;
    std::vector<std::string> removed;
    int keychainClears = 0;
    bool failKeys = false;

    /// Over this record (which must outlive it), with the real SHA-256 digest.
    CryptoClient client();
};

/// Contract records in memory: keychain id per contract and the current contract id.
class MemoryContracts final : public ContractStorageProtocol {
public:
    std::map<std::string, std::string> keychainIds;
    std::map<std::string, std::string> names;
    std::optional<std::string> current;

    void setName(const std::string& name, const std::string& contractId) override {
        names[contractId] = name;
    }
    std::string name(const std::string& contractId) override;
    void setContractNumber(const std::string&, const std::string&) override {}
    std::optional<std::string> contractNumber(const std::string&) override { return std::nullopt; }
    void setKeychainId(const std::string& keychainId, const std::string& contractId) override {
        keychainIds[contractId] = keychainId;
    }
    std::string keychainId(const std::string& contractId) override;
    void removeContract(const std::string& contractId) override;
    void setCurrentContractId(const std::string& contractId) override { current = contractId; }
    std::string currentContractId() override;
    void removeCurrentContractId() override { current.reset(); }
};

/// The contracts of `accounts()`, the current one named by the storage's current id.
class ListContractManager final : public ContractManager {
public:
    ListContractManager(std::shared_ptr<ContractStorageProtocol> storage,
                        std::function<std::vector<Contract>()> accounts)
        : storage_(std::move(storage))
        , accounts_(std::move(accounts)) {}
    Contract currentContract() override;
    std::vector<Contract> otherContracts() override;
    AnyPublisher<Void, Error> deleteContract(const std::string&) override;
    AnyPublisher<Void, Error> syncContracts() override;
    int syncs = 0;

private:
    std::shared_ptr<ContractStorageProtocol> storage_;
    std::function<std::vector<Contract>()> accounts_;
};

/// An SDK wrapper whose hot operations answer at once from the fields; records the calls.
class ScriptedFuturae final : public FuturaeProtocol {
public:
    std::vector<SDKAccount> accounts;
    bool locked = true;
    FuturaeUnlockType unlockType = FuturaeUnlockType::appPin;
    std::map<std::string, Error> failures;
    std::vector<FuturaeAccount> migratedAccounts;
    /// Accounts that an enrolment adds.
    std::vector<SDKAccount> enrolled{{"u-new", "device-new", "New"}};
    /// Deletions wait here until `finishDeletions` when set.
    bool holdDeletions = false;
    std::vector<std::pair<std::string, DeleteCompletion>> heldDeletions;

    /// With it set, the session lookup answers only at `answerHeldSession`, on the thread that
    /// calls it (the SDK answers on a queue of its own).
    bool holdSessionInfo = false;
    void answerHeldSession();
    /// The thread each approval was asked on.
    std::vector<std::thread::id> approvalThreads;

    /// (operation, argument) in call order.
    std::vector<std::pair<std::string, std::string>> calls;
    int count(const std::string& operation) const;
    void finishDeletions();

    void resetAndRelaunchSDK() override;
    bool isLocked() override { return locked; }
    std::vector<SDKAccount> getAccounts() override { return accounts; }
    AnyPublisher<std::vector<SDKAccount>, Error> syncAccounts() override;
    bool haveBiometricsChanged() override { return false; }
    AnyPublisher<Void, Error> enrollQRCode(std::string sdkPin, std::string code) override;
    AnyPublisher<Void, Error> enrollActivationCode(std::string sdkPin, std::string shortCode) override;
    AnyPublisher<Void, Error> enroll(std::string code) override;
    AnyPublisher<Void, Error> enrollWithShortCode(std::string shortCode) override;
    AnyPublisher<Void, Error> activateBiometrics() override;
    AnyPublisher<Void, Error> deactivateBiometrics() override;
    FuturaeUnlockType checkActiveUnlockMethods() override { return unlockType; }
    AnyPublisher<Void, Error> unlockSDK(std::string sdkPin) override;
    AnyPublisher<Void, Error> unlockSDKwithBiometrics() override;
    AnyPublisher<Void, Error> lockSDK() override;
    AnyPublisher<FuturaeSessionInfo, Error> getSessionInfoSessionToken(std::string userId,
                                                                       std::string sessionToken) override;
    AnyPublisher<FuturaeSessionInfo, Error> getSessionInfoSessionId(std::string userId,
                                                                    std::string sessionId) override;
    AnyPublisher<std::string, Error> approveAuthentication(FuturaeSessionInfo session) override;
    AnyPublisher<Void, Error> rejectAuthentication(FuturaeSessionInfo session, bool fraud) override;
    void registerDeviceToken(Data) override {}
    void handleNotifications(JSONValue) override {}
    AnyPublisher<std::string, Error> computeVerificationCodeBio(std::string) override;
    AnyPublisher<std::string, Error> computeVerificationCodePin(std::string, std::string) override;
    FuturaeExtraInfo extraInfo(std::string) override { return {}; }
    SDKQRCodeType qrCodeType(std::string) override { return SDKQRCodeType::invalid; }
    AnyPublisher<bool, Never> isAccountMigrationAvailable() override;
    AnyPublisher<std::vector<FuturaeAccount>, Error> executeAccountMigration(std::string sdkPin) override;
    void deleteAccount(std::string userId, DeleteCompletion completion) override;

private:
    AnyPublisher<Void, Error> step(const std::string& operation, const std::string& argument);
    void addEnrolled();
    std::optional<Promise<FuturaeSessionInfo, Error>> heldSession_;
    FuturaeSessionInfo heldSessionInfo_;
};

/// The contracts of SDK accounts as `Contract`s.
std::vector<Contract> contractsOf(const std::vector<SDKAccount>& accounts);

/// What a client needs over the simulated SDK, service and keychain of `env` (real device keys,
/// the secure store and the error client); a test adds its unlock helper, attempts and devices.
TolvoOneAppAuthClient::Dependencies sdkClientDependencies(FuturaeEnvironment& env,
                                                          std::shared_ptr<FakeOneAppBackEnd> backEnd,
                                                          std::shared_ptr<MemoryContracts> storage,
                                                          std::shared_ptr<ContractManager> contracts);

/// A client over the fakes, with its own attempt manager.
struct ClientFixture {
    ClientFixture();

    MemoryKeys keys;
    std::shared_ptr<FakeOneAppBackEnd> backEnd = std::make_shared<FakeOneAppBackEnd>();
    std::shared_ptr<ScriptedFuturae> futurae = std::make_shared<ScriptedFuturae>();
    std::shared_ptr<MemoryContracts> storage = std::make_shared<MemoryContracts>();
    std::shared_ptr<ListContractManager> contracts;
    std::shared_ptr<TestScheduler> mainQueue = std::make_shared<TestScheduler>();
    OneAppAuthAttemptManager attempts;
    std::shared_ptr<TolvoOneAppAuthClient> client;

    /// Subscribes and runs the main queue, where the client hands SDK answers over.
    template <class O, class F> std::shared_ptr<Received<O, F>> run(const AnyPublisher<O, F>& publisher) {
        auto received = record(publisher);
        mainQueue->advance();
        return received;
    }

    /// A contract "u1" on device "d1", current.
    void activateContract(const std::string& userId = "u1", const std::string& deviceId = "d1");
    /// `submitActivationCode` answered by the back-end.
    void startActivation(const std::string& code = "ABCD EFGH IJKL MNOP",
                         ActivationCodeType type = ActivationCodeType::shortCode);
};

} // namespace hvk::fixtures
