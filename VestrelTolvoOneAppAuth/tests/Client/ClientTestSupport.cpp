#include "ClientTestSupport.h"

#include "VestrelCore/Storage/SecureLocalStore.h"
#include "VestrelTolvoOneAppAuth/Errors/TolvoOneAppAuthErrorClient.h"
#include "reactive/Sources.h"
#include "security/Digest.h"

#include <algorithm>

namespace hvk::fixtures {

Error problem(const std::string& problem, std::int64_t status) {
    APIError error;
    error.status = status;
    error.type = "urn:problem-type:mapp:" + problem;
    return Error(error);
}

// FakeOneAppBackEnd

int FakeOneAppBackEnd::count(const std::string& operation) const {
    return static_cast<int>(std::count(sent.begin(), sent.end(), operation));
}

template <class T>
AnyPublisher<T, Error> FakeOneAppBackEnd::answer(const std::string& operation, T value) const {
    return Deferred([this, operation, value] {
        sent.push_back(operation);
        if (auto failure = failures.find(operation); failure != failures.end())
            return Fail<T>(failure->second);
        return Just(value).template setFailureType<Error>();
    });
}

AnyPublisher<EnrollmentAttemptCreateResponse, Error>
FakeOneAppBackEnd::createEnrollmentAttempt(const EnrollmentAttemptCreateRequest& request) const {
    return Deferred([this, request] {
        enrollmentRequests.push_back(request);
        return answer("createEnrollmentAttempt", enrollmentAttempt);
    });
}

AnyPublisher<EnrollmentAttemptSendConfirmationCodeResponse, Error>
FakeOneAppBackEnd::sendEnrollmentConfirmationCode(
    const EnrollmentAttemptSendConfirmationCodeRequest& request) const {
    return Deferred([this, request] {
        codeRequests.push_back(request);
        return answer("sendEnrollmentConfirmationCode", confirmationCode);
    });
}

AnyPublisher<Void, Error> FakeOneAppBackEnd::submitEnrollmentConfirmationCode(
    const EnrollmentAttemptSubmitConfirmationCodeRequest& request) const {
    return Deferred([this, request] {
        codeSubmissions.push_back(request);
        return answer("submitEnrollmentConfirmationCode", Void{});
    });
}

AnyPublisher<EnrollmentAttemptCompleteResponse, Error>
FakeOneAppBackEnd::completeEnrollmentAttempt(const EnrollmentAttemptCompleteRequest& request) const {
    return Deferred([this, request] {
        enrollmentCompletions.push_back(request);
        return answer("completeEnrollmentAttempt", EnrollmentAttemptCompleteResponse{"certificate"});
    });
}

AnyPublisher<AuthenticationAttemptCreateResponse, Error>
FakeOneAppBackEnd::createAuthenticationAttempt(const AuthenticationAttemptCreateRequest& request) const {
    return Deferred([this, request] {
        authenticationRequests.push_back(request);
        return answer("createAuthenticationAttempt", authenticationAttempt);
    });
}

AnyPublisher<Void, Error>
FakeOneAppBackEnd::completeAuthenticationAttempt(const AuthenticationAttemptCompleteRequest& request) const {
    return Deferred([this, request] {
        authenticationCompletions.push_back(request);
        return answer("completeAuthenticationAttempt", Void{});
    });
}

AnyPublisher<Void, Error> FakeOneAppBackEnd::authenticationLogout() const {
    return answer("authenticationLogout", Void{});
}

AnyPublisher<MigrationAttemptCreateResponse, Error>
FakeOneAppBackEnd::createMigrationAttempt(const std::optional<std::string>& contractId,
                                          const MigrationAttemptCreateRequest& request) const {
    return Deferred([this, contractId, request] {
        migrationRequests.emplace_back(contractId, request);
        auto response = migrationAttempt;
        response.migrationAttemptUuid += "-" + request.userId;
        return answer("createMigrationAttempt", response);
    });
}

AnyPublisher<Void, Error>
FakeOneAppBackEnd::completeMigrationAttempt(const std::optional<std::string>& contractId,
                                            const MigrationAttemptCompleteRequest& request) const {
    return Deferred([this, contractId, request] {
        migrationCompletions.emplace_back(contractId, request);
        return answer("completeMigrationAttempt", Void{});
    });
}

AnyPublisher<CheckAppVersionResponse, Error> FakeOneAppBackEnd::checkAppVersion() const {
    return answer("checkAppVersion", CheckAppVersionResponse{});
}

AnyPublisher<std::vector<TolvoMaintenanceResponse>, Error> FakeOneAppBackEnd::getStatusMessages() const {
    return answer("getStatusMessages", statusMessages);
}

// MemoryKeys

CryptoClient MemoryKeys::client() {
    CryptoClient crypto;
    crypto.generateKeyPairWithId = [this](const std::string& id) {
        if (failKeys)
            throw std::runtime_error("no key");
        keys.insert(id);
        return dataFromString(id);
    };
    crypto.getSubjectPublicKeyInfoWithId = [this](const std::string& id) {
        if (!keys.contains(id))
            throw std::runtime_error("no key");
        return dataFromString("spki:" + id);
    };
    crypto.removeKeyWithId = [this](const std::string& id) {
        keys.erase(id);
        removed.push_back(id);
    };
    crypto.clearKeychain = [this] {
        keys.clear();
        ++keychainClears;
    };
    crypto.generateHashedKey = [](ByteView bytes) { return SHA256::hash(bytes).hex(HexCase::upper); };
    return crypto;
}

// MemoryContracts

std::string MemoryContracts::name(const std::string& contractId) {
    if (auto found = names.find(contractId); found != names.end())
        return found->second;
    throw ContractStorageError::readingFailed();
}

std::string MemoryContracts::keychainId(const std::string& contractId) {
    if (auto found = keychainIds.find(contractId); found != keychainIds.end())
        return found->second;
    throw ContractStorageError::readingFailed();
}

void MemoryContracts::removeContract(const std::string& contractId) {
    keychainIds.erase(contractId);
    names.erase(contractId);
}

std::string MemoryContracts::currentContractId() {
    if (!current)
        throw ContractStorageError::readingFailed();
    return *current;
}

// ListContractManager

Contract ListContractManager::currentContract() {
    const auto id = storage_->currentContractId();
    for (const auto& contract : accounts_())
        if (contract.id == id)
            return contract;
    throw ContractStorageError::readingFailed();
}

std::vector<Contract> ListContractManager::otherContracts() {
    std::optional<std::string> current;
    try {
        current = storage_->currentContractId();
    } catch (...) {
    }
    std::vector<Contract> others;
    for (const auto& contract : accounts_())
        if (contract.id != current)
            others.push_back(contract);
    return others;
}

AnyPublisher<Void, Error> ListContractManager::deleteContract(const std::string&) {
    return Just(Void{}).setFailureType<Error>();
}

AnyPublisher<Void, Error> ListContractManager::syncContracts() {
    return Deferred([this] {
        ++syncs;
        return Just(Void{}).setFailureType<Error>();
    });
}

std::vector<Contract> contractsOf(const std::vector<SDKAccount>& accounts) {
    std::vector<Contract> contracts;
    for (const auto& account : accounts)
        contracts.push_back(
            {account.userId.value_or(""), account.deviceId.value_or(""), account.username, std::nullopt});
    return contracts;
}

// ScriptedFuturae

int ScriptedFuturae::count(const std::string& operation) const {
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const auto& call) { return call.first == operation; }));
}

