/*
 * Remembers the one activation or migration attempt in progress, so that separate steps can share
 * its id, code, code type and user ids. The setters overwrite just the fields they name, and
 * values stay until they are replaced or reset() empties them.
 */
#include "VestrelOneApp/Models/OneAppAuthAttemptManager.h"

#include <cctype>

namespace hvk {

// The function's static is built on the first call, with the constructor's default arguments, and
// the same instance is returned from then on.
OneAppAuthAttemptManager& OneAppAuthAttemptManager::shared() {
    static OneAppAuthAttemptManager instance;
    return instance;
}

OneAppAuthAttemptManager::OneAppAuthAttemptManager(std::optional<UUID> attemptUuid,
                                                   std::optional<std::string> activationCode,
                                                   std::optional<ActivationCodeType> codeType,
                                                   std::vector<std::string> migrationUserIds)
    : attemptUuid(attemptUuid)
    , activationCode(std::move(activationCode))
    , codeType(codeType)
    , migrationUserIds(std::move(migrationUserIds)) {}

std::optional<std::string> OneAppAuthAttemptManager::attemptUuidString() const {
    if (!attemptUuid)
        return std::nullopt;
    std::string text = attemptUuid->uuidString();
    // The id is given in lower case. The cast to unsigned char matters because std::tolower is
    // undefined for negative char values.
    for (char& ch : text)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

void OneAppAuthAttemptManager::setAttemptUuid(UUID uuid) {
    attemptUuid = uuid;
}

// Migration user ids and activationKeyId from before are kept; call reset() first for a clean
// start.
void OneAppAuthAttemptManager::startAttempt(std::string code, UUID uuid, ActivationCodeType type) {
    activationCode = std::move(code);
    attemptUuid = uuid;
    codeType = type;
}

// Leaves attemptUuid as it is, so the new code belongs to the attempt already begun.
void OneAppAuthAttemptManager::setActivationCode(std::string code, ActivationCodeType type) {
    activationCode = std::move(code);
    codeType = type;
}

void OneAppAuthAttemptManager::setMigrationUserIds(std::vector<std::string> userIds) {
    migrationUserIds = std::move(userIds);
}

void OneAppAuthAttemptManager::reset() {
    attemptUuid = std::nullopt;
    activationCode = std::nullopt;
    codeType = std::nullopt;
    migrationUserIds.clear();
    activationKeyId = std::nullopt;
}

} // namespace hvk
