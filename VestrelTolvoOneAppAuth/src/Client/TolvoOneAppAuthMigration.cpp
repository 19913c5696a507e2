// Migration of the earlier app's accounts: one back-end attempt with a new device key per account,
// the SDK's own migration with the earlier PIN, then one completion per migrated account.
#include "VestrelTolvoOneAppAuth/Client/TolvoOneAppAuthClient.h"

#include "ClientFailures.h"
#include "VestrelOneApp/Futurae/FuturaeProtocol.h"
#include "VestrelOneApp/Models/OneAppAuthAttemptManager.h"
#include "VestrelOneApp/Models/OneAppAuthError.h"
#include "VestrelTolvoOneAppAuth/Api/VeslTolvoOneAppAuthProtocol.h"
#include "foundation/Base64.h"
#include "reactive/Sources.h"

#include <tuple>

namespace hvk {

AnyPublisher<Void, OneAppAuthError> TolvoOneAppAuthClient::executeAccountRecovery(std::string sdkPin) {
    // A copy, not a reference: a roll-back during the loop can empty the attempt's list, and
    // mapRecoveryError still needs the ids afterwards.
    const auto userIds = attempts().migrationUserIds;
    if (userIds.empty())
        return Fail<Void>(OneAppAuthError(OneAppAuthError::permanent{}));
    std::vector<AnyPublisher<MigrationAttemptData, OneAppAuthError>> preparations;
    for (const auto& userId : userIds) {
        // The key pair is made during this call, so a local failure shows in the attempt's list as
        // soon as it returns, before any stream is subscribed.
        preparations.push_back(prepareMigrationAttempt(userId));
        // A preparation that failed locally rolled everything back; preparing the rest would
        // leave keys and records that no roll-back knows of.
        if (attempts().migrationUserIds.empty())
            break;
    }
    auto migration = migrateSDKAccounts(std::move(sdkPin));
    auto self = shared_from_this();
    // collect waits until every preparation has answered, and zip joins that list with the
    // accounts the SDK migrated. Completions are therefore sent only when both sides have
    // succeeded.
    return merge(std::move(preparations))
        .collect()
        .zip(migration)
        .flatMap(
            [self](
                const std::tuple<std::vector<MigrationAttemptData>, std::vector<FuturaeAccount>>& prepared) {
                const auto& [attemptsData, accounts] = prepared;
                std::vector<AnyPublisher<Void, OneAppAuthError>> completions;
                for (const auto& account : accounts) {
                    // Matched by user id because merge delivers answers as they arrive: attempts
                    // prepared for A and B may be listed as B, A.
                    const auto match = std::find_if(
                        attemptsData.begin(), attemptsData.end(),
                        [&](const MigrationAttemptData& data) { return data.userId == account.userId; });
                    // A migrated account without a prepared attempt has no uuid to complete, so it
                    // is passed over and the others go on.
                    if (match == attemptsData.end())
                        continue;
                    MigrationAttemptCompleteRequest request;
                    request.migrationAttemptUuid = match->attemptId;
                    request.userId = account.userId;
                    request.deviceId = account.deviceId;
                    completions.push_back(
                        self->d_.service->completeMigrationAttempt(account.userId, request)
                            .mapError([self](const Error& error) { return self->mapError(error); }));
                }
                // The recovery finishes when all completions have; the first one to fail ends it
                // and goes to mapRecoveryError.
                return merge(std::move(completions));
            })
        .mapError(
            [self, userIds](const OneAppAuthError& error) { return self->mapRecoveryError(error, userIds); });
}

AnyPublisher<TolvoOneAppAuthClient::MigrationAttemptData, OneAppAuthError>
TolvoOneAppAuthClient::prepareMigrationAttempt(const std::string& userId) {
    MigrationAttemptCreateRequest request;
    request.userId = userId;
    try {
        // The user id doubles as the id of its key, unlike an activation, which makes a fresh one.
        // This is why mapRecoveryError can remove the keys knowing only the user ids.
        d_.contractStorage->setKeychainId(userId, userId);
        d_.cryptoClient.generateKeyPairWithId(userId);
        request.publicKey = base64Encoded(d_.cryptoClient.getSubjectPublicKeyInfoWithId(userId));
    } catch (...) {
        // The roll-back also empties the attempt's migration list, which tells the loop in
        // executeAccountRecovery to stop.
        rollBackPendingActivation();
        return Fail<MigrationAttemptData>(OneAppAuthError(OneAppAuthError::permanent{}));
    }
    auto self = shared_from_this();
    return d_.service->createMigrationAttempt(userId, request)
        .map([userId](const MigrationAttemptCreateResponse& response) {
            // The response is joined with its user id, without which it could not be matched to an
            // SDK account later.
            return MigrationAttemptData{userId, response.migrationAttemptUuid};
        })
        .mapError([self](const Error& error) { return self->mapError(error); });
}

AnyPublisher<std::vector<FuturaeAccount>, OneAppAuthError>
TolvoOneAppAuthClient::migrateSDKAccounts(std::string sdkPin) {
    auto self = shared_from_this();
    return d_.futuraeClient->executeAccountMigration(std::move(sdkPin))
        .receiveOn(d_.mainQueue)
        .flatMap([self](const std::vector<FuturaeAccount>& accounts)
                     -> AnyPublisher<std::vector<FuturaeAccount>, Error> {
            try {
                // The current contract is chosen before the accounts are passed on, so no
                // completion is sent if none can be selected.
                self->selectFirstOtherContractAsCurrent();
            } catch (const FuturaeClientError& error) {
                return Fail<std::vector<FuturaeAccount>>(Error(error));
            }
            return Just(accounts).setFailureType<Error>();
        })
        .mapError([self](const Error& error) { return self->mapError(error); });
}

// Returns the error unchanged; what matters is the clean-up, which depends on whether the user can
// try again.
OneAppAuthError TolvoOneAppAuthClient::mapRecoveryError(const OneAppAuthError& error,
                                                        const std::vector<std::string>& userIds) {
    // After a wrong PIN or a resumable failure the pending migration stays, and a new
    // executeAccountRecovery makes new key pairs under the same ids.
    if (error.is<OneAppAuthError::migrationWrongPin>() || error.is<OneAppAuthError::temporaryWithResume>()) {
        // The user may retry: only this attempt's key pairs go, every other key stays.
        for (const auto& userId : userIds)
            d_.cryptoClient.removeKeyWithId(userId);
    } else {
        // A preparation that failed locally has already rolled back and arrives here as permanent,
        // so rollBackPendingActivation has to tolerate a second run.
        rollBackPendingActivation();
    }
    return error;
}

} // namespace hvk