AnyPublisher<Void, Error> ScriptedFuturae::step(const std::string& operation, const std::string& argument) {
    calls.emplace_back(operation, argument);
    if (auto failure = failures.find(operation); failure != failures.end())
        return Fail<Void>(failure->second);
    return Just(Void{}).setFailureType<Error>();
}

void ScriptedFuturae::addEnrolled() {
    for (const auto& account : enrolled)
        accounts.push_back(account);
}

void ScriptedFuturae::finishDeletions() {
    auto held = std::move(heldDeletions);
    heldDeletions.clear();
    for (auto& deletion : held) {
        const auto userId = deletion.first;
        std::erase_if(accounts, [&](const SDKAccount& account) { return account.userId == userId; });
        if (deletion.second)
            deletion.second(std::nullopt);
    }
}

void ScriptedFuturae::resetAndRelaunchSDK() {
    calls.emplace_back("resetAndRelaunchSDK", "");
    accounts.clear();
}

AnyPublisher<std::vector<SDKAccount>, Error> ScriptedFuturae::syncAccounts() {
    return Just(std::vector<SDKAccount>{}).setFailureType<Error>();
}

AnyPublisher<Void, Error> ScriptedFuturae::enrollQRCode(std::string sdkPin, std::string code) {
    auto result = step("enrollQRCode", sdkPin + "|" + code);
    if (!failures.contains("enrollQRCode")) {
        addEnrolled();
        locked = false;
    }
    return result;
}

AnyPublisher<Void, Error> ScriptedFuturae::enrollActivationCode(std::string sdkPin, std::string shortCode) {
    auto result = step("enrollActivationCode", sdkPin + "|" + shortCode);
    if (!failures.contains("enrollActivationCode")) {
        addEnrolled();
        locked = false;
    }
    return result;
}

AnyPublisher<Void, Error> ScriptedFuturae::enroll(std::string code) {
    auto result = step("enroll", code);
    if (!failures.contains("enroll"))
        addEnrolled();
    return result;
}

AnyPublisher<Void, Error> ScriptedFuturae::enrollWithShortCode(std::string shortCode) {
    auto result = step("enrollWithShortCode", shortCode);
    if (!failures.contains("enrollWithShortCode"))
        addEnrolled();
    return result;
}

AnyPublisher<Void, Error> ScriptedFuturae::activateBiometrics() {
    return step("activateBiometrics", "");
}

AnyPublisher<Void, Error> ScriptedFuturae::deactivateBiometrics() {
    return step("deactivateBiometrics", "");
}

AnyPublisher<Void, Error> ScriptedFuturae::unlockSDK(std::string sdkPin) {
    auto result = step("unlockSDK", sdkPin);
    if (!failures.contains("unlockSDK"))
        locked = false;
    return result;
}

AnyPublisher<Void, Error> ScriptedFuturae::unlockSDKwithBiometrics() {
    return step("unlockSDKwithBiometrics", "");
}

AnyPublisher<Void, Error> ScriptedFuturae::lockSDK() {
    auto result = step("lockSDK", "");
    if (!failures.contains("lockSDK"))
        locked = true;
    return result;
}

AnyPublisher<FuturaeSessionInfo, Error>
ScriptedFuturae::getSessionInfoSessionToken(std::string userId, std::string sessionToken) {
    calls.emplace_back("getSessionInfoSessionToken", userId + "|" + sessionToken);
    if (auto failure = failures.find("getSessionInfoSessionToken"); failure != failures.end())
        return Fail<FuturaeSessionInfo>(failure->second);
    FuturaeSessionInfo session;
    session.sessionId = "session-of-" + sessionToken;
    session.userId = userId;
    session.type = FuturaeSessionInfo::SessionType::login;
    if (holdSessionInfo) {
        heldSessionInfo_ = session;
        return Future<FuturaeSessionInfo, Error>(
            [this](Promise<FuturaeSessionInfo, Error> promise) { heldSession_ = promise; });
    }
    return Just(session).setFailureType<Error>();
}

void ScriptedFuturae::answerHeldSession() {
    if (auto promise = std::exchange(heldSession_, std::nullopt))
        promise->succeed(heldSessionInfo_);
}

AnyPublisher<FuturaeSessionInfo, Error> ScriptedFuturae::getSessionInfoSessionId(std::string userId,
                                                                                 std::string sessionId) {
    calls.emplace_back("getSessionInfoSessionId", userId + "|" + sessionId);
    return Fail<FuturaeSessionInfo>(Error(std::runtime_error("unused")));
}

AnyPublisher<std::string, Error> ScriptedFuturae::approveAuthentication(FuturaeSessionInfo session) {
    calls.emplace_back("approveAuthentication", session.sessionId);
    approvalThreads.push_back(std::this_thread::get_id());
    if (auto failure = failures.find("approveAuthentication"); failure != failures.end())
        return Fail<std::string>(failure->second);
    return Just(session.sessionId).setFailureType<Error>();
}

AnyPublisher<Void, Error> ScriptedFuturae::rejectAuthentication(FuturaeSessionInfo session, bool) {
    return step("rejectAuthentication", session.sessionId);
}

AnyPublisher<std::string, Error> ScriptedFuturae::computeVerificationCodeBio(std::string) {
    return Fail<std::string>(Error(std::runtime_error("unused")));
}

AnyPublisher<std::string, Error> ScriptedFuturae::computeVerificationCodePin(std::string, std::string) {
    return Fail<std::string>(Error(std::runtime_error("unused")));
}

AnyPublisher<bool, Never> ScriptedFuturae::isAccountMigrationAvailable() {
    return Just(false);
}

AnyPublisher<std::vector<FuturaeAccount>, Error>
ScriptedFuturae::executeAccountMigration(std::string sdkPin) {
    calls.emplace_back("executeAccountMigration", sdkPin);
    if (auto failure = failures.find("executeAccountMigration"); failure != failures.end())
        return Fail<std::vector<FuturaeAccount>>(failure->second);
    for (const auto& account : migratedAccounts)
        accounts.push_back({account.userId, account.deviceId, "Migrated " + account.userId});
    return Just(migratedAccounts).setFailureType<Error>();
}

void ScriptedFuturae::deleteAccount(std::string userId, DeleteCompletion completion) {
    calls.emplace_back("deleteAccount", userId);
    heldDeletions.emplace_back(userId, std::move(completion));
    if (!holdDeletions)
        finishDeletions();
}

// ClientFixture

ClientFixture::ClientFixture() {
    contracts = std::make_shared<ListContractManager>(
        storage, [futurae = futurae] { return contractsOf(futurae->accounts); });
    TolvoOneAppAuthClient::Dependencies dependencies;
    dependencies.cryptoClient = keys.client();
    dependencies.service = backEnd;
    dependencies.futuraeClient = futurae;
    dependencies.errorClient = std::make_shared<TolvoOneAppAuthErrorClient>();
    dependencies.contractStorage = storage;
    dependencies.contractManager = contracts;
    dependencies.mainQueue = mainQueue;
    dependencies.attempts = &attempts;
    client = TolvoOneAppAuthClient::make(std::move(dependencies));
}

void ClientFixture::activateContract(const std::string& userId, const std::string& deviceId) {
    futurae->accounts.push_back({userId, deviceId, "User " + userId});
    storage->keychainIds[userId] = "key-" + userId;
    keys.keys.insert("key-" + userId);
    storage->current = userId;
}

void ClientFixture::startActivation(const std::string& code, ActivationCodeType type) {
    auto subscription = client->submitActivationCode(code, type)
                            .sink([](const Completion<OneAppAuthError>&) {}, [](const Void&) {});
    mainQueue->advance();
}

TolvoOneAppAuthClient::Dependencies sdkClientDependencies(FuturaeEnvironment& env,
                                                          std::shared_ptr<FakeOneAppBackEnd> backEnd,
                                                          std::shared_ptr<MemoryContracts> storage,
                                                          std::shared_ptr<ContractManager> contracts) {
    TolvoOneAppAuthClient::Dependencies dependencies;
    dependencies.cryptoClient = CryptoClient::live(env.keychain, env.mainQueue);
    dependencies.service = std::move(backEnd);
    dependencies.futuraeClient = env.client;
    dependencies.secureLocalStore =
        std::make_shared<SecureLocalStore>(env.keychain, LAContextClient::live(env.device));
    dependencies.errorClient = std::make_shared<TolvoOneAppAuthErrorClient>();
    dependencies.contractStorage = std::move(storage);
    dependencies.contractManager = std::move(contracts);
    dependencies.device = env.device;
    dependencies.mainQueue = env.mainQueue;
    return dependencies;
}

} // namespace hvk::fixtures
